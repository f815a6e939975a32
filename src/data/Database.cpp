/*
 * Runs SQL over named Qt connections and reports failures as DbError. Open registers a connection
 * and configures it for its dialect; later calls find it again by name, on the thread that opened
 * it. Statements given to a Database go through Prepare, which also executes them: Select then
 * hands the live query to the caller, SelectRows copies the whole result, and Exists fetches one
 * row. Statement instead prepares once and executes per Run. A CallBound stands around the calls
 * that may wait for the server and shapes the error when one fails. Cells travel as QVariant until
 * the Read functions convert them.
 */
#include "data/Database.h"

#include <QCollator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/PostgresRaw.h"

namespace {

// The database's message is preferred to the driver's, with a fixed text when both are blank. The
// empty password has to be skipped: replacing an empty string would put the mask between all the
// characters.
QString ScrubbedDescription(const QSqlError& error, const QString& password) {
  QString text = error.databaseText().trimmed();
  if (text.isEmpty()) text = error.driverText().trimmed();
  if (text.isEmpty()) text = QStringLiteral("Unknown database error");
  if (!password.isEmpty()) text.replace(password, QStringLiteral("********"));
  return text;
}

// The native code is text and need not be a decimal number: "1544" gives 1544, while a PostgreSQL
// code such as "42P01" does not parse and becomes the general failure, as does 0.
qint32 NumberOf(const QSqlError& error) {
  bool ok = false;
  const qint32 number = error.nativeErrorCode().toInt(&ok);
  return ok && number != 0 ? number : DbError::kGeneralFailure;
}

// Booleans count as numbers, so ReadInt gives 1 for true. Text holding digits does not count; the
// Read functions parse it separately.
bool IsNumeric(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

// NaN and infinity are turned away before rounding, as they have no whole number. The range is
// tested on the 64-bit result, so 3000000000.0 is absent instead of wrapping in the cast.
std::optional<qint32> FromDouble(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  const qint64 n = RoundHalfEven(d);
  if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
    return std::nullopt;
  return static_cast<qint32>(n);
}

// Returns the error instead of throwing it, so that a caller can pass it through
// CallBound::Failure first. No password is at hand here to mask.
DbError ErrorOf(const QSqlQuery& query) {
  const QSqlError error = query.lastError();
  return DbError(NumberOf(error), ScrubbedDescription(error, QString()));
}

// Values go to the placeholders by position, counted from 0. With `momentsAsText` a QDateTime is
// sent as the text of MomentSqlText; other values are bound as they are.
void BindAll(QSqlQuery& query, const Values& values, bool momentsAsText) {
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values[i];
    if (momentsAsText && v.typeId() == QMetaType::QDateTime) {
      // An invalid moment is an absent one: NULL, never a text of its empty fields.
      const QDateTime moment = v.toDateTime();
      query.bindValue(i, moment.isValid() ? QVariant(MomentSqlText(moment))
                                          : QVariant(QMetaType::fromType<QString>()));
    } else {
      query.bindValue(i, v);
    }
  }
}

}  // namespace

// --- reading values ---

std::optional<qint32> ReadInt(const QVariant& value) {
  // A NULL can arrive as a null variant that still has a number type and would convert to 0, so it
  // is ruled out before any conversion.
  if (value.isNull()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return FromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      const QString text = value.toString().trimmed();
      bool ok = false;
      // Whole numbers are tried first, and text that is not one is read again as a double: "12"
      // ends here, "12.0" goes through FromDouble. Both expect a decimal point, so "21,4" is
      // absent.
      const qlonglong n = text.toLongLong(&ok);
      if (ok) {
        // "3000000000" parses as 64 bits but exceeds 2147483647, so it is absent; it is not tried
        // again as a double.
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
          return std::nullopt;
        return static_cast<qint32>(n);
      }
      const double d = text.toDouble(&ok);
      return ok ? FromDouble(d) : std::nullopt;
    }
    default:
      if (!IsNumeric(value)) return std::nullopt;
      const qlonglong n = value.toLongLong();
      if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
      return static_cast<qint32>(n);
  }
}

std::optional<double> ReadDouble(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  if (IsNumeric(value)) return value.toDouble();
  if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    if (ok) return d;
  }
  return std::nullopt;
}

// Accepts what ReadDouble accepts and then narrows, which loses digits a float cannot hold:
// 16777217 becomes 16777216.
std::optional<float> ReadSingle(const QVariant& value) {
  const auto d = ReadDouble(value);
  if (!d) return std::nullopt;
  return static_cast<float>(*d);
}

// Text is an ordinary form here: BindAll writes moments as text for SQLite, and SelectRows keeps
// PostgreSQL date-times as text. A date alone becomes a moment built from its year, month and day.
std::optional<Moment> ReadMoment(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (!dt.isValid()) return std::nullopt;
      return NaiveMoment(dt);
    }
    case QMetaType::QDate: {
      const QDate d = value.toDate();
      if (!d.isValid()) return std::nullopt;
      return MakeMoment(d.year(), d.month(), d.day());
    }
    case QMetaType::QString:
      return ParseMomentText(value.toString());
    case QMetaType::QByteArray:
      return ParseMomentText(QString::fromLatin1(value.toByteArray()));
    default:
      return std::nullopt;
  }
}

QString ReadText(const QVariant& value) {
  if (value.isNull()) return QString();
  return value.toString();
}

// --- Query ---

Query::Query(QSqlQuery query, const QString& sql, Dialect dialect, int callBoundMs)
    : query_(std::move(query)),
      sql_(sql),
      postgres_(dialect == Dialect::Postgres),
      callBoundMs_(callBoundMs) {}

// When PostgresRawValue has nothing to give, the driver's own value is read instead. A raw value
// that is null is an SQL NULL and ends the search.
std::optional<Moment> Query::DateTime(int column) const {
  if (postgres_) {
    if (const auto raw = PostgresRawValue(query_, column)) {
      if (raw->isNull()) return std::nullopt;
      return ParseMomentText(QString::fromLatin1(*raw));
    }
  }
  return ReadMoment(query_.value(column));
}

int Query::Column(QStringView name) const {
  const std::optional<int> index = FindColumn(name);
  if (!index)
    throw DbError(DbError::kGeneralFailure,
                  QStringLiteral("The result has no column %1: %2").arg(name.toString(), sql_));
  return *index;
}

std::optional<int> Query::FindColumn(QStringView name) const {
  const int index = query_.record().indexOf(name.toString());
  if (index < 0) return std::nullopt;
  return index;
}

// The bound is made anew for each fetch, so a long list may take longer in total than one call
// may. Expiry is tested before the result, so even a row that arrived is dropped once the time is
// up.
bool Query::Next() {
  const CallBound bound(query_.driver(), callBoundMs_);
  const bool moved = query_.next();
  // A fetch cut off may look like the end of the rows: it is a failure, never a short result.
  if (bound.Expired()) throw bound.Failure(ErrorOf(query_));
  if (moved) return true;
  // The driver answers false both at the end of the rows and on a failure; only the last error
  // tells them apart.
  const QSqlError error = query_.lastError();
  if (error.type() != QSqlError::NoError)
    throw DbError(NumberOf(error), ScrubbedDescription(error, QString()));
  return false;
}

// --- Rows ---

int Rows::Column(QStringView name) const {
  // When two columns share a name, the first one is found.
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  throw DbError(DbError::kGeneralFailure,
                QStringLiteral("The result has no column %1").arg(name.toString()));
}

void Rows::SortBy(const std::vector<SortKey>& keys) {
  struct Key {
    int column;
    bool descending;
  };
  // Names are resolved before any row moves, so an unknown column throws with the rows still in
  // their old order.
  std::vector<Key> resolved;
  resolved.reserve(keys.size());
  for (const SortKey& k : keys)
    resolved.push_back({Column(k.column), k.order == Order::Descending});

  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Digits inside texts are compared as characters, so "10" comes before "9".
  collator.setNumericMode(false);

  // Negative when `a` comes first, 0 when the two tie. Pairs of unlike types are compared as text,
  // and so are the PostgreSQL date-times that SelectRows keeps as text.
  auto compare = [&](const QVariant& a, const QVariant& b) -> int {
    const bool nullA = a.isNull(), nullB = b.isNull();
    if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
    if (IsNumeric(a) && IsNumeric(b)) {
      const double x = a.toDouble(), y = b.toDouble();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
      const QDateTime x = a.toDateTime(), y = b.toDateTime();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    return collator.compare(a.toString(), b.toString());
  };

  // The first key that differs decides. Descending flips the test and leaves ties alone, so rows
  // equal in all keys keep their order; it also puts NULL last.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const QVariantList& x, const QVariantList& y) {
    for (const Key& k : resolved) {
      const int c = compare(x[k.column], y[k.column]);
      if (c != 0) return k.descending ? c > 0 : c < 0;
    }
    return false;
  });
}

// --- Database ---

Database Database::Open(const ConnectionForm& form, const QString& password,
                        const QString& connectionName) {
  // A form that could not be built carries its error, which is thrown before Qt's list of
  // connections is touched.
  if (form.failure) throw *form.failure;
  // A Database still holding this name would reach the new connection from here on, since
  // connections are found by name; each one in use needs a name of its own.
  if (QSqlDatabase::contains(connectionName)) QSqlDatabase::removeDatabase(connectionName);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(form.driver, connectionName);
    if (!db.isValid()) {
      // The local handle is let go first, because Qt expects no copy of a connection to be in use
      // when it is removed.
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(connectionName);
      throw DbError(DbError::kGeneralFailure,
                    QStringLiteral("Driver not loaded: %1 (available: %2)")
                        .arg(form.driver, QSqlDatabase::drivers().join(QStringLiteral(", "))));
    }
    db.setDatabaseName(form.databaseName);
    if (!form.hostName.isEmpty()) db.setHostName(form.hostName);
    if (form.port >= 0) db.setPort(form.port);
    if (!form.userName.isEmpty()) db.setUserName(form.userName);
    if (form.usesPassword && !password.isEmpty()) db.setPassword(password);
    QString options = form.connectOptions;
    if (form.dialect == Dialect::Postgres && form.callBoundMs > 0) {
      // The form's own options come last: libpq takes the last of a repeated keyword.
      const QString bounds = CallBoundPolicy::PostgresConnectOptions(form.callBoundMs);
      options = options.isEmpty() ? bounds : bounds + u';' + options;
    }
    db.setConnectOptions(options);
    if (!db.open()) {
      // Copied before the handle is released, as the error is read from the connection.
      const QSqlError error = db.lastError();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(connectionName);
      throw DbError(NumberOf(error), ScrubbedDescription(error, password));
    }
  }
  Database database(connectionName, form.dialect, form.callBoundMs);
  if (form.dialect == Dialect::Postgres && form.callBoundMs > 0) {
    try {
      // For this session only: the server ends a statement, or its wait for a row another
      // session holds, before the client has to cut the connection.
      database.Execute(QStringLiteral("SET statement_timeout = %1")
                           .arg(CallBoundPolicy::StatementTimeoutMs(form.callBoundMs)));
      database.Execute(QStringLiteral("SET lock_timeout = %1")
                           .arg(CallBoundPolicy::LockTimeoutMs(form.callBoundMs)));
    } catch (...) {
      // Database has no destructor that closes, so the connection would stay registered under its
      // name if this were left out.
      database.Close();
      throw;
    }
  }
  if (form.dialect == Dialect::Sqlite) {
    try {
      // Reading the schema proves the file is a database. Nothing else is asked of it: the file
      // is the server's, and its journal mode and every other setting stored in it stay as the
      // server chose them (a journal mode set here would stay with the file for good, and a
      // read-only file could not be opened at all). The busy time-out of the form lets the
      // server's writes and our reads take turns in either mode.
      database.Exists(QStringLiteral("SELECT name FROM sqlite_master"));
      // Long lists read the file through a mapping instead of a copy per page; a setting of this
      // connection alone, nothing stored in the file.
      database.Exists(QStringLiteral("PRAGMA mmap_size=1073741824"));
    } catch (const DbError& e) {
      database.Close();
      // SQLITE_READONLY_DIRECTORY: a write-ahead-log file whose -shm cannot be made.
      constexpr qint32 kReadOnlyDirectory = 1544;
      // Number and text stay the same; only the cause is added, so that a caller can tell this
      // case from other failures.
      if (e.Number() == kReadOnlyDirectory)
        throw DbError(e.Number(), e.Description(), DbFailureCause::FolderNotWritable);
      throw;
    } catch (...) {
      database.Close();
      throw;
    }
  }
  return database;
}

QSqlDatabase Database::Handle() const {
  if (IsValid() && thread_ != QThread::currentThread())
    throw DbError(DbError::kGeneralFailure,
                  QStringLiteral("The connection '%1' was used outside the thread that opened it.")
                      .arg(connectionName_));
  // The `false` keeps Qt from opening a closed connection on its own. An unknown name gives an
  // invalid handle, which Prepare reports as closed.
  return QSqlDatabase::database(connectionName_, false);
}

bool Database::IsOpen() const {
  return IsValid() && Handle().isOpen();
}

// Checks the thread itself instead of calling Handle, which would throw out of a noexcept method.
// Clearing the name makes a second Close do nothing; copies of this Database keep the name but no
// longer find a connection.
void Database::Close() noexcept {
  if (!IsValid()) return;
  // Another thread's connection is not this thread's to close (Qt would refuse it as well).
  if (thread_ != QThread::currentThread()) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName_);
  connectionName_.clear();
}

// Forward only: the driver need not keep the rows already read.
QSqlQuery Database::Prepare(const QString& sql, const Values& values) const {
  QSqlDatabase db = Handle();
  if (!db.isValid() || !db.isOpen())
    throw DbError(DbError::kGeneralFailure, QStringLiteral("The database connection is closed."));
  QSqlQuery query(db);
  query.setForwardOnly(true);
  // One bound covers preparing and executing together and ends on return, so callers that fetch
  // rows set up their own.
  const CallBound bound(db.driver(), WatchedBoundMs());
  // Without values the text is executed directly. The SET statements of Open depend on this, as
  // PostgreSQL's PREPARE does not accept them.
  if (values.isEmpty()) {
    if (!query.exec(sql)) throw bound.Failure(ErrorOf(query));
    return query;
  }
  if (!query.prepare(sql)) throw bound.Failure(ErrorOf(query));
  BindAll(query, values, MomentsAsText());
  if (!query.exec()) throw bound.Failure(ErrorOf(query));
  return query;
}

// The statement has already run when the Query is returned, so an SQL error is thrown here and not
// at the first Next.
Query Database::Select(const QString& sql, const Values& values) const {
  return Query(Prepare(sql, values), sql, dialect_, WatchedBoundMs());
}

Rows Database::SelectRows(const QString& sql, const Values& values) const {
  QSqlQuery query = Prepare(sql, values);
  const QSqlRecord record = query.record();
  QStringList columns;
  const int count = record.count();
  for (int i = 0; i < count; ++i) columns << record.fieldName(i);
  std::vector<QVariantList> rows;
  // Date-times from PostgreSQL are kept as the text the server sent (see PostgresRawValue).
  std::vector<bool> rawMoment(count, false);
  // Settled once per column from its declared type; with other engines all flags stay false and
  // the driver's values are kept.
  if (dialect_ == Dialect::Postgres)
    for (int i = 0; i < count; ++i)
      rawMoment[i] = record.field(i).metaType().id() == QMetaType::QDateTime;
  auto next = [&] {
    const CallBound bound(query.driver(), WatchedBoundMs());
    const bool moved = query.next();
    if (bound.Expired()) throw bound.Failure(ErrorOf(query));
    return moved;
  };
  while (next()) {
    QVariantList row;
    row.reserve(count);
    for (int i = 0; i < count; ++i) {
      if (rawMoment[i]) {
        if (const auto raw = PostgresRawValue(query, i)) {
          row << (raw->isNull() ? QVariant() : QVariant(QString::fromLatin1(*raw)));
          continue;
        }
      }
      row << query.value(i);
    }
    rows.push_back(std::move(row));
  }
  // The loop also stops when a fetch fails, so the error is checked before the rows are handed out
  // as complete.
  if (query.lastError().type() != QSqlError::NoError) throw ErrorOf(query);
  return Rows(std::move(columns), std::move(rows));
}

bool Database::Exists(const QString& sql, const Values& values) const {
  QSqlQuery query = Prepare(sql, values);
  bool found = false;
  {
    const CallBound bound(query.driver(), WatchedBoundMs());
    found = query.next();
    if (bound.Expired()) throw bound.Failure(ErrorOf(query));
  }
  if (!found && query.lastError().type() != QSqlError::NoError) throw ErrorOf(query);
  query.finish();
  return found;
}

// Qt gives -1 when the number of rows cannot be determined.
qint64 Database::Execute(const QString& sql, const Values& values) const {
  QSqlQuery query = Prepare(sql, values);
  return query.numRowsAffected();
}

// Opens no transaction of its own: when a statement throws, the earlier ones have already run, and
// undoing them takes a transaction around the call.
void Database::ExecuteScript(const QString& script) const {
  QString statement;
  const QStringList lines = script.split(u'\n');
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u"--")) continue;
    statement += line + u'\n';
    // Only a ';' at the end of a line closes a statement. "a; b;" on one line is sent as one text,
    // and a ';' followed by a comment does not end anything.
    if (trimmed.endsWith(u';')) {
      // Trimming drops the line break added above, so that the character chopped next is the ';'.
      statement = statement.trimmed();
      statement.chop(1);
      Execute(statement);
      statement.clear();
    }
  }
  // The last statement may lack its ';'.
  if (!statement.trimmed().isEmpty()) Execute(statement.trimmed());
}

// Keeps the settings it needs but no reference to the Database; the connection itself must stay
// open for as long as Run is called.
Statement::Statement(const Database& db, const QString& sql)
    : query_(db.Handle()), momentsAsText_(db.MomentsAsText()), callBoundMs_(db.WatchedBoundMs()) {
  if (!db.IsOpen())
    throw DbError(DbError::kGeneralFailure, QStringLiteral("The database connection is closed."));
  query_.setForwardOnly(true);
  const CallBound bound(query_.driver(), callBoundMs_);
  if (!query_.prepare(sql)) throw bound.Failure(ErrorOf(query_));
}

qint64 Statement::Run(const Values& values) {
  BindAll(query_, values, momentsAsText_);
  const CallBound bound(query_.driver(), callBoundMs_);
  if (!query_.exec()) throw bound.Failure(ErrorOf(query_));
  return query_.numRowsAffected();
}

void Database::Begin(TransactionStart start) const {
  // Sent as SQL because Qt's transaction() has no way to ask for an immediate start. With other
  // engines `start` has no effect.
  if (dialect_ == Dialect::Sqlite) {
    Execute(start == TransactionStart::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                                 : QStringLiteral("BEGIN"));
    return;
  }
  QSqlDatabase db = Handle();
  const CallBound bound(db.driver(), WatchedBoundMs());
  if (!db.transaction())
    throw bound.Failure(
        DbError(NumberOf(db.lastError()), ScrubbedDescription(db.lastError(), QString())));
}

// Ends the transaction by the same route Begin took. If it throws, Transaction has not marked
// itself done, so its destructor still rolls back.
void Database::Commit() const {
  if (dialect_ == Dialect::Sqlite) {
    Execute(QStringLiteral("COMMIT"));
    return;
  }
  QSqlDatabase db = Handle();
  const CallBound bound(db.driver(), WatchedBoundMs());
  if (!db.commit())
    throw bound.Failure(
        DbError(NumberOf(db.lastError()), ScrubbedDescription(db.lastError(), QString())));
}

// Called from Transaction's destructor, possibly while another exception is on its way, when a
// second one would end the program; so everything thrown here is swallowed.
void Database::Rollback() const noexcept {
  try {
    if (dialect_ == Dialect::Sqlite) {
      Execute(QStringLiteral("ROLLBACK"));
      return;
    }
    QSqlDatabase db = Handle();
    const CallBound bound(db.driver(), WatchedBoundMs());
    db.rollback();
  } catch (...) {
    // Nothing to undo is left when the rollback itself fails.
  }
}
