#pragma once

#include <memory>

class QSqlDatabase;

// Stops the statement an open connection runs, from any thread: for a program that ends while
// a call waits on the server. SQLite is interrupted; PostgreSQL is asked to cancel, and when
// that brings no end (a server that does not answer), the connection's socket is shut, which
// makes the waiting libpq call fail at once. Made on the connection's thread after it opened,
// and forgotten there before it closes.
class CallCancel {
 public:
  // Nothing for a connection that is not open or whose driver cannot be stopped.
  static std::shared_ptr<CallCancel> For(const QSqlDatabase& db);
  virtual ~CallCancel() = default;
  // Each call after the first presses harder.
  virtual void Cancel() = 0;
  // The connection is about to close: no later Cancel touches it.
  virtual void Forget() = 0;
};
