/*
 * Gives each test a database of its own on SQLite or PostgreSQL and lists the engines to run on.
 * On PostgreSQL a short-lived administrative connection creates a uniquely named database, and
 * another drops it at the end; on SQLite the database is a file in a temporary folder. The
 * environment is read anew at each use, and the engine of the current data row decides which path
 * a test takes.
 */
#include "support/TestDatabases.h"

#include <QCoreApplication>
#include <QTest>
#include <QUuid>
#include <atomic>

#include "data/SchemaScripts.h"

namespace {

QString PgKeywords() {
  return qEnvironmentVariable("SENTARIX_TEST_PG");
}

// Puts `dbname` in place of the one given: "host=h dbname=a user=u" with "b" becomes "host=h
// user=u dbname=b".
QString WithDbName(const QString& keywords, const QString& dbname) {
  QStringList words = keywords.split(u' ', Qt::SkipEmptyParts);
  words.removeIf([](const QString& w) { return w.startsWith(u"dbname="); });
  words << QStringLiteral("dbname=") + dbname;
  return words.join(u' ');
}

// The process id keeps test programs running side by side apart, and the counter keeps names
// within one program apart, as in sentarix_t_4711_3.
QString NextName(const char* prefix) {
  static std::atomic<int> counter{0};
  return QStringLiteral("%1_%2_%3")
      .arg(QString::fromLatin1(prefix))
      .arg(QCoreApplication::applicationPid())
      .arg(++counter);
}

// Runs one statement on the server's administrative database.
void AdminExecute(const QString& sql) {
  QString password;
  const ConnectionForm form = PostgresForm(PgKeywords(), &password);
  const QString name = NextName("admin");
  Database admin = Database::Open(form, password, name);
  try {
    admin.Execute(sql);
  } catch (...) {
    // The connection is closed on the failing path too, before the error goes on to the caller.
    admin.Close();
    throw;
  }
  admin.Close();
}

}  // namespace

QList<Dialect> TestEngines() {
  QList<Dialect> engines{Dialect::Sqlite};
  if (!PgKeywords().isEmpty()) engines << Dialect::Postgres;
  return engines;
}

QString EngineName(Dialect dialect) {
  return dialect == Dialect::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite");
}

void AddEngineRows() {
  QTest::addColumn<int>("engine");
  if (PgKeywords().isEmpty() && !qEnvironmentVariableIsEmpty("SENTARIX_REQUIRE_PG"))
    qFatal("SENTARIX_REQUIRE_PG is set but SENTARIX_TEST_PG names no PostgreSQL server");
  for (Dialect d : TestEngines())
    QTest::newRow(EngineName(d).toLatin1().constData()) << static_cast<int>(d);
}

Dialect CurrentEngine() {
  const int engine = *static_cast<const int*>(QTest::qData("engine", QMetaType::Int));
  return static_cast<Dialect>(engine);
}

ScratchDatabase::ScratchDatabase(Dialect dialect, Tables tables) : dialect_(dialect) {
  if (dialect == Dialect::Postgres) {
    // PostgreSQL folds an unquoted name to lower case in CREATE DATABASE but takes dbname in the
    // connection keywords as written, so the two must already agree.
    pgName_ = NextName("sentarix_t").toLower();
    AdminExecute(QStringLiteral("CREATE DATABASE %1").arg(pgName_));
    location_ = WithDbName(PgKeywords(), pgName_);
    form_ = PostgresForm(location_, &password_);
  } else {
    dir_ = std::make_unique<QTemporaryDir>();
    location_ = dir_->filePath(QStringLiteral("test.db"));
    form_ = SqliteForm(location_, SqliteOpen::Create);
  }
  db_ = Database::Open(form_, password_, NextName("scratch"));
  // Only the first opening may create the file; the form handed out to further connections expects
  // it to exist.
  if (dialect == Dialect::Sqlite) form_ = SqliteForm(location_);
  if (tables == Tables::Schema) db_.ExecuteScript(SchemaScript(dialect));
}

ScratchDatabase::~ScratchDatabase() {
  db_.Close();
  // The name is empty for SQLite, whose file goes with its folder. FORCE ends connections a test
  // left open, which would otherwise block the drop. A database error is only logged, because an
  // exception leaving a destructor would end the program.
  if (!pgName_.isEmpty()) {
    try {
      AdminExecute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgName_));
    } catch (const DbError& e) {
      qWarning("could not drop %s: %s", qPrintable(pgName_), e.what());
    }
  }
}

Database ScratchDatabase::OpenAnother(const QString& connectionName) const {
  return Database::Open(form_, password_, connectionName);
}
