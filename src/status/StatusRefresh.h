#pragma once

#include <QString>
#include <optional>

#include "data/Database.h"
#include "status/StatusView.h"

// Reads the state of the system `serial` and builds what the main window shows of it: the system
// row, the points and the power inputs (when connected), the controller's state, its fault summary
// and the messages check over all systems, in that order. The serial is bound, never written into
// the SQL.
//
// Either the whole view comes back or a DbError (a lost connection, a missing table) leaves the
// function and nothing is returned; the window then keeps its controls and reports the error.
// The refresh timer is the window's business.
StatusView BuildStatusView(const Database& db, const QString& serial);

// The connection state's text and colour (Label6) for the system's state column; NULL reads as no
// connection.
TextAndColour ConnectionLabel(std::optional<qint32> online);
