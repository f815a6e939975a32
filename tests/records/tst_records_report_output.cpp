#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "RecordsReportFixture.h"
#include "print/ReportRun.h"
#include "records/RecordsReport.h"
#include "support/GoldenText.h"
#include "support/KeptOutput.h"
#include "support/PdfReading.h"

// The records report through the printer backend into PDF files, compared with golden texts:
// `pdftotext -layout` of each case's PDF, in golden/records-CASE.txt. After a deliberate change
// of the report's layout, regenerate them with
//   SENTARIX_REGENERATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen
//     build/tests/records/tst_records_report_output goldenTexts   (one command line)
// and read the difference before committing it. SENTARIX_KEEP_PDF=DIR keeps the PDFs.

using namespace Qt::StringLiterals;
using namespace records_report_fixture;

namespace {

// How many records a column holds on the printer's own measure: the moments of column 0 of a
// full first page.
int PerColumn() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const RecordsReportSource source = Source(1, 400);
  const auto jobs = LayOutReport(printer, kRecordsReportOrientation,
                                 [&](PageModel& page) { PrintRecordsReport(page, source); });
  int count = 0;
  for (const PageItem& item : jobs.at(0).pages.at(0).items)
    if (item.kind == PageItem::Kind::Text && qAbs(item.x1 - 12) < 1e-6) ++count;
  return count;
}

RecordsReportSource CaseSource(const QString& name) {
  if (name == u"one-record") return Source(1, 1);
  if (name == u"column-exact") return Source(1, PerColumn());
  if (name == u"records-120") return Source(1, 120);
  if (name == u"records-450") return Source(1, 450);
  if (name == u"bottom-up") return Source(40, 11);
  return Source(1, 30, LongPointText());
}

}  // namespace

class TestRecordsReportOutput : public QObject {
  Q_OBJECT
 private slots:
  void goldenTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");
    QTest::newRow("one-record") << u"one-record"_s << 1;
    QTest::newRow("column-exact") << u"column-exact"_s << 1;
    QTest::newRow("records-120") << u"records-120"_s << 1;
    // 450 records take two pages when four columns hold 225 or more, as on A4 in 8 pt.
    QTest::newRow("records-450") << u"records-450"_s << 2;
    QTest::newRow("bottom-up") << u"bottom-up"_s << 1;
    QTest::newRow("long-names") << u"long-names"_s << 1;
  }
  void goldenTexts() {
    QFETCH(QString, name);
    QFETCH(int, pages);
    if (name == u"records-450") QVERIFY(PerColumn() * 4 >= 225 && PerColumn() * 4 < 450);
    const RecordsReportSource source = CaseSource(name);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"records.pdf"_s);
    PrintReportToPdf(pdf, kRecordsReportOrientation, u"test"_s,
                     [&](PageModel& page) { PrintRecordsReport(page, source); });
    const QString text = PdfText(pdf);
    QVERIFY(!text.isEmpty());
    // The page count printed on every page is the number of pages in the file.
    QCOMPARE(PdfPages(pdf), pages);
    const QRegularExpression pageText(u"Σελίδα (\\d+)/(\\d+)"_s);
    int seen = 0;
    for (auto match = pageText.globalMatch(text); match.hasNext();) {
      const auto m = match.next();
      ++seen;
      QCOMPARE(m.captured(1).toInt(), seen);
      QCOMPARE(m.captured(2).toInt(), pages);
    }
    QCOMPARE(seen, pages);
    KeepPdf(pdf, u"records-"_s + name);

    const QString goldenPath = QStringLiteral(SENTARIX_GOLDEN_DIR "/records-%1.txt").arg(name);
    COMPARE_GOLDEN(text, goldenPath);
  }

  // A column filled exactly on the printer's measure keeps the next record for column 1.
  void columnFilledExactly() {
    const int perColumn = PerColumn();
    QVERIFY(perColumn > 50 && perColumn < 90);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const RecordsReportSource source = Source(1, perColumn + 1);
    const auto jobs = LayOutReport(printer, kRecordsReportOrientation,
                                   [&](PageModel& page) { PrintRecordsReport(page, source); });
    const PageItem* last = nullptr;
    const PageItem* next = nullptr;
    for (const PageItem& item : jobs.at(0).pages.at(0).items) {
      if (item.text == MomentCell(perColumn)) last = &item;
      if (item.text == MomentCell(perColumn + 1)) next = &item;
    }
    QVERIFY(last && next);
    QVERIFY(qAbs(last->x1 - 12) < 1e-6);
    QVERIFY(next->x1 > 12);
  }
};

QTEST_MAIN(TestRecordsReportOutput)
#include "tst_records_report_output.moc"
