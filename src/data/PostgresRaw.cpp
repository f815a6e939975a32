#include "data/PostgresRaw.h"

#include <libpq-fe.h>

#include <QSqlDriver>
#include <QSqlResult>

std::optional<QByteArray> PostgresRawValue(const QSqlQuery& query, int column) {
  const QSqlResult* result = query.result();
  if (!result) return std::nullopt;
  const QVariant handle = result->handle();
  // The driver registers the handle under the struct's own name.
  const char* type = handle.typeName();
  if (qstrcmp(type, "pg_result*") != 0 && qstrcmp(type, "PGresult*") != 0) return std::nullopt;
  const PGresult* pg = *static_cast<PGresult* const*>(handle.constData());
  if (!pg || column < 0 || column >= PQnfields(pg)) return std::nullopt;
  // A forward-only query is fetched a row at a time: its result holds only the current row.
  const int rows = PQntuples(pg);
  const int row = rows == 1 ? 0 : query.at();
  if (row < 0 || row >= rows) return std::nullopt;
  if (PQgetisnull(pg, row, column)) return QByteArray();
  return QByteArray(PQgetvalue(pg, row, column), PQgetlength(pg, row, column));
}

PGconn* PostgresConnection(const QSqlDriver* driver) {
  if (!driver || !driver->isOpen()) return nullptr;
  const QVariant handle = driver->handle();
  // The driver registers the handle under the struct's own name.
  const char* type = handle.typeName();
  if (qstrcmp(type, "PGconn*") != 0 && qstrcmp(type, "pg_conn*") != 0) return nullptr;
  return *static_cast<PGconn* const*>(handle.constData());
}
