#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data/ConnectionSettings.h"
#include "data/Database.h"

// The engines a database test runs on: SQLite always, PostgreSQL when SENTARIX_TEST_PG names a
// server ("host=… port=… user=… dbname=…", the database being one the user may create others
// from). With SENTARIX_REQUIRE_PG set and no server named, a test fails instead of skipping.
QList<Dialect> TestEngines();
QString EngineName(Dialect dialect);

// Adds a row per engine to a data-driven test, with a column "engine" of type Dialect (as int).
void AddEngineRows();
Dialect CurrentEngine();

// A new database of its own for one test, with the schema when asked, dropped at the end.
class ScratchDatabase {
 public:
  enum class Tables { Schema, None };
  explicit ScratchDatabase(Dialect dialect, Tables tables = Tables::Schema);
  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  const Database& Db() const { return db_; }
  Dialect GetDialect() const { return dialect_; }
  // How to open another connection to the same database.
  ConnectionForm Form() const { return form_; }
  QString Password() const { return password_; }
  // The SQLite file, or the libpq keywords of the PostgreSQL database.
  QString Location() const { return location_; }
  // Another connection to the same database, under its own name, closed by the caller.
  Database OpenAnother(const QString& connectionName) const;

 private:
  Dialect dialect_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString pgName_;
  ConnectionForm form_;
  QString password_;
  QString location_;
  Database db_;
};
