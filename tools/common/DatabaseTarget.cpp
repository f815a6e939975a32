/*
 * Turns the --db and --pg options of a command-line tool into a DatabaseTarget, and that into an
 * open Database or a line describing it. AddTargetOptions must run before the parser does its work
 * and TargetFromOptions after. The dialect decides whether the file name or the keywords are used.
 */
#include "common/DatabaseTarget.h"

#include <QStringList>

#include "common/ToolError.h"

QString DatabaseTarget::Describe() const {
  if (dialect == Dialect::Sqlite) return QStringLiteral("SQLite file %1").arg(file);
  QStringList words = keywords.split(u' ', Qt::SkipEmptyParts);
  words.removeIf([](const QString& w) { return w.startsWith(u"password="); });
  return QStringLiteral("PostgreSQL %1").arg(words.join(u' '));
}

Database DatabaseTarget::Open(const QString& connectionName) const {
  if (dialect == Dialect::Sqlite)
    return Database::Open(SqliteForm(file), QString(), connectionName);
  QString password;
  // The password comes back through the pointer, apart from the form, so this call has to precede
  // Open.
  const ConnectionForm form = PostgresForm(keywords, &password);
  return Database::Open(form, password, connectionName);
}

void AddTargetOptions(QCommandLineParser& parser) {
  parser.addOption({QStringLiteral("db"),
                    QStringLiteral("The SQLite database file (default %1).")
                        .arg(QString::fromLatin1(kDefaultDemoFile)),
                    QStringLiteral("file")});
  parser.addOption({QStringLiteral("pg"),
                    QStringLiteral("A PostgreSQL database instead, as libpq keywords: "
                                   "\"host=… port=… dbname=… user=… [password=…]\"."),
                    QStringLiteral("keywords")});
}

DatabaseTarget TargetFromOptions(const QCommandLineParser& parser) {
  const bool file = parser.isSet(QStringLiteral("db"));
  const bool pg = parser.isSet(QStringLiteral("pg"));
  if (file && pg) throw ToolError(QStringLiteral("--db and --pg exclude each other"));
  // The dialect is assigned only for --pg; otherwise the struct's own initial value stands.
  DatabaseTarget target;
  if (pg) {
    target.dialect = Dialect::Postgres;
    target.keywords = parser.value(QStringLiteral("pg"));
  } else {
    target.file = file ? parser.value(QStringLiteral("db")) : QString::fromLatin1(kDefaultDemoFile);
    // An option given an empty value still counts as set, so the name itself is checked.
    if (target.file.isEmpty()) throw ToolError(QStringLiteral("--db needs a file name"));
  }
  return target;
}
