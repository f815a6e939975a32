#include "data/DatabaseThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

#include "data/DbError.h"

namespace {

// How often a cancelled job that has not ended is told again: a statement started just after the
// first cancel would miss it.
constexpr auto kCancelRepeat = std::chrono::milliseconds(200);

}  // namespace

struct DatabaseThread::Ticket {
  Job job;
  std::exception_ptr error;
  bool done = false;
  // The caller's loop, woken when the job ends; null once the caller stopped listening.
  QEventLoop* loop = nullptr;
};

DatabaseThread& DatabaseThread::Shared() {
  static DatabaseThread thread;
  return thread;
}

DatabaseThread::DatabaseThread() {
  setObjectName(QStringLiteral("DatabaseThread"));
}

DatabaseThread::~DatabaseThread() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  wait();
  // The thread's end is told through Qt's own synchronisation, which ThreadSanitizer cannot see
  // (Qt is not built with it): taking the lock the thread let go of last shows that all it did
  // with the members comes before they go.
  const std::lock_guard lock(mutex_);
}

void DatabaseThread::run() {
  for (;;) {
    std::shared_ptr<Ticket> ticket;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      ticket = queue_.front();
      queue_.pop_front();
      running_ = ticket.get();
    }
    std::exception_ptr error;
    try {
      ticket->job();
    } catch (...) {
      error = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      running_ = nullptr;
      ticket->error = std::move(error);
      ticket->done = true;
      if (ticket->loop)
        QMetaObject::invokeMethod(ticket->loop, &QEventLoop::quit, Qt::QueuedConnection);
      // Let go under the lock: the caller's copy is then the last, and the job's result and
      // exception are freed on the caller's side.
      ticket.reset();
    }
    wake_.notify_all();
  }
}

std::shared_ptr<DatabaseThread::Ticket> DatabaseThread::Post(const Job& job, QEventLoop* loop) {
  auto ticket = std::make_shared<Ticket>();
  ticket->job = job;
  ticket->loop = loop;
  {
    const std::lock_guard lock(mutex_);
    ++waiting_;
    if (!isRunning()) start();
    queue_.push_back(ticket);
  }
  wake_.notify_all();
  return ticket;
}

void DatabaseThread::Call(const Job& job) {
  if (QThread::currentThread() == this) {
    job();
    return;
  }
  QEventLoop loop;
  const std::shared_ptr<Ticket> ticket = Post(job, &loop);
  bool ended;
  {
    const std::lock_guard lock(mutex_);
    ended = ticket->done;
  }
  // A loop asked for after the program ended returns at once, before its first round: the
  // program's last writes (a command deleting its own request row) then run to their end.
  bool looped = false;
  if (!ended) {
    QTimer::singleShot(0, &loop, [&looped] { looped = true; });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  bool cancelled = false;
  {
    std::unique_lock lock(mutex_);
    ticket->loop = nullptr;
    if (!ticket->done && looped) {
      // The loop was ended from outside while it waited: the program is ending. A job not yet
      // started never starts.
      cancelled = true;
      if (std::erase(queue_, ticket) == 0) Drain(lock, *ticket, true);
    } else {
      wake_.wait(lock, [&] { return ticket->done; });
    }
  }
  Finish();
  if (cancelled)
    throw DbError(DbError::kGeneralFailure,
                  QStringLiteral("The database call was cancelled: the program is ending."));
  if (ticket->error) std::rethrow_exception(ticket->error);
}

void DatabaseThread::CallCancellingEarlier(const Job& job) {
  if (QThread::currentThread() == this) {
    job();
    return;
  }
  const std::shared_ptr<Ticket> ticket = Post(job, nullptr);
  {
    std::unique_lock lock(mutex_);
    Drain(lock, *ticket, false);
  }
  Finish();
  if (ticket->error) std::rethrow_exception(ticket->error);
}

void DatabaseThread::Drain(std::unique_lock<std::mutex>& lock, const Ticket& ticket,
                           bool cancelItToo) {
  while (!ticket.done) {
    std::function<void()> cancel;
    if (running_ && (cancelItToo || running_ != &ticket)) cancel = cancel_;
    if (cancel) {
      // Outside the lock: the job may end meanwhile, and a cancel may have to reach the server.
      lock.unlock();
      cancel();
      lock.lock();
    }
    wake_.wait_for(lock, kCancelRepeat, [&] { return ticket.done; });
  }
}

void DatabaseThread::Finish() {
  bool idle;
  {
    const std::lock_guard lock(mutex_);
    idle = --waiting_ == 0;
  }
  if (idle) emit Idle();
}

bool DatabaseThread::InFlight() const {
  const std::lock_guard lock(mutex_);
  return waiting_ > 0;
}

void DatabaseThread::SetCanceller(std::function<void()> cancel) {
  const std::lock_guard lock(mutex_);
  cancel_ = std::move(cancel);
}

void DatabaseThread::CancelCurrent() {
  std::function<void()> cancel;
  {
    const std::lock_guard lock(mutex_);
    if (!running_) return;
    cancel = cancel_;
  }
  // Outside the lock: the job may end meanwhile, and a cancel may have to reach the server.
  if (cancel) cancel();
}
