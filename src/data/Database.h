#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringView>
#include <QThread>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

#include "data/CallBound.h"
#include "data/ConnectionSettings.h"
#include "data/DbError.h"
#include "data/Dialect.h"
#include "data/Moment.h"

// Values bound to the '?' of a query, in order. A Moment is bound in the engine's own form.
using Values = QVariantList;

// Reading a column value. NULL (and a value that cannot be read as the type) is absent.
std::optional<qint32> ReadInt(const QVariant& value);
std::optional<double> ReadDouble(const QVariant& value);
std::optional<float> ReadSingle(const QVariant& value);
std::optional<Moment> ReadMoment(const QVariant& value);
QString ReadText(const QVariant& value);  // NULL is the null QString

// A query run forward-only. Columns are looked up by name once, then read by index per row:
//   Query q = db.Select(sql, {serial});
//   const int value = q.Column(u"Rec_Value");
//   while (q.Next()) out.push_back(*q.Single(value));
class Query {
 public:
  // On PostgreSQL date-times are read from the text the server sent. `callBoundMs`: how long one
  // fetch may take (0: the driver's own time-outs bound it).
  Query(QSqlQuery query, const QString& sql, Dialect dialect, int callBoundMs = 0);

  // The index of a column, by name, ignoring case. A column the result lacks is a DbError.
  int Column(QStringView name) const;
  // The same, empty when the result lacks the column.
  std::optional<int> FindColumn(QStringView name) const;
  // Moves to the next row; false at the end. A failure while reading throws.
  bool Next();

  QVariant Value(int column) const { return query_.value(column); }
  std::optional<qint32> Int(int column) const { return ReadInt(query_.value(column)); }
  std::optional<double> Double(int column) const { return ReadDouble(query_.value(column)); }
  std::optional<float> Single(int column) const { return ReadSingle(query_.value(column)); }
  std::optional<Moment> DateTime(int column) const;
  QString Text(int column) const { return ReadText(query_.value(column)); }

 private:
  QSqlQuery query_;
  QString sql_;
  bool postgres_;
  int callBoundMs_;
};

// A small result kept whole on the client, with its column names.
class Rows {
 public:
  enum class Order { Ascending, Descending };
  struct SortKey {
    QString column;
    Order order = Order::Ascending;
  };

  Rows() = default;
  Rows(QStringList columns, std::vector<QVariantList> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  int Column(QStringView name) const;
  int Count() const { return static_cast<int>(rows_.size()); }
  bool IsEmpty() const { return rows_.empty(); }
  const QVariant& At(int row, int column) const { return rows_[row][column]; }
  std::optional<qint32> Int(int row, int column) const { return ReadInt(At(row, column)); }
  std::optional<double> Double(int row, int column) const { return ReadDouble(At(row, column)); }
  std::optional<float> Single(int row, int column) const { return ReadSingle(At(row, column)); }
  std::optional<Moment> DateTime(int row, int column) const { return ReadMoment(At(row, column)); }
  QString Text(int row, int column) const { return ReadText(At(row, column)); }

  // A stable sort by the named columns, as the client sorts every list: NULL first, numbers by
  // value, texts ignoring case, in the workstation's collation.
  void SortBy(const std::vector<SortKey>& keys);

 private:
  QStringList columns_;
  std::vector<QVariantList> rows_;
};

// One open database. Every statement binds its values; every failure throws DbError.
// When a SQLite transaction takes the write lock: at its first write, or at once.
enum class TransactionStart { Deferred, Immediate };

class Database {
 public:
  Database() = default;
  Database(const QString& connectionName, Dialect dialect, int callBoundMs = kDatabaseCallBoundMs)
      : connectionName_(connectionName),
        dialect_(dialect),
        callBoundMs_(callBoundMs),
        thread_(QThread::currentThread()) {}

  // Opens `form` under its own connection name. A failure, a missing driver included, throws
  // DbError; the password never appears in its text. Every call on it then ends within the
  // form's `callBoundMs` (see CallBound.h).
  static Database Open(const ConnectionForm& form, const QString& password,
                       const QString& connectionName);

  bool IsValid() const { return !connectionName_.isEmpty(); }
  bool IsOpen() const;
  Dialect GetDialect() const { return dialect_; }
  // A connection belongs to the thread that opened it: asked from another thread, a DbError.
  QSqlDatabase Handle() const;

  // Closes and forgets the connection, ignoring any error.
  void Close() noexcept;

  // A reading query, walked forward.
  Query Select(const QString& sql, const Values& values = {}) const;
  // A reading query kept whole: for small results.
  Rows SelectRows(const QString& sql, const Values& values = {}) const;
  // Whether the query gives at least one row; reads at most one.
  bool Exists(const QString& sql, const Values& values = {}) const;
  // An insert, update or delete; the number of rows it touched.
  qint64 Execute(const QString& sql, const Values& values = {}) const;
  // Statements separated by ';' at line ends, as in a schema script; "--" comment lines skipped.
  void ExecuteScript(const QString& script) const;

  // `Immediate` takes the write lock at once on SQLite, for a transaction that reads and then
  // writes: a plain BEGIN there fails at once under contention instead of waiting.
  void Begin(TransactionStart start = TransactionStart::Deferred) const;
  void Commit() const;
  void Rollback() const noexcept;

 private:
  friend class Statement;
  friend class BulkQuery;
  QSqlQuery Prepare(const QString& sql, const Values& values) const;
  bool MomentsAsText() const {
    return dialect_ == Dialect::Sqlite || dialect_ == Dialect::Postgres;
  }
  // The bound a call is watched for; 0 where the driver's own time-outs bound it (the SQLite busy
  // time-out).
  int WatchedBoundMs() const { return dialect_ == Dialect::Postgres ? callBoundMs_ : 0; }

  QString connectionName_;
  Dialect dialect_ = Dialect::Sqlite;
  int callBoundMs_ = kDatabaseCallBoundMs;
  QThread* thread_ = nullptr;
};

// A statement prepared once and run many times, for writing many rows in one transaction.
class Statement {
 public:
  Statement(const Database& db, const QString& sql);
  // Runs it with these values; the number of rows it touched.
  qint64 Run(const Values& values);

 private:
  QSqlQuery query_;
  bool momentsAsText_;
  int callBoundMs_;
};

// Commits when told, rolls back on every other way out.
class Transaction {
 public:
  explicit Transaction(const Database& db, TransactionStart start = TransactionStart::Deferred)
      : db_(db) {
    db_.Begin(start);
  }
  ~Transaction() {
    if (!done_) db_.Rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    db_.Commit();
    done_ = true;
  }

 private:
  const Database& db_;
  bool done_ = false;
};
