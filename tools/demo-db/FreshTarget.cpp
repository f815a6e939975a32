#include "demo-db/FreshTarget.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "common/SchemaCheck.h"
#include "common/ToolError.h"

namespace {

const QString kConnection = QStringLiteral("sentarix-demo-db");

void RemoveJournals(const QString& path) {
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    QFile::remove(path + QString::fromLatin1(suffix));
}

void RemoveSqliteFile(const QString& path) {
  QFile::remove(path);
  RemoveJournals(path);
}

}  // namespace

FreshTarget::FreshTarget(const DatabaseTarget& target, InTheWay inTheWay) : target_(target) {
  const bool force = inTheWay == InTheWay::Replace;
  if (target.dialect == Dialect::Sqlite) {
    if (QFileInfo::exists(target.file) && !force)
      throw ToolError(QStringLiteral("%1 exists; give --force to replace it").arg(target.file));
    buildFile_ = target.file + QStringLiteral(".partial");
    RemoveSqliteFile(buildFile_);
    db_ = Database::Open(SqliteForm(buildFile_, SqliteOpen::Create), QString(), kConnection);
    // A file being built needs no journal: if the build fails, the file is thrown away.
    db_.Select(QStringLiteral("PRAGMA journal_mode=OFF")).Next();
    db_.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
    return;
  }
  db_ = target.Open(kConnection);
  const QStringList existing = ExistingServerTables(db_);
  if (existing.isEmpty()) return;
  if (!force) {
    db_.Close();
    throw ToolError(QStringLiteral("the database already holds %1; give --force to replace them")
                        .arg(existing.join(u", ")));
  }
  Transaction drop(db_);
  for (const QString& table : existing) db_.Execute(QStringLiteral("DROP TABLE %1").arg(table));
  drop.Commit();
}

FreshTarget::~FreshTarget() {
  db_.Close();
  if (!complete_ && !buildFile_.isEmpty()) RemoveSqliteFile(buildFile_);
}

void FreshTarget::Complete() {
  if (target_.dialect == Dialect::Sqlite) {
    // The readers share the file with the server program: write-ahead logging lets them.
    db_.Select(QStringLiteral("PRAGMA journal_mode=WAL")).Next();
    db_.Close();
    // The old file's journals would be read as this one's; the file itself is replaced at once.
    RemoveJournals(target_.file);
    if (std::rename(QFile::encodeName(buildFile_).constData(),
                    QFile::encodeName(target_.file).constData()) != 0)
      throw ToolError(QStringLiteral("could not move %1 to %2").arg(buildFile_, target_.file));
  } else {
    db_.Close();
  }
  complete_ = true;
}
