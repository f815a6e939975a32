#include "data/SharedConnection.h"

#include <sys/stat.h>

#include <QFile>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/CallCancel.h"
#include "data/DatabaseThread.h"

namespace {

// Which file a path names: a file deleted and made anew at the same path is another file, even
// with the same name, size and time. While the connection holds the old file open, its inode
// cannot be handed to a new one.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> IdentityOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

struct State {
  Database database;
  ConnectionForm form;
  QString password;
  bool everOpened = false;
  // The file the connection has open, for a database file.
  std::optional<FileIdentity> opened;
  // The file at the path is another one than the connection reads, or its reopening failed: the
  // next use opens the file at the path afresh.
  bool reopenDue = false;
  // What stops the connection's call under way from another thread.
  std::shared_ptr<CallCancel> cancel;
  // A reopening on the database thread not yet told to the listeners on the caller's.
  std::atomic<bool> reopenUntold = false;
  std::vector<std::pair<int, std::function<void()>>> reopenListeners;
  int lastListener = 0;
};

State& Shared() {
  static State state;
  return state;
}

// Told from a copy, so that a listener may add or remove listeners while it is told.
void TellReopened(State& s) {
  if (!s.reopenUntold.exchange(false)) return;
  const auto listeners = s.reopenListeners;
  for (const auto& [id, listener] : listeners) listener();
}

// The rest run on the database thread.

void CloseShared(State& s) noexcept {
  if (s.cancel) s.cancel->Forget();
  DatabaseThread::Shared().SetCanceller({});
  s.cancel.reset();
  s.database.Close();
  s.opened.reset();
}

void OpenShared(State& s) {
  CloseShared(s);
  s.database =
      Database::Open(s.form, s.password, QString::fromLatin1(SharedConnection::kConnectionName));
  if (!s.form.filePath.isEmpty()) s.opened = IdentityOf(s.form.filePath);
  s.reopenDue = false;
  s.cancel = CallCancel::For(s.database.Handle());
  if (s.cancel) DatabaseThread::Shared().SetCanceller([cancel = s.cancel] { cancel->Cancel(); });
}

// A database file that was deleted or replaced since it was opened would go on being read as if
// it were the live one, its deleted contents shown as current. Every use looks at the path first:
// another file there is opened instead, no file there fails as a missing file does at start-up.
void FollowTheFile(State& s) {
  if (s.form.filePath.isEmpty()) return;
  if (!s.reopenDue) {
    const std::optional<FileIdentity> now = IdentityOf(s.form.filePath);
    if (!now)
      throw DbError(DbError::kGeneralFailure,
                    QStringLiteral("Could not find file '%1'.").arg(s.form.filePath));
    if (s.opened && *now == *s.opened) return;
  }
  s.reopenDue = true;
  OpenShared(s);
  s.reopenUntold = true;
}

void OnDatabaseThread(const DatabaseThread::Job& job) {
  DatabaseThread::Shared().Call(job);
}

}  // namespace

void SharedConnection::Open(const ConnectionSettings& settings) {
  OpenForm(BuildConnectionForm(settings, ProbeDatabaseFile(settings.dbFile)), settings.dbPassword);
}

void SharedConnection::OpenForm(const ConnectionForm& form, const QString& password) {
  OnDatabaseThread([&] {
    State& s = Shared();
    CloseShared(s);
    s.form = form;
    s.password = password;
    s.everOpened = true;
    OpenShared(s);
  });
}

void SharedConnection::Reopen() {
  State& s = Shared();
  OnDatabaseThread([&] {
    if (!s.everOpened)
      throw DbError(DbError::kGeneralFailure, QStringLiteral("The database was never opened."));
    OpenShared(s);
    s.reopenUntold = true;
  });
  TellReopened(s);
}

void SharedConnection::Run(const std::function<void(const Database&)>& work) {
  State& s = Shared();
  try {
    OnDatabaseThread([&] { work(Get()); });
  } catch (...) {
    TellReopened(s);
    throw;
  }
  TellReopened(s);
}

int SharedConnection::AddReopenListener(std::function<void()> listener) {
  State& s = Shared();
  s.reopenListeners.emplace_back(++s.lastListener, std::move(listener));
  return s.lastListener;
}

void SharedConnection::RemoveReopenListener(int id) {
  std::erase_if(Shared().reopenListeners, [id](const auto& entry) { return entry.first == id; });
}

bool SharedConnection::IsOpen() {
  bool open = false;
  OnDatabaseThread([&] { open = Shared().database.IsOpen(); });
  return open;
}

const Database& SharedConnection::Get() {
  if (QThread::currentThread() != &DatabaseThread::Shared())
    throw DbError(DbError::kGeneralFailure,
                  QStringLiteral("The shared connection was used outside the database thread."));
  State& s = Shared();
  if (s.everOpened && (s.database.IsValid() || s.reopenDue)) FollowTheFile(s);
  const Database& db = s.database;
  if (!db.IsValid())
    throw DbError(DbError::kGeneralFailure, QStringLiteral("The database connection is closed."));
  return db;
}

void SharedConnection::Close() noexcept {
  try {
    DatabaseThread::Shared().CallCancellingEarlier([] {
      State& s = Shared();
      CloseShared(s);
      s.reopenDue = false;
    });
  } catch (...) {
    // Closing has nothing to report.
  }
}
