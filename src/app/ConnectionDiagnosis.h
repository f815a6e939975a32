#pragma once

#include <QString>

#include "data/DbError.h"

// The message shown when the database connection cannot be opened: the provider's error number and
// description, then its likely causes and what the operator can do. Oracle errors are recognised
// by a description that begins with "ORA" and explained by their code; any other error gets a
// general text. Lines are separated by CR LF and the text ends with the last cause, without a
// line break, so that the caller can append its own question. A cause the data layer found out
// itself (a file the operator may not read) is explained as such.
QString DiagnoseConnectionError(qint32 number, const QString& description,
                                DbFailureCause cause = DbFailureCause::Unspecified);

// The explanation of a cause the data layer found out itself, as the diagnosis lists it; empty for
// a failure known only by the engine's number and text.
QString KnownCauseText(DbFailureCause cause);
