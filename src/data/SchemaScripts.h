#pragma once

#include <QString>

#include "data/Dialect.h"

// The script that creates the server's tables, for the engines the tools and tests create
// databases on (SQLite and PostgreSQL). The client itself never creates a table.
QString SchemaScript(Dialect dialect);
