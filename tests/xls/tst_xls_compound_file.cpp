/*
 * Makes compound files on disk and checks reading a stream, replacing one and making a new file.
 * The functions that make and replace hand back bytes, which the round trip writes to a file
 * before the next read. The failure test builds one unfit file for each row and expects the same
 * kind and error number from reading and from replacing.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "xls/OleContainer.h"

Q_DECLARE_METATYPE(XlsFailureKind)

// The compound file around a workbook stream: read, replaced and made, and each way a file can
// fail to be one, told by its kind and, for the system's refusals, its error number.
class TestXlsCompoundFile : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // Gives the path, or a null string if the file could not be opened or fully written. The file is
  // closed on return, so a reader finds all of the bytes.
  QString Write(const QString& name, const QByteArray& bytes) {
    QString path = dir_.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return QString();
    return path;
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void roundTrip() {
    // Compound files keep streams under 4096 bytes in a mini stream. These 5000 bytes lie above
    // that and the single byte of Other below, so both ways of storing are used.
    const QByteArray workbook(5000, 'w');
    const XlsBytes made =
        NewOleFile({{QStringLiteral("Workbook"), workbook}, {QStringLiteral("Other"), "o"}});
    QVERIFY(made.Ok());
    const QString path = Write(QStringLiteral("made.xls"), made.bytes);
    QVERIFY(!path.isEmpty());
    // Compound files name their streams without regard to case.
    XlsBytes read = ReadOleStream(path, QStringLiteral("WORKBOOK"));
    QVERIFY(read.Ok());
    QCOMPARE(read.bytes, workbook);

    const XlsBytes replaced = ReplaceOleStream(path, QStringLiteral("Workbook"), "new");
    QVERIFY(replaced.Ok());
    const QString again = Write(QStringLiteral("replaced.xls"), replaced.bytes);
    read = ReadOleStream(again, QStringLiteral("Workbook"));
    QVERIFY(read.Ok());
    QCOMPARE(read.bytes, QByteArray("new"));
    // Replacing one stream must leave its neighbour as it was.
    read = ReadOleStream(again, QStringLiteral("Other"));
    QVERIFY(read.Ok());
    QCOMPARE(read.bytes, QByteArray("o"));
  }

  void failures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<XlsFailureKind>("failure");
    QTest::addColumn<int>("systemError");
    QTest::newRow("missing") << u"missing"_qs << XlsFailureKind::FileUnreadable << ENOENT;
    QTest::newRow("folder") << u"folder"_qs << XlsFailureKind::FileUnreadable << EISDIR;
    QTest::newRow("too large") << u"large"_qs << XlsFailureKind::FileUnreadable << EFBIG;
    QTest::newRow("FIFO") << u"fifo"_qs << XlsFailureKind::NotRegularFile << 0;
    QTest::newRow("text") << u"text"_qs << XlsFailureKind::NotCompoundFile << 0;
    QTest::newRow("empty") << u"empty"_qs << XlsFailureKind::NotCompoundFile << 0;
    QTest::newRow("no such stream") << u"other"_qs << XlsFailureKind::NoSuchStream << 0;
  }
  // Reading and replacing fail alike.
  void failures() {
    QFETCH(QString, kind);
    QFETCH(XlsFailureKind, failure);
    QFETCH(int, systemError);
    QTemporaryDir dir;
    // The name alone creates nothing, and the row "missing" relies on that: none of the steps
    // below applies to it.
    const QString path = dir.filePath(QStringLiteral("TEMPLATEv2.xls"));
    if (kind == u"folder") QVERIFY(QDir().mkdir(path));
    // A plain open of a FIFO for reading waits for a writer, and there is none here, so the file's
    // kind must be found without such a wait.
    if (kind == u"fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QFile f(path);
    // 67,108,864 bytes, reached by setting the length and not by writing data.
    if (kind == u"large") QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(64) << 20));
    if (kind == u"text") QVERIFY(f.open(QIODevice::WriteOnly) && f.write("ΗΜΕΡΟΜΗΝΙΑ;") > 0);
    if (kind == u"empty") QVERIFY(f.open(QIODevice::WriteOnly));
    if (kind == u"other") {
      const XlsBytes made = NewOleFile({{QStringLiteral("Other"), "o"}});
      QVERIFY(made.Ok());
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(made.bytes) == made.bytes.size());
    }
    // Flushes what was written before the path is read again; for the rows that never opened the
    // file it does nothing.
    f.close();

    for (const XlsBytes& result : {ReadOleStream(path, QStringLiteral("Workbook")),
                                   ReplaceOleStream(path, QStringLiteral("Workbook"), "new")}) {
      QCOMPARE(result.failure.kind, failure);
      QCOMPARE(result.failure.systemError, systemError);
      QVERIFY(result.bytes.isEmpty());
    }
  }
};

QTEST_GUILESS_MAIN(TestXlsCompoundFile)
#include "tst_xls_compound_file.moc"
