/*
 * Exports generated records to XLS and CSV files and checks what other programs read from them.
 * Texts() makes the input, WriteXlsExport() or WriteCsvExport() writes it into a temporary folder,
 * and ReadBack(), Convert() or the Python CSV reader returns the cells for comparison with the
 * same input. The failure tests check the kind of failure, its reason, the message for the user
 * and what is left on disk. The folder is shared by most tests, so each of these uses output names
 * of its own, and the template saved by Gnumeric is made there once before the other tests run.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "data/FileErrors.h"
#include "data/FileTexts.h"
#include "records/RecordsExport.h"
#include "records/RecordsTexts.h"
#include "support/CsvReading.h"
#include "support/FileFaults.h"
#include "xls/Biff8Records.h"
#include "xls/OleContainer.h"

// The exported files are read back by programs that share no code with the writer: xlrd (Debian's
// python3-xlrd) and Gnumeric's ssconvert, which also saves the second template, as a site's own
// template saved by a spreadsheet application would be (with its shared strings and cell index).

namespace {

// Both paths are macros that the build has to define as string literals, since QStringLiteral
// accepts nothing else.
const QString kTemplate = QStringLiteral(SENTARIX_RECORDS_TEMPLATE);
const QString kReader = QStringLiteral(SENTARIX_XLS_READER);

// What the reader script found: cells holds one array per row, and each cell in it is a pair of
// type and text. A row can be shorter than the sheet is wide.
struct Sheet {
  int rows = 0;
  QJsonArray cells;
  QStringList names;
  // The text of a cell, rows and columns from 1 as a spreadsheet counts them; "" when absent.
  QString Text(int row, int column) const {
    // A row outside the array gives an undefined value and so an empty array, which ends in the
    // same empty text as a missing column.
    const QJsonArray r = cells.at(row - 1).toArray();
    if (column - 1 >= r.size()) return QString();
    return r.at(column - 1).toArray().at(1).toString();
  }
  // The cell type as xlrd numbers it: 0 for an empty or absent cell, 1 for text. It tells a
  // reading stored as text from one stored as a number.
  int Type(int row, int column) const {
    const QJsonArray r = cells.at(row - 1).toArray();
    if (column - 1 >= r.size()) return 0;
    return r.at(column - 1).toArray().at(0).toInt();
  }
};

// Runs the reader script on the file and parses the JSON it prints. A script that cannot start,
// takes over two minutes or returns an error gives an empty Sheet, so the caller's comparisons
// fail and the warning shows the cause.
Sheet ReadBack(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {kReader, path});
  if (!p.waitForFinished(120000) || p.exitCode() != 0) {
    qWarning("%s", p.readAllStandardError().constData());
    return {};
  }
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  Sheet s;
  s.rows = o.value(u"nrows").toInt();
  s.cells = o.value(u"cells").toArray();
  for (const QJsonValue& v : o.value(u"sheets").toArray()) s.names << v.toString();
  return s;
}

// The first sheet converted to CSV by the spreadsheet application, as lists of fields.
QList<QStringList> Convert(const QString& path, const QString& dir) {
  const QString csv = dir + QStringLiteral("/converted.csv");
  // The name is the same for every conversion in the folder. Without the removal, a conversion
  // that wrote nothing could leave an earlier result to be read as the new one.
  QFile::remove(csv);
  QProcess p;
  // With quoting off, a plain split at ';' is enough to get the fields, but it also means that
  // texts checked this way must contain neither ';' nor a line break.
  p.start(QStringLiteral("ssconvert"),
          {QStringLiteral("--export-type=Gnumeric_stf:stf_assistant"), QStringLiteral("-O"),
           QStringLiteral("separator=; quoting-mode=never format=preserve"), path, csv});
  if (!p.waitForFinished(120000) || p.exitCode() != 0) {
    qWarning("%s", p.readAllStandardError().constData());
    return {};
  }
  QFile f(csv);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<QStringList> rows;
  // The line break at the end of the file would otherwise add an empty row and spoil the row
  // counts.
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
    rows << line.split(u';');
  return rows;
}

// An export with the given number of rows. Cell texts are computed from the row number when asked
// for, so a full sheet of 65535 rows needs no stored data and a test can call cell() again for the
// expected text.
ExportSheet Texts(qsizetype rows) {
  ExportSheet s;
  s.system = u"ΚΕΝΤΡΙΚΗ ΑΠΟΘΗΚΗ [1] (SX-1001)"_qs;
  s.point = u"[1] ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ"_qs;
  s.period = u"Μαρτιος/2024"_qs;
  s.maxBound = u"-15,0 °C"_qs;
  s.minBound = u"-25,0 °C"_qs;
  s.rowCount = rows;
  s.cell = [](qsizetype r, int c) {
    // Each row is one minute older than the one before: row 0 is "31/03/2024 - 23:59", row 60 is
    // "31/03/2024 - 22:59" and row 1440 is "30/03/2024 - 23:59". The days start again at 31 after
    // 31 days.
    if (c == 0)
      return QStringLiteral("%1/03/2024 - %2:%3")
          .arg(31 - (r / 1440) % 31, 2, 10, QChar(u'0'))
          .arg(23 - (r / 60) % 24, 2, 10, QChar(u'0'))
          .arg(59 - r % 60, 2, 10, QChar(u'0'));
    // Every third row is a digital reading, the others are temperatures: row 0 gives "-20,0 °C",
    // row 1 "-21,1 °C", row 2 "ΚΛΕΙΣΤΗ".
    return r % 3 == 2 ? u"ΚΛΕΙΣΤΗ"_qs : QStringLiteral("%1,%2 °C").arg(-20 - r % 7).arg(r % 10);
  };
  return s;
}

// The template as Gnumeric saves it.
QString ApplicationTemplate(const QString& dir) {
  // Made on the first call and reused afterwards, as long as the file stays in the folder. A
  // conversion that returns an error gives an empty path.
  const QString path = dir + QStringLiteral("/application-template.xls");
  if (QFile::exists(path)) return path;
  QProcess p;
  p.start(QStringLiteral("ssconvert"),
          {QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"), kTemplate, path});
  p.waitForFinished(120000);
  return p.exitCode() == 0 ? path : QString();
}

}  // namespace

// Each XLS layout is tested with two templates, the program's own and the one Gnumeric saved from
// it, because their records are arranged differently.
class TestRecordsExport : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // Any name other than "ours" selects the template saved by Gnumeric.
  QString Template(const QString& which) {
    return which == u"ours" ? kTemplate : ApplicationTemplate(dir_.path());
  }

 private slots:
  // Qt Test runs this first and runs no test function if it fails, so a missing template or
  // ssconvert shows up here once and not as a failure of each export.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY2(QFile::exists(kTemplate), qPrintable(kTemplate));
    QVERIFY(!ApplicationTemplate(dir_.path()).isEmpty());
  }

  // One row leaves the data shorter than the information beside it. 300 rows spread over several
  // of the format's blocks of 32 rows.
  void filled_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("rows");
    for (const char* which : {"ours", "application"}) {
      QTest::newRow(QByteArray(which) + " one row") << QString::fromLatin1(which) << 1;
      QTest::newRow(QByteArray(which) + " many row blocks") << QString::fromLatin1(which) << 300;
    }
  }
  void filled() {
    QFETCH(QString, which);
    QFETCH(int, rows);
    const QString out = dir_.filePath(which + QString::number(rows) + QStringLiteral(".xls"));
    const ExportSheet texts = Texts(rows);
    const ExportResult result = WriteXlsExport(Template(which), out, texts);
    QVERIFY2(result.Ok(), qPrintable(result.detail));

    const Sheet s = ReadBack(out);
    QCOMPARE(s.names, QStringList{RecordsTexts::kTemplateSheetName.toString()});
    // The header and the data take rows + 1 rows, but the information beside them reaches down to
    // row 6: one record still gives 6 rows, 300 records give 301.
    QCOMPARE(s.rows, std::max(rows + 1, 6));
    // The template's own texts stay.
    QCOMPARE(s.Text(1, 1), RecordsTexts::kDateColumnTitle.toString());
    QCOMPARE(s.Text(1, 2), RecordsTexts::kReadingColumnTitle.toString());
    QCOMPARE(s.Text(2, 4), RecordsTexts::kSystemLabel.toString() + u':');
    QCOMPARE(s.Text(6, 4), RecordsTexts::kMinLimitLabel.toString() + u':');
    // In the order of sheet rows 2 to 6, all in column 5.
    const QString info[] = {texts.system, texts.point, texts.period, texts.maxBound,
                            texts.minBound};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(s.Text(2 + i, 5), info[i]);
      QCOMPARE(s.Type(2 + i, 5), 1);
    }
    // Data row r, counted from 0, is at sheet row 2 + r because row 1 holds the titles.
    for (int r = 0; r < rows; ++r) {
      QCOMPARE(s.Text(2 + r, 1), texts.cell(r, 0));
      QCOMPARE(s.Text(2 + r, 2), texts.cell(r, 1));
      QCOMPARE(s.Type(2 + r, 2), 1);
    }

    // The converted lists count from 0: csv[1].value(4) is row 2, column 5 of the sheet. The last
    // record is therefore csv[rows], which for a single record is csv[1] again.
    const QList<QStringList> csv = Convert(out, dir_.path());
    QCOMPARE(csv.size(), std::max(rows + 1, 6));
    QCOMPARE(csv[1].value(4), texts.system);
    QCOMPARE(csv[3].value(4), texts.period);
    QCOMPARE(csv[4].value(4), texts.maxBound);
    QCOMPARE(csv[1].value(0), texts.cell(0, 0));
    QCOMPARE(csv[1].value(1), texts.cell(0, 1));
    QCOMPARE(csv[rows].value(0), texts.cell(rows - 1, 0));
    QCOMPARE(csv[rows].value(1), texts.cell(rows - 1, 1));
  }

  // As many rows as the format holds: the last sheet row is filled.
  void allRowsTheFormatHolds() {
    // The sheet has 65536 rows and the titles take the first, so 65535 records fit. The last of
    // them, number 65534 counted from 0, has to be at sheet row 65536.
    const QString out = dir_.filePath(QStringLiteral("full.xls"));
    const ExportSheet texts = Texts(kXlsMaxDataRows);
    const ExportResult result = WriteXlsExport(Template(QStringLiteral("application")), out, texts);
    QVERIFY2(result.Ok(), qPrintable(result.detail));
    const Sheet s = ReadBack(out);
    QCOMPARE(s.rows, 65536);
    QCOMPARE(s.Text(65536, 1), texts.cell(kXlsMaxDataRows - 1, 0));
    QCOMPARE(s.Text(65536, 2), texts.cell(kXlsMaxDataRows - 1, 1));
    QCOMPARE(s.Text(2, 5), texts.system);
  }

  // Texts beyond the 255 characters of a LABEL record are written whole, through the shared
  // strings: Greek and Latin ones, one that needs CONTINUE records, one longer than a cell holds.
  void longTextsWhole_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("reading");
    // 28 times 17 characters and 13 more make 489, too many for a LABEL record but few enough for
    // a single record of shared strings.
    const QString greekName = QString(u"ΚΕΝΤΡΙΚΗ ΑΠΟΘΗΚΗ "_qs).repeated(28) + u"[1] (SX-1001)"_qs;
    // 11210 characters. Even at one byte each they exceed the 8224 bytes a BIFF8 record can hold,
    // so the string has to go on in a CONTINUE record.
    const QString latinName = QString(u"WAREHOUSE NORTH "_qs).repeated(700) + u"[2] (SX-2)"_qs;
    // 10804 characters that need two bytes each, so this string runs over more than one record
    // boundary. It still fits in a cell.
    const QString greekPoint = u"[1] "_qs + QString(u"ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ "_qs).repeated(600);
    // 309 characters, so the data cells pass the LABEL limit too and not just the information.
    const QString reading = u"-21,5 °C "_qs + QString(u"Ω"_qs).repeated(300);
    for (const char* which : {"ours", "application"}) {
      const QString w = QString::fromLatin1(which);
      QTest::newRow(QByteArray(which) + " 500 characters")
          << w << greekName << u"[1] ΘΑΛΑΜΟΣ"_qs << QString();
      QTest::newRow(QByteArray(which) + " beyond one record")
          << w << latinName << greekPoint << reading;
    }
  }
  void longTextsWhole() {
    QFETCH(QString, which);
    QFETCH(QString, system);
    QFETCH(QString, point);
    QFETCH(QString, reading);
    // Guards the test data: a shorter name would pass without the shared strings being needed.
    QVERIFY(system.size() > 255);
    ExportSheet texts = Texts(300);
    texts.system = system;
    texts.point = point;
    if (!reading.isEmpty()) {
      // The same long reading in many rows, and others of their own.
      texts.cell = [reading](qsizetype r, int c) {
        // Days run from 01 to 28 and then repeat.
        if (c == 0) return QStringLiteral("%1/03/2024 - 10:00").arg(1 + r % 28, 2, 10, QChar(u'0'));
        // Even rows share one string and odd rows add their number to it, so the shared strings
        // hold both a text used 150 times and 150 texts used once. A wrong index would show as
        // another row's reading.
        return r % 2 == 0 ? reading : reading + QString::number(r);
      };
    }
    const QString out = dir_.filePath(which + QStringLiteral("-long.xls"));
    const ExportResult result = WriteXlsExport(Template(which), out, texts);
    QVERIFY2(result.Ok(), qPrintable(result.detail));

    const Sheet s = ReadBack(out);
    QCOMPARE(s.rows, 301);
    QCOMPARE(s.Text(1, 1), RecordsTexts::kDateColumnTitle.toString());
    QCOMPARE(s.Text(2, 4), RecordsTexts::kSystemLabel.toString() + u':');
    QCOMPARE(s.Text(2, 5), texts.system);
    QCOMPARE(s.Type(2, 5), 1);
    QCOMPARE(s.Text(3, 5), texts.point);
    QCOMPARE(s.Text(4, 5), texts.period);
    // All rows are compared, since a string split wrongly between records would also shift the
    // strings after it.
    for (int r = 0; r < 300; ++r) {
      QCOMPARE(s.Text(2 + r, 1), texts.cell(r, 0));
      QCOMPARE(s.Text(2 + r, 2), texts.cell(r, 1));
    }

    // The second reader has its own handling of CONTINUE records, so a mistake that one reader
    // tolerates can still be found by the other.
    const QList<QStringList> csv = Convert(out, dir_.path());
    QCOMPARE(csv.size(), 301);
    QCOMPARE(csv[0].value(0), RecordsTexts::kDateColumnTitle.toString());
    QCOMPARE(csv[1].value(4), texts.system);
    QCOMPARE(csv[2].value(4), texts.point);
    QCOMPARE(csv[3].value(4), texts.period);
    QCOMPARE(csv[1].value(1), texts.cell(0, 1));
    QCOMPARE(csv[300].value(1), texts.cell(299, 1));
  }

  // A cell holds 32,767 characters: a longer text keeps those and loses the rest.
  void textBeyondACellIsCut() {
    ExportSheet texts = Texts(2);
    // 5 times 8000 is 40000 characters, of which the last 7233 are lost.
    texts.system = QString(u"ΑΒΓΔΕ"_qs).repeated(8000);
    const QString out = dir_.filePath(QStringLiteral("cut.xls"));
    QVERIFY(WriteXlsExport(kTemplate, out, texts).Ok());
    const Sheet s = ReadBack(out);
    QCOMPARE(s.Text(2, 5), texts.system.left(32767));
    // The text after the cut one has to be intact, which shows that the stored length matches the
    // characters written.
    QCOMPARE(s.Text(3, 5), texts.point);
    QCOMPARE(Convert(out, dir_.path()).value(1).value(4), texts.system.left(32767));
  }

  // Limits without a text give empty cells. The period in the row above is checked as well,
  // because a file that could not be read would also give empty texts.
  void emptyLimits() {
    const QString out = dir_.filePath(QStringLiteral("empty.xls"));
    ExportSheet texts = Texts(2);
    texts.maxBound.clear();
    texts.minBound.clear();
    QVERIFY(WriteXlsExport(kTemplate, out, texts).Ok());
    const Sheet s = ReadBack(out);
    QCOMPARE(s.Text(5, 5), QString());
    QCOMPARE(s.Text(6, 5), QString());
    QCOMPARE(s.Text(4, 5), texts.period);
  }

  // One record more than the format holds is refused before any file appears, and the message
  // names both the limit and CSV as the other choice.
  void tooManyRowsWritesNothing() {
    const QString out = dir_.filePath(QStringLiteral("too-many.xls"));
    const ExportResult result = WriteXlsExport(kTemplate, out, Texts(kXlsMaxDataRows + 1));
    QCOMPARE(result.failure, ExportFailure::TooManyRows);
    QVERIFY(!QFile::exists(out));
    const QString message = ExportFailureMessage(result, out, kTemplate, kXlsMaxDataRows + 1);
    QVERIFY(message.contains(u"65535"_qs));
    QVERIFY(message.contains(RecordsTexts::kCsvFilter.toString()));
  }

  // The message has to name the template that was looked for, in the platform's own path form, and
  // not the output file.
  void missingTemplate() {
    const QString missing = dir_.filePath(QStringLiteral("nowhere/TEMPLATEv2.xls"));
    const QString out = dir_.filePath(QStringLiteral("missing.xls"));
    const ExportResult result = WriteXlsExport(missing, out, Texts(1));
    QCOMPARE(result.failure, ExportFailure::TemplateMissing);
    QVERIFY(!QFile::exists(out));
    QVERIFY(
        ExportFailureMessage(result, out, missing, 1).contains(QDir::toNativeSeparators(missing)));
  }

  // The reason is the program's own, never the words of the library that reads the file.
  void templateThatIsNoWorkbook_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");
    using namespace RecordsTexts;
    // Each case passes the checks of the one before and fails at the next: not a compound file, a
    // compound file without a "Workbook" stream, then a stream of another version.
    QTest::newRow("text") << QByteArray("ΗΜΕΡΟΜΗΝΙΑ;ΕΝΔΕΙΞΗ\r\n") << kNotCompoundFile.toString();
    QTest::newRow("empty") << QByteArray() << kNotCompoundFile.toString();
    QTest::newRow("no workbook stream")
        << NewOleFile({{u"Book"_qs, "b"}}).bytes << kNoWorkbookStream.toString();
    // The start and end records are all the stream needs, as the version in the first one is
    // already refused.
    QByteArray biff5;
    Biff8::AppendRecord(biff5, Biff8::kBof, QByteArray::fromHex("00050500"));
    Biff8::AppendRecord(biff5, Biff8::kEof, {});
    QTest::newRow("an older version")
        << NewOleFile({{u"Workbook"_qs, biff5}}).bytes << kNotBiff8.toString();
  }
  void templateThatIsNoWorkbook() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    const QString bad = dir_.filePath(QStringLiteral("bad-template.xls"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
    // The file has to be closed before the export, because the written bytes may still be in the
    // buffer and the export opens the file by its path.
    f.close();
    const QString out = dir_.filePath(QStringLiteral("from-bad.xls"));
    const ExportResult result = WriteXlsExport(bad, out, Texts(1));
    QCOMPARE(result.failure, ExportFailure::TemplateNotWorkbook);
    QCOMPARE(result.detail, reason);
    // The whole message is compared, so extra words around the reason would fail here.
    QCOMPARE(
        ExportFailureMessage(result, out, bad, 1),
        RecordsTexts::kTemplateNotWorkbook.toString().arg(QDir::toNativeSeparators(bad), reason));
    QVERIFY(!QFile::exists(out));
  }

  // A save that fails is told, and leaves neither the file nor a part of it.
  void failedSave() {
    // The folder is never created, neither here nor by the export, which the last check confirms
    // for both formats.
    const QString folder = dir_.filePath(QStringLiteral("no-such-folder"));
    const QString out = folder + QStringLiteral("/out.xls");
    ExportResult result = WriteXlsExport(kTemplate, out, Texts(3));
    QCOMPARE(result.failure, ExportFailure::SaveFailed);
    QVERIFY(!result.detail.isEmpty());
    QVERIFY(
        ExportFailureMessage(result, out, kTemplate, 3).contains(QDir::toNativeSeparators(out)));
    result = WriteCsvExport(folder + QStringLiteral("/out.csv"), Texts(3));
    QCOMPARE(result.failure, ExportFailure::SaveFailed);
    QVERIFY(!QDir(folder).exists());
  }

  // An existing file is replaced only by a whole new one.
  void replacesExistingFile() {
    // The first export fills rows 2 to 6 and the second only rows 2 and 3. An empty row 4
    // therefore shows that nothing of the longer file remains.
    const QString out = dir_.filePath(QStringLiteral("again.xls"));
    QVERIFY(WriteXlsExport(kTemplate, out, Texts(5)).Ok());
    QVERIFY(WriteXlsExport(kTemplate, out, Texts(2)).Ok());
    const Sheet s = ReadBack(out);
    QCOMPARE(s.Text(3, 1), Texts(2).cell(1, 0));
    QCOMPARE(s.Text(4, 1), QString());
    // The pattern also matches a temporary file whose name begins with that of the output, so one
    // left behind would make the count 2.
    QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("again.xls*")}, QDir::Files).size(), 1);
  }

  // An export onto a disk that takes no more is told with the file and the reason; an earlier
  // file of that name stays whole and no part of the new one is left.
  void fullDisk_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<FullDisk::Kind>("disk");
    for (const char* format : {"xls", "csv"}) {
      QTest::addRow("%s, file size limit", format)
          << QString::fromLatin1(format) << FullDisk::Kind::SizeLimit;
      QTest::addRow("%s, full tmpfs", format)
          << QString::fromLatin1(format) << FullDisk::Kind::Tmpfs;
    }
  }
  void fullDisk() {
    QFETCH(QString, format);
    QFETCH(FullDisk::Kind, disk);
    const FullDisk full(disk);
    SKIP_UNLESS_READY(full);
    const int error = full.Error();
    const QString name = QStringLiteral("records output.") + format;
    const QString out = full.FilePath(name);
    const QByteArray old = "the earlier export";
    // The earlier file is written while the disk still has room, before the filling starts.
    QVERIFY(WriteContents(out, old));
    ExportResult result;
    {
      // Held for the export alone: the block ends it before the files are read back and compared.
      const auto filling = full.Filling();
      result = format == u"csv" ? WriteCsvExport(out, Texts(2000))
                                : WriteXlsExport(kTemplate, out, Texts(2000));
    }
    QCOMPARE(result.failure, ExportFailure::SaveFailed);
    QCOMPARE(result.detail, FileErrorText(error));
    const QString message = ExportFailureMessage(result, out, kTemplate, 2000);
    QVERIFY2(message.contains(QDir::toNativeSeparators(out)), qPrintable(message));
    QVERIFY2(message.contains(FileErrorText(error)), qPrintable(message));
    // An export that wrote directly into the existing file would already have destroyed these
    // bytes when the disk refused more.
    QCOMPARE(Contents(out), old);
    QCOMPARE(LeftOver(full.Path(), {name}), QStringList());
  }

  // A template that is no regular file is refused at once with the template's message: a FIFO
  // would block the export for good, a device would be read without end.
  void templateNotARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << u"fifo"_qs << FileTexts::kNotRegularFile.toString();
    QTest::newRow("link to /dev/zero") << u"zero"_qs << FileTexts::kNotRegularFile.toString();
    QTest::newRow("folder") << u"folder"_qs << FileErrorText(EISDIR);
    QTest::newRow("too large") << u"large"_qs << FileErrorText(EFBIG);
  }
  void templateNotARegularFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // A folder for each case, so that the template can have the same name every time while being a
    // different kind of file.
    QTemporaryDir dir;
    const QString templ = dir.filePath(QStringLiteral("TEMPLATEv2.xls"));
    if (kind == u"fifo") QCOMPARE(::mkfifo(QFile::encodeName(templ).constData(), 0600), 0);
    // A link to a device, so the check has to look at what the link leads to and not at the link
    // itself.
    if (kind == u"zero") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), templ));
    if (kind == u"folder") QVERIFY(QDir().mkdir(templ));
    if (kind == u"large") {
      // Sparse: the size is what counts, not the blocks.
      QFile large(templ);
      QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(qint64(64) << 20));
    }
    const QString out = dir.filePath(QStringLiteral("out.xls"));
    const ExportResult result = WriteXlsExport(templ, out, Texts(1));
    // The failure is the same as for a template that does not exist, and only the detail tells the
    // cases apart.
    QCOMPARE(result.failure, ExportFailure::TemplateMissing);
    QCOMPARE(result.detail, reason);
    QVERIFY(ExportFailureMessage(result, out, templ, 1).contains(QDir::toNativeSeparators(templ)));
    QVERIFY(!QFile::exists(out));
  }

  // The information, an empty line, the header, then each row with its reading's number and unit
  // apart; texts with the separator or quotes come back whole.
  void csvReadBack() {
    const QString out = dir_.filePath(QStringLiteral("records.csv"));
    ExportSheet texts = Texts(1000);
    // The separator and the quotes are both in one field, so it has to be quoted and its quotes
    // doubled to come back whole.
    texts.system = u"ΑΠΟΘΗΚΗ; \"ΒΟΡΡΑΣ\" [2] (SX-2)"_qs;
    texts.minBound.clear();
    // Has to follow the same formula as the cell texts: row 0 gives "-20,0" and "°C" beside the
    // cell "-20,0 °C". Digital rows give empty fields.
    texts.reading = [](qsizetype r) {
      return r % 3 == 2
                 ? ReadingFields{}
                 : ReadingFields{QStringLiteral("%1,%2").arg(-20 - r % 7).arg(r % 10), u"°C"_qs};
    };
    QVERIFY(WriteCsvExport(out, texts).Ok());
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the Greek
    // texts.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Five lines of information, the empty line, the header and 1000 records: 1007 line ends, so
    // the last record has one too.
    QCOMPARE(bytes.count("\r\n"), 5 + 1 + 1 + 1000);
    const QList<QStringList> lines = csv_reading::ReadWithPython(out);
    QCOMPARE(lines.size(), 5 + 1 + 1 + 1000);
    QCOMPARE(lines[0], (QStringList{RecordsTexts::kSystemLabel.toString(), texts.system}));
    QCOMPARE(lines[1], (QStringList{RecordsTexts::kPointLabel.toString(), texts.point}));
    QCOMPARE(lines[2], (QStringList{RecordsTexts::kPeriodLabel.toString(), texts.period}));
    QCOMPARE(lines[3], (QStringList{RecordsTexts::kMaxLimitLabel.toString(), texts.maxBound}));
    // A limit without a text keeps its line and label, so the lines below it stay where they are.
    QCOMPARE(lines[4], (QStringList{RecordsTexts::kMinLimitLabel.toString(), QString()}));
    QCOMPARE(lines[5], QStringList());
    QCOMPARE(lines[6], (QStringList{u"ΗΜΕΡΟΜΗΝΙΑ"_qs, u"ΕΝΔΕΙΞΗ"_qs, u"ΤΙΜΗ"_qs, u"ΜΟΝΑΔΑ"_qs}));
    for (int r : {0, 1, 2, 999}) {
      const ReadingFields reading = texts.reading(r);
      QCOMPARE(lines[7 + r],
               (QStringList{texts.cell(r, 0), texts.cell(r, 1), reading.number, reading.unit}));
    }
    // The number is the reading's own, without its unit; a digital reading has none.
    QCOMPARE(lines[7][1], lines[7][2] + u" °C"_qs);
    QCOMPARE(lines[9][1], u"ΚΛΕΙΣΤΗ"_qs);
    QCOMPARE(lines[9][2], QString());
  }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecordsExport)
#include "tst_records_export.moc"
