// Files written whole or not at all: a write that fails (a file size limit, a full tmpfs) or a
// writer killed in the middle leaves an existing file as it was and no part of a new one.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "data/FileErrors.h"
#include "data/FileTexts.h"
#include "data/WholeFile.h"
#include "support/FileFaults.h"

using namespace Qt::StringLiterals;

namespace {

const QByteArray kOld = "the earlier file, whole\n";

QByteArray Block(qsizetype bytes) {
  return QByteArray(bytes, 'x');
}

}  // namespace

class TestWholeFile : public QObject {
  Q_OBJECT
 private slots:
  // The new contents replace the old at once; the file keeps who may read it.
  void replacesWhole() {
    QTemporaryDir dir;
    const QString target = dir.filePath(u"out.csv"_s);
    QVERIFY(WriteContents(target, kOld));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    WholeFile file(target);
    QVERIFY(file.Open());
    QVERIFY(file.TemporaryPath().startsWith(dir.filePath(u".out.csv."_s)));
    QVERIFY(file.Write("new "));
    QCOMPARE(Contents(target), kOld);
    QVERIFY(file.Write(Block(100000)));
    QVERIFY2(file.Commit(), qPrintable(file.Reason()));
    QCOMPARE(Contents(target), "new " + Block(100000));
    QCOMPARE(QFile::permissions(target),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(LeftOver(dir.path(), {u"out.csv"_s}), QStringList());
  }

  // A link is followed: the file it points to is replaced, the link stays a link.
  void followsLink() {
    QTemporaryDir dir;
    const QString real = dir.filePath(u"real.pdf"_s);
    const QString link = dir.filePath(u"link.pdf"_s);
    QVERIFY(WriteContents(real, kOld));
    QVERIFY(QFile::link(real, link));
    WholeFile file(link);
    QVERIFY(file.Open() && file.Write("new") && file.Commit());
    QCOMPARE(Contents(real), "new");
    QVERIFY(QFileInfo(link).isSymLink());
  }

  // A disk that takes no more: every failed write is told with the system's reason, the earlier
  // file stays whole and the temporary goes.
  void fullDisk_data() {
    QTest::addColumn<FullDisk::Kind>("disk");
    FullDisk::AddRows();
  }
  void fullDisk() {
    QFETCH(FullDisk::Kind, disk);
    const FullDisk full(disk);
    SKIP_UNLESS_READY(full);
    const QString target = full.FilePath(u"records.xls"_s);
    QVERIFY(WriteContents(target, kOld));
    {
      const auto filling = full.Filling();
      WholeFile file(target);
      QVERIFY(file.Open());
      QVERIFY(!file.Write(Block(64 * 1024)));
      QCOMPARE(file.Reason(), FileErrorText(full.Error()));
      QVERIFY(!file.Commit());
      QCOMPARE(file.Reason(), FileErrorText(full.Error()));
    }
    QCOMPARE(Contents(target), kOld);
    QCOMPARE(LeftOver(full.Path(), {u"records.xls"_s}), QStringList());
  }

  // Targets that cannot be written as a whole file: nothing is made, and the reason says why.
  void unwritableTarget_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << u"missing/out.pdf"_s << FileErrorText(ENOENT);
    QTest::newRow("a folder") << u"."_s << FileErrorText(EISDIR);
    QTest::newRow("a device") << u"/dev/full"_s << FileTexts::kNotRegularFile.toString();
    QTest::newRow("long name") << QString(300, u'α') << FileErrorText(ENAMETOOLONG);
  }
  void unwritableTarget() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = target.startsWith(u'/') ? target : dir.filePath(target);
    const QStringList devBefore = LeftOver(u"/dev"_s, {});
    WholeFile file(path);
    QVERIFY(!file.Open());
    QCOMPARE(file.Reason(), reason);
    QVERIFY(!file.Write("x"));
    QVERIFY(!file.Commit());
    QCOMPARE(LeftOver(dir.path(), {}), QStringList());
    QCOMPARE(LeftOver(u"/dev"_s, {}), devBefore);
  }

  // A writer killed in the middle leaves the earlier file whole; its temporary, named as one, is
  // removed by the next write of the same target.
  void killedWriter_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGKILL") << SIGKILL;
  }
  void killedWriter() {
    QFETCH(int, signalNumber);
    QTemporaryDir dir;
    const QString target = dir.filePath(u"events.pdf"_s);
    QVERIFY(WriteContents(target, kOld));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      ::signal(signalNumber, SIG_DFL);
      WholeFile file(target);
      if (file.Open() && file.Write(Block(10000))) ::kill(::getpid(), signalNumber);
      ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), signalNumber);
    QCOMPARE(Contents(target), kOld);
    const QStringList left = LeftOver(dir.path(), {u"events.pdf"_s});
    QCOMPARE(left.size(), 1);
    QVERIFY2(left[0].startsWith(u".events.pdf.%1."_s.arg(child)) && left[0].endsWith(u".tmp"),
             qPrintable(left[0]));
    QCOMPARE(QFileInfo(dir.filePath(left[0])).size(), 10000);

    WholeFile next(target);
    QVERIFY(next.Open() && next.Write("next") && next.Commit());
    QCOMPARE(Contents(target), "next");
    QCOMPARE(LeftOver(dir.path(), {u"events.pdf"_s}), QStringList());
  }

  // The reasons are the program's own words, by the error number, and never an empty text.
  void reasons_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("ENOSPC") << ENOSPC << FileTexts::kNoSpace.toString();
    QTest::newRow("EDQUOT") << EDQUOT << FileTexts::kQuotaExceeded.toString();
    QTest::newRow("EACCES") << EACCES << FileTexts::kAccessDenied.toString();
    QTest::newRow("EROFS") << EROFS << FileTexts::kReadOnly.toString();
    QTest::newRow("EIO") << EIO << FileTexts::kDeviceError.toString();
    QTest::newRow("other") << EXDEV
                           << u"Σφάλμα του συστήματος αρχείων (κωδικός %1, EXDEV)."_s.arg(EXDEV);
  }
  void reasons() {
    QFETCH(int, error);
    QFETCH(QString, reason);
    QCOMPARE(FileErrorText(error), reason);
  }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_whole_file.moc"
