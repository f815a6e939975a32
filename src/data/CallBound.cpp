#include "data/CallBound.h"

#include <libpq-fe.h>
#include <sys/socket.h>

#include <QSqlDriver>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "data/PostgresRaw.h"

namespace {

using Clock = std::chrono::steady_clock;

// The watching thread: one for the program, started with the first watched call.
class Watchdog {
 public:
  static Watchdog& Instance() {
    static Watchdog watchdog;
    return watchdog;
  }

  std::uint64_t Watch(int socket, int boundMs) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    const std::uint64_t ticket = ++lastTicket_;
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    calls_[ticket] = Call{socket, deadline, false};
    // Woken only when it would sleep past this deadline: a call per fetched row must not cost a
    // thread switch each.
    if (deadline < sleepingUntil_) wake_.notify_all();
    return ticket;
  }

  // Ends the watch. Once it returns, the socket is never touched for this call.
  bool Release(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    const auto it = calls_.find(ticket);
    if (it == calls_.end()) return false;
    const bool expired = it->second.expired;
    calls_.erase(it);
    return expired;
  }

  bool Expired(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    const auto it = calls_.find(ticket);
    return it != calls_.end() && it->second.expired;
  }

 private:
  struct Call {
    int socket;
    Clock::time_point deadline;
    bool expired;
  };

  Watchdog() = default;
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      auto next = Clock::time_point::max();
      const auto now = Clock::now();
      for (auto& [ticket, call] : calls_) {
        if (call.expired) continue;
        if (call.deadline <= now) {
          // The waiting libpq call sees the connection end and returns with an error.
          ::shutdown(call.socket, SHUT_RDWR);
          call.expired = true;
        } else if (call.deadline < next) {
          next = call.deadline;
        }
      }
      sleepingUntil_ = next;
      if (next == Clock::time_point::max())
        wake_.wait(lock);
      else
        wake_.wait_until(lock, next);
      sleepingUntil_ = Clock::time_point::min();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::uint64_t, Call> calls_;
  std::uint64_t lastTicket_ = 0;
  // When the thread wakes next by itself; min() while it is awake.
  Clock::time_point sleepingUntil_ = Clock::time_point::min();
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

int CallBoundPolicy::StatementTimeoutMs(int boundMs) {
  return boundMs * 4 / 5;
}

int CallBoundPolicy::LockTimeoutMs(int boundMs) {
  return boundMs * 3 / 5;
}

QString CallBoundPolicy::PostgresConnectOptions(int boundMs) {
  // libpq takes whole seconds for the connect, and no less than 2.
  const int connectSeconds = std::max(2, (boundMs + 999) / 1000);
  return QStringList{
      QStringLiteral("connect_timeout=%1").arg(connectSeconds),
      QStringLiteral("keepalives=1"),
      QStringLiteral("keepalives_idle=5"),
      QStringLiteral("keepalives_interval=2"),
      QStringLiteral("keepalives_count=3"),
      QStringLiteral("tcp_user_timeout=%1").arg(boundMs),
  }
      .join(u';');
}

CallBound::CallBound(const QSqlDriver* driver, int boundMs) : boundMs_(boundMs) {
  if (boundMs <= 0) return;
  PGconn* connection = PostgresConnection(driver);
  if (!connection) return;
  const int socket = PQsocket(connection);
  if (socket < 0) return;
  ticket_ = Watchdog::Instance().Watch(socket, boundMs);
}

CallBound::~CallBound() {
  if (ticket_) Watchdog::Instance().Release(ticket_);
}

bool CallBound::Expired() const {
  return ticket_ && Watchdog::Instance().Expired(ticket_);
}

DbError CallBound::Failure(const DbError& callError) const {
  if (!Expired()) return callError;
  return DbError(DbError::kGeneralFailure,
                 QStringLiteral("The database server did not answer within %1 s; the call was "
                                "abandoned and the connection closed.")
                     .arg(boundMs_ / 1000.0));
}
