#pragma once

#include <QByteArray>
#include <QSqlQuery>
#include <optional>

class QSqlDriver;
typedef struct pg_conn PGconn;

// The text PostgreSQL sent for a column of the query's current row, as it came over the wire.
// Date-times are read this way: the driver would turn them into local time, which loses the
// wall-clock moments inside a daylight-saving gap (03:30 on the last Sunday of March in Greece).
// Absent when the query does not run on PostgreSQL; a null QByteArray for NULL.
std::optional<QByteArray> PostgresRawValue(const QSqlQuery& query, int column);

// The libpq connection behind an open QPSQL driver; none for other drivers.
PGconn* PostgresConnection(const QSqlDriver* driver);
