#pragma once

#include <QObject>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QEventLoop;

// The one thread the shared connection lives on: a connection belongs to the thread that opened
// it, and no window may wait on the network. Jobs run one at a time, in the order they were asked
// for. A caller waits in a local event loop that goes on painting and answering the desktop but
// delivers no operator input, and gets back the job's exception, if any.
//   DatabaseThread::Shared().Call([&] { rows = Read(SharedConnection::Get()); });
class DatabaseThread : public QThread {
  Q_OBJECT
 public:
  using Job = std::function<void()>;

  // The thread of the shared connection, started at its first use and ended when the program
  // ends.
  static DatabaseThread& Shared();

  DatabaseThread();
  ~DatabaseThread() override;
  DatabaseThread(const DatabaseThread&) = delete;
  DatabaseThread& operator=(const DatabaseThread&) = delete;

  // Runs `job` there and waits for its end; rethrows what it threw. Asked from the thread itself
  // (a job that calls again), it runs at once. When the waiting loop is ended from outside
  // (QCoreApplication::exit ends every loop) the job is cancelled and the wait goes on without
  // a loop until it has ended, so that nothing it refers to goes away under it; then the
  // cancellation is thrown as a DbError.
  void Call(const Job& job);
  // The same for a job that must not wait behind others (closing at the end): every job before it
  // is cancelled, and the caller waits without a loop, so that nothing else runs meanwhile.
  void CallCancellingEarlier(const Job& job);

  // Whether a caller waits for a job now (on any thread), and a signal, on the caller's thread,
  // when the last one has got its answer: work that must not run in the middle of another call
  // (the periodic refresh) waits for it.
  bool InFlight() const;
  // What stops the job under way, from any thread: set by whoever opens the connection.
  void SetCanceller(std::function<void()> cancel);
  // Stops the job under way, if any.
  void CancelCurrent();

 signals:
  void Idle();

 protected:
  void run() override;

 private:
  struct Ticket;
  // Queues `job` behind those asked before, one caller more waiting; `loop` is woken at its end.
  std::shared_ptr<Ticket> Post(const Job& job, QEventLoop* loop);
  // Waits without a loop for `ticket`, cancelling every job that runs meanwhile (this one too, or
  // only those before it), again and again: a statement started after a cancel would miss it.
  // Called with the lock held.
  void Drain(std::unique_lock<std::mutex>& lock, const Ticket& ticket, bool cancelItToo);
  // One caller less waiting; the signal when none is left.
  void Finish();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Ticket>> queue_;
  bool stopping_ = false;
  Ticket* running_ = nullptr;  // the job that runs now
  int waiting_ = 0;            // callers waiting for their answer
  std::function<void()> cancel_;
};
