/*
 * Hands out the connection and decides when to reopen it. Callers ask Get before each piece of
 * work and report a DbError to Failed, which either keeps the connection or closes it and sets the
 * moment before which Get returns null without trying.
 */
#include "server-sim/DatabaseLink.h"

#include "common/ToolLog.h"

DatabaseLink::DatabaseLink(DatabaseTarget target, QString connectionName, qint64 retryMs)
    : target_(std::move(target)), connectionName_(std::move(connectionName)), retryMs_(retryMs) {}

DatabaseLink::~DatabaseLink() {
  db_.Close();
}

void DatabaseLink::OpenFirst() {
  db_ = target_.Open(connectionName_);
}

const Database* DatabaseLink::Get(const Moment& now) {
  if (db_.IsOpen()) return &db_;
  // Compares with the caller's `now`, so both methods must be given the same clock.
  if (nextTry_ && now < *nextTry_) return nullptr;
  try {
    db_ = target_.Open(connectionName_);
    nextTry_.reset();
    LogInfo(QStringLiteral("connection to %1 restored").arg(target_.Describe()));
    return &db_;
  } catch (const DbError& e) {
    nextTry_ = now.addMSecs(retryMs_);
    LogWarning(QStringLiteral("still no connection (%1); next try in %2 s")
                   .arg(e.Description())
                   .arg(retryMs_ / 1000.0));
    return nullptr;
  }
}

bool DatabaseLink::Failed(const DbError& error, const Moment& now) {
  LogWarning(QStringLiteral("database: %1").arg(error.Description()));
  if (db_.IsOpen()) {
    try {
      // Only whether this throws matters; its result is ignored.
      db_.Exists(QStringLiteral("SELECT 1"));
      return true;
    } catch (const DbError&) {
      // Not answering: lost.
    }
  }
  db_.Close();
  nextTry_ = now.addMSecs(retryMs_);
  LogWarning(QStringLiteral("connection to %1 lost; trying again every %2 s")
                 .arg(target_.Describe())
                 .arg(retryMs_ / 1000.0));
  return false;
}
