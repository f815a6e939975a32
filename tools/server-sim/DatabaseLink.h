#pragma once

#include <optional>

#include "common/DatabaseTarget.h"

// The stand-in's connection, kept through failures: when an operation fails and the connection no
// longer answers (a PostgreSQL server restarted, the network gone), it is closed and opened again
// every `retryMs` until it works. A failure of an operation on a connection that still answers (a
// busy SQLite file) leaves it open.
class DatabaseLink {
 public:
  DatabaseLink(DatabaseTarget target, QString connectionName, qint64 retryMs);
  ~DatabaseLink();
  DatabaseLink(const DatabaseLink&) = delete;
  DatabaseLink& operator=(const DatabaseLink&) = delete;

  // Opens it the first time; a failure here is the caller's (thrown).
  void OpenFirst();
  // The database, or nothing while it is down and its next try has not come.
  const Database* Get(const Moment& now);
  // Told of a failed operation; false when the connection is now down.
  bool Failed(const DbError& error, const Moment& now);

 private:
  DatabaseTarget target_;
  QString connectionName_;
  qint64 retryMs_;
  Database db_;
  std::optional<Moment> nextTry_;
};
