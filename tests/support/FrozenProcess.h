#pragma once

#include <signal.h>

#include <QString>

#include "data/Database.h"

// Stops a server process for as long as it lives: the process keeps its sockets open and the
// kernel keeps acknowledging what is sent to it, but nothing is ever answered.
class FrozenProcess {
 public:
  explicit FrozenProcess(qint64 pid) : pid_(pid) {
    stopped_ = pid > 0 && ::kill(pid_t(pid_), SIGSTOP) == 0;
  }
  ~FrozenProcess() {
    if (stopped_) ::kill(pid_t(pid_), SIGCONT);
  }
  FrozenProcess(const FrozenProcess&) = delete;
  FrozenProcess& operator=(const FrozenProcess&) = delete;
  bool Stopped() const { return stopped_; }

 private:
  qint64 pid_;
  bool stopped_ = false;
};

// The PostgreSQL backend serving the connection named `application`, as an administrator finds it
// from another connection; 0 when there is not exactly one.
inline qint64 BackendOf(const Database& admin, const QString& application) {
  const Rows rows = admin.SelectRows(
      QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = ?"), {application});
  return rows.Count() == 1 ? rows.Int(0, 0).value_or(0) : 0;
}

// `form` with a call bound of its own and a name the server lists it under.
inline ConnectionForm NamedBoundForm(ConnectionForm form, const QString& application,
                                     int callBoundMs) {
  form.callBoundMs = callBoundMs;
  form.connectOptions += (form.connectOptions.isEmpty() ? QString() : QStringLiteral(";")) +
                         QStringLiteral("application_name=") + application;
  return form;
}
