#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

// What the data layer keeps per connection, by connection name: the statements prepared for the
// life of the connection, by SQL text, and how many statements were sent on it. On a remote
// server every prepare and every execution is a round trip, so both are worth keeping down and
// counting.
namespace StatementCache {

// A statement handed out for one use. `prepared`: it was prepared by an earlier use and only needs
// its values bound. The statement goes back to the cache, its rows released, when the last copy of
// `lease` goes; without a lease it is not kept.
struct Taken {
  std::shared_ptr<QSqlQuery> query;
  bool prepared = false;
  std::shared_ptr<void> lease;
};

// The kept statement of `sql` on connection `db`, a new one kept from now on, or, while the kept
// one is still being walked by an earlier use, a new one that is not kept.
Taken Take(const QSqlDatabase& db, const QString& sql);
// Forgets the kept statement of `sql`: one that failed is prepared again at its next use.
void Discard(const QString& connectionName, const QString& sql);
// Forgets every statement kept for the connection and its count; before it closes or reopens.
void Forget(const QString& connectionName);

// Whether a kept statement of the connection is being walked now.
bool AnyTaken(const QString& connectionName);

void CountSent(const QString& connectionName, int statements = 1);
qint64 SentCount(const QString& connectionName);

}  // namespace StatementCache
