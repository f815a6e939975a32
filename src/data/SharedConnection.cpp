#include "data/SharedConnection.h"

namespace {

struct State {
  Database database;
  ConnectionForm form;
  QString password;
  bool everOpened = false;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

void SharedConnection::Open(const ConnectionSettings& settings) {
  OpenForm(BuildConnectionForm(settings, ProbeDatabaseFile(settings.dbFile)), settings.dbPassword);
}

void SharedConnection::OpenForm(const ConnectionForm& form, const QString& password) {
  State& s = Shared();
  s.database.Close();
  s.form = form;
  s.password = password;
  s.everOpened = true;
  s.database = Database::Open(form, password, QString::fromLatin1(kConnectionName));
}

void SharedConnection::Reopen() {
  State& s = Shared();
  if (!s.everOpened)
    throw DbError(DbError::kGeneralFailure, QStringLiteral("The database was never opened."));
  s.database.Close();
  s.database = Database::Open(s.form, s.password, QString::fromLatin1(kConnectionName));
}

bool SharedConnection::IsOpen() {
  return Shared().database.IsOpen();
}

const Database& SharedConnection::Get() {
  const Database& db = Shared().database;
  if (!db.IsValid())
    throw DbError(DbError::kGeneralFailure, QStringLiteral("The database connection is closed."));
  return db;
}

void SharedConnection::Close() noexcept {
  Shared().database.Close();
}
