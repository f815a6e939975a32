#include "status/RequestRow.h"

#include <QSet>
#include <algorithm>

#include "status/TerminalRequest.h"

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, TrmReq_Requesttype, "
    "TrmReq_Attributes, TrmReq_Requestcompleted, TrmReq_Requestreply) VALUES (?, ?, ?, 0, 0)");
const QString kSameValues = QStringLiteral(
    "TrmReq_SyI_Serialnumber = ? AND TrmReq_Requesttype = ? AND TrmReq_Attributes = ?");
const QString kStateColumns = QStringLiteral("TrmReq_Requestcompleted, TrmReq_Requestreply");

DbError Gone(const char* what) {
  return DbError(DbError::kGeneralFailure, QString::fromLatin1(what));
}

RowState StateOf(const QVariant& completed, const QVariant& reply) {
  return {ReadInt(completed).value_or(0), ReadInt(reply).value_or(0)};
}

// The shared part: the request's values, bound in the order of kSameValues.
class RowBase : public OwnRequestRow {
 protected:
  RowBase(const Database& db, const TerminalRequest& request, QString keyColumn)
      : db_(db), keyColumn_(std::move(keyColumn)) {
    values_ = {request.serial, static_cast<int>(request.type), request.attributes};
  }
  Values With(const QVariant& first) const { return Values{first} + values_; }

  // The keys of the rows of the request's values that satisfy `condition`.
  QSet<QString> KeysWhere(const QString& condition) const {
    const Rows rows = db_.SelectRows(QStringLiteral("SELECT %1 FROM Terminal_Requests WHERE %2%3")
                                         .arg(keyColumn_, kSameValues, condition),
                                     values_);
    QSet<QString> keys;
    for (int r = 0; r < rows.Count(); ++r) keys.insert(rows.At(r, 0).toString());
    return keys;
  }

  const Database& db_;
  QString keyColumn_;
  Values values_;
};

// A stable key: the row is read and deleted by its key and its values.
class KeyedRow : public RowBase {
 public:
  // Where the key comes from: the insert itself, or a look among the pending rows after it.
  enum class KeySource { Returned, Found };
  KeyedRow(const Database& db, const TerminalRequest& request, QString keyColumn, KeySource source)
      : RowBase(db, request, std::move(keyColumn)), returned_(source == KeySource::Returned) {}

  void Post() override {
    if (returned_) {
      Query q = db_.Select(kInsert + QStringLiteral(" RETURNING ") + keyColumn_, values_);
      if (!q.Next()) throw Gone("The insert of the request row gave back no row key.");
      key_ = q.Value(0);
      // Read to its end, so that the statement is done and its write committed at once.
      while (q.Next()) {
      }
      return;
    }
    const QString pending = QStringLiteral(" AND TrmReq_Requestcompleted = 0");
    const QSet<QString> before = KeysWhere(pending);
    db_.Execute(kInsert, values_);
    QStringList added = (KeysWhere(pending) - before).values();
    if (added.isEmpty()) throw Gone("The request row was not found after it was written.");
    // Several only when another client wrote the same request in the same instant: the rows are
    // alike in every value, so either is this request.
    std::sort(added.begin(), added.end());
    key_ = added.front();
  }

  std::optional<RowState> Read() override {
    Query q = db_.Select(QStringLiteral("SELECT %1 FROM Terminal_Requests WHERE %2 = ? AND %3")
                             .arg(kStateColumns, keyColumn_, kSameValues),
                         With(key_));
    if (!q.Next()) return std::nullopt;
    return StateOf(q.Value(0), q.Value(1));
  }

  bool Delete() override {
    return db_.Execute(QStringLiteral("DELETE FROM Terminal_Requests WHERE %1 = ? AND %2")
                           .arg(keyColumn_, kSameValues),
                       With(key_)) > 0;
  }

 private:
  bool returned_;
  QVariant key_;
};

// A key of the row's version only. While the row is pending its version is the one the insert
// handed back; the server's completion writes a new version with a new key, which is then found
// among the completed rows of the same values, leaving out those that were completed already
// before the insert (rows left behind earlier, whose stale replies are not this request's). The
// key read with the reply is stable from then on, because nobody updates a completed row, so
// the delete removes exactly the version that was read.
class VersionedRow : public RowBase {
 public:
  VersionedRow(const Database& db, const TerminalRequest& request, QString keyColumn)
      : RowBase(db, request, std::move(keyColumn)) {}

  void Post() override {
    earlier_ = KeysWhere(QStringLiteral(" AND TrmReq_Requestcompleted <> 0"));
    Query q = db_.Select(kInsert + QStringLiteral(" RETURNING ") + keyColumn_, values_);
    if (!q.Next()) throw Gone("The insert of the request row gave back no row key.");
    key_ = q.Value(0).toString();
    while (q.Next()) {
    }
  }

  std::optional<RowState> Read() override {
    const Rows rows = db_.SelectRows(QStringLiteral("SELECT %1, %2 FROM Terminal_Requests WHERE %3")
                                         .arg(keyColumn_, kStateColumns, kSameValues),
                                     values_);
    bool otherPending = false;
    std::optional<int> completedRow;
    for (int r = 0; r < rows.Count(); ++r) {
      const QString key = rows.At(r, 0).toString();
      const RowState state = StateOf(rows.At(r, 1), rows.At(r, 2));
      if (key == key_) return state;
      if (earlier_.contains(key)) continue;
      if (state.completed != 0) {
        if (!completedRow) completedRow = r;
      } else {
        otherPending = true;
      }
    }
    if (completedRow) {
      key_ = rows.At(*completedRow, 0).toString();
      return StateOf(rows.At(*completedRow, 1), rows.At(*completedRow, 2));
    }
    // A pending row of the same values: this one, written again without being completed, or an
    // identical request of another client; either way the answer is still to come.
    if (otherPending) return RowState{};
    return std::nullopt;
  }

  bool Delete() override {
    // The key may be that of a version the server has replaced since it was read (a time-out
    // just as the reply came): then the row is read again for its present version.
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      if (db_.Execute(QStringLiteral("DELETE FROM Terminal_Requests WHERE %1 = ? AND %2")
                          .arg(keyColumn_, kSameValues),
                      With(key_)) > 0)
        return true;
      const QString was = key_;
      if (!Read()) return false;
      if (key_ == was) break;
    }
    throw Gone("The request row kept changing while it was being deleted.");
  }

 private:
  QSet<QString> earlier_;
  QString key_;
};

// No key: rows of the same values are one and the same request to everybody, the server
// included. The completed one is preferred, and the delete removes the rows of the state read.
class ValuesRow : public RowBase {
 public:
  ValuesRow(const Database& db, const TerminalRequest& request) : RowBase(db, request, {}) {}

  void Post() override { db_.Execute(kInsert, values_); }

  std::optional<RowState> Read() override {
    const Rows rows = db_.SelectRows(
        QStringLiteral("SELECT %1 FROM Terminal_Requests WHERE %2").arg(kStateColumns, kSameValues),
        values_);
    std::optional<RowState> found;
    for (int r = 0; r < rows.Count(); ++r) {
      const RowState state = StateOf(rows.At(r, 0), rows.At(r, 1));
      if (!found || (found->completed == 0 && state.completed != 0)) found = state;
    }
    if (found) last_ = *found;
    return found;
  }

  bool Delete() override {
    return db_.Execute(QStringLiteral("DELETE FROM Terminal_Requests WHERE %1 AND "
                                      "TrmReq_Requestcompleted = ? AND TrmReq_Requestreply = ?")
                           .arg(kSameValues),
                       values_ + Values{last_.completed, last_.reply}) > 0;
  }

 private:
  RowState last_;
};

}  // namespace

RowIdentityForm RowIdentityOf(Dialect dialect) {
  switch (dialect) {
    case Dialect::Sqlite:
      return {RowIdentity::ReturnedKey, QStringLiteral("rowid")};
    case Dialect::Oracle:
      return {RowIdentity::FoundKey, QStringLiteral("ROWID")};
    case Dialect::Postgres:
      return {RowIdentity::Version, QStringLiteral("ctid")};
    case Dialect::Jet:
      break;
  }
  return {RowIdentity::ValuesOnly, QString()};
}

std::unique_ptr<OwnRequestRow> MakeOwnRequestRow(const Database& db, const TerminalRequest& request,
                                                 const RowIdentityForm& form) {
  switch (form.identity) {
    case RowIdentity::ReturnedKey:
      return std::make_unique<KeyedRow>(db, request, form.keyColumn, KeyedRow::KeySource::Returned);
    case RowIdentity::FoundKey:
      return std::make_unique<KeyedRow>(db, request, form.keyColumn, KeyedRow::KeySource::Found);
    case RowIdentity::Version:
      return std::make_unique<VersionedRow>(db, request, form.keyColumn);
    case RowIdentity::ValuesOnly:
      break;
  }
  return std::make_unique<ValuesRow>(db, request);
}
