#pragma once

#include <QString>

#include "data/Moment.h"

// The SQL engine behind the connection. Only the date-range clause differs between them.
enum class Dialect {
  Jet,       // an Access database file
  Oracle,    // an Oracle server
  Sqlite,    // a SQLite database file
  Postgres,  // a PostgreSQL server
};

// The dialect of the configured database kind when the engine is not otherwise known: kind 0 is
// the database file, any other kind a server.
Dialect DialectOfKind(qint16 kind);

// Appends to `query`, which ends with the date-time column (" AND Rec_Datetime"), the clause that
// selects the moments from `start` to `end`, both included.
QString AppendPeriodClause(const QString& query, Dialect dialect, const Moment& start,
                           const Moment& end);

// `select` limited to its first row, in the engine's own form: an existence check that the server
// stops at the first row it finds.
QString FirstRowOnly(const QString& select, Dialect dialect);
