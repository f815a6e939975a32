#include "data/StatementCache.h"

#include <QHash>
#include <mutex>
#include <unordered_map>

namespace StatementCache {
namespace {

struct Slot {
  std::shared_ptr<QSqlQuery> query;
  bool taken = false;
};

struct Connection {
  QHash<QString, std::shared_ptr<Slot>> statements;
  qint64 sent = 0;
};

// Each connection is used on one thread, but the registry is shared by all of them.
struct Registry {
  std::mutex mutex;
  QHash<QString, Connection> connections;
};

Registry& Shared() {
  static Registry registry;
  return registry;
}

}  // namespace

Taken Take(const QSqlDatabase& db, const QString& sql) {
  Registry& r = Shared();
  std::lock_guard lock(r.mutex);
  auto& slot = r.connections[db.connectionName()].statements[sql];
  const bool prepared = slot != nullptr;
  if (slot && slot->taken) {
    auto fresh = std::make_shared<QSqlQuery>(db);
    fresh->setForwardOnly(true);
    return {std::move(fresh), false, nullptr};
  }
  if (!slot) {
    slot = std::make_shared<Slot>();
    slot->query = std::make_shared<QSqlQuery>(db);
    slot->query->setForwardOnly(true);
  }
  slot->taken = true;
  // Released on the connection's own thread, by the last copy of the query's user.
  std::shared_ptr<void> lease(slot.get(), [held = slot](void*) {
    held->query->finish();
    held->taken = false;
  });
  return {slot->query, prepared, std::move(lease)};
}

bool AnyTaken(const QString& connectionName) {
  Registry& r = Shared();
  std::lock_guard lock(r.mutex);
  const auto c = r.connections.constFind(connectionName);
  if (c == r.connections.cend()) return false;
  for (const auto& slot : c->statements)
    if (slot->taken) return true;
  return false;
}

void Discard(const QString& connectionName, const QString& sql) {
  Registry& r = Shared();
  std::lock_guard lock(r.mutex);
  const auto c = r.connections.find(connectionName);
  if (c != r.connections.end()) c->statements.remove(sql);
}

void Forget(const QString& connectionName) {
  Registry& r = Shared();
  Connection gone;
  {
    std::lock_guard lock(r.mutex);
    gone = r.connections.take(connectionName);
  }
  // The statements are let go here, while the connection is still open to deallocate them.
}

void CountSent(const QString& connectionName, int statements) {
  Registry& r = Shared();
  std::lock_guard lock(r.mutex);
  r.connections[connectionName].sent += statements;
}

qint64 SentCount(const QString& connectionName) {
  Registry& r = Shared();
  std::lock_guard lock(r.mutex);
  const auto c = r.connections.constFind(connectionName);
  return c == r.connections.cend() ? 0 : c->sent;
}

}  // namespace StatementCache
