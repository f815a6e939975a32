#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "data/Database.h"

// The server's tables with the columns the tools read or write.
struct TableColumns {
  QString table;
  QStringList columns;
};
const std::vector<TableColumns>& ServerTables();

// What keeps the tools from working on `db`: one line per table that is missing or lacks a
// column. Empty when every table is there.
QStringList SchemaProblems(const Database& db);

// Whether `db` holds any of the server's tables (PostgreSQL: in the current schema).
QStringList ExistingServerTables(const Database& db);
