#pragma once

#include <QCommandLineParser>
#include <QString>

#include "data/Database.h"

// The database a tool works on: a SQLite file (--db FILE) or a PostgreSQL database (--pg "host=…
// port=… dbname=… user=… [password=…]").
struct DatabaseTarget {
  Dialect dialect = Dialect::Sqlite;
  QString file;
  QString keywords;

  // For the log: the file, or the keywords without the password.
  QString Describe() const;
  // Opens it; a SQLite file is never created here.
  Database Open(const QString& connectionName) const;
};

// The file used when neither option is given.
inline constexpr auto kDefaultDemoFile = "sentarix-demo.db";

void AddTargetOptions(QCommandLineParser& parser);
// The target the options name. Both options at once is a ToolError.
DatabaseTarget TargetFromOptions(const QCommandLineParser& parser);
