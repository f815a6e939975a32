#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "GraphFixtures.h"
#include "app/ShellTexts.h"
#include "graph/GraphBuild.h"
#include "graph/GraphFrm.h"
#include "graph/GraphState.h"
#include "graph/MarkedPointsReport.h"
#include "print/PrinterDevice.h"
#include "print/PrinterSelection.h"
#include "print/ReportRun.h"
#include "support/GoldenText.h"
#include "support/KeptOutput.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/PdfReading.h"

// The graph window's "Εκτύπωση": the graph picture and the marked points through the printer
// dialog into PDF files. The marked points' texts are compared with golden texts,
// golden/marked-CASE.txt (`pdftotext -layout`); after a deliberate change of the layout,
// regenerate them with SENTARIX_REGENERATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen
// build/tests/graph/tst_graph_report_output and read the difference before committing it.
// SENTARIX_KEEP_PDF=DIR keeps the PDFs.

using namespace Qt::StringLiterals;

namespace {

const Moment kT0 = MakeMoment(2024, 3, 1, 10, 0);

struct OpenGraph {
  RecordsState records = RecordsOf(MinuteRecords(
                                       kT0, 121, [](int i) { return -20.0f + (i % 20) * 0.5f; }, 0),
                                   u"-15,0"_s, u"-25,0"_s);
  GraphState graph;
  std::unique_ptr<GraphFrm> window;

  explicit OpenGraph(QWidget* owner = nullptr) {
    const int count = static_cast<int>(records.recordRows.size());
    StartGraphView(graph.view,
                   std::get<GraphPlan>(CheckGraphSelection(records.recordRows, 1, count)));
    window = std::make_unique<GraphFrm>(records, graph, owner);
    window->Redraw();
    window->setWindowTitle(GraphCaption(u"ΑΠΟΘΗΚΗ [4] (SX-1)"_s, u"[1] ΨΥΓΕΙΟ"_s));
    window->SetReportTexts(u"ΑΠΟΘΗΚΗ [4] (SX-1)"_s, u"[1] ΨΥΓΕΙΟ"_s);
    window->show();
  }
  void Mark(int count) {
    for (int k = 1; k <= count; ++k) graph.markerList.push_back(records.recordRows[std::size_t(k)]);
  }
  // "Εκτύπωση" with the option chosen, the printer dialog accepted.
  bool Print(bool picture) {
    window->findChild<QRadioButton*>(picture ? u"Option1"_s : u"Option2"_s)->setChecked(true);
    ModalScript script({[](QWidget* modal) {
      QVERIFY(qobject_cast<QPrintDialog*>(modal));
      qobject_cast<QDialog*>(modal)->accept();
    }});
    window->findChild<QPushButton*>(u"Command1"_s)->click();
    return script.AllPlayed() && script.unexpected == 0;
  }
};

QString PdfInfo(const QString& path) {
  QProcess info;
  info.start(u"pdfinfo"_s, {path});
  info.waitForFinished(30000);
  return QString::fromUtf8(info.readAllStandardOutput());
}

bool IsRed(QRgb p) {
  return qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110;
}
bool IsBlue(QRgb p) {
  return qBlue(p) > 160 && qRed(p) < 110 && qGreen(p) < 110;
}
bool IsDark(QRgb p) {
  return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

// The rows of `image` holding at least one pixel that `test` accepts.
std::vector<int> RowsWith(const QImage& image, bool (*test)(QRgb)) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test(image.pixel(x, y))) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// Marker entries that fill column 0 of the printer's page exactly.
int MarkersPerColumn() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  std::vector<RecordSample> markers{RecordSample{}};
  for (int k = 1; k <= 120; ++k) markers.push_back({1.5f, kT0.addSecs(60LL * k), 0});
  const auto jobs = LayOutReport(printer, kMarkedPointsOrientation, [&](PageModel& page) {
    PrintMarkedPointsReport(page, u"Α"_s, u"Β"_s, markers);
  });
  int count = 0;
  for (const PageItem& item : jobs.at(0).pages.at(0).items)
    if (item.text.startsWith(u"Χρόνος") && qAbs(item.x1 - 12) < 1e-6) ++count;
  return count;
}

}  // namespace

class TestGraphReportOutput : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
  void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }
  void init() {
    pdf_ = dir_.filePath(u"graph.pdf"_s);
    QFile::remove(pdf_);
    QPrinter& printer = ReportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf_);
  }

  // The picture: one landscape page, no text; the legend keeps the limit captions' colours.
  void graphPictureKeepsTheLimitColours() {
    OpenGraph g;
    QVERIFY(g.Print(true));
    const QString info = PdfInfo(pdf_);
    QVERIFY2(info.contains(u"Pages:           1"_s), qPrintable(info));
    QVERIFY2(info.contains(u"842 x 595 pts (A4)"_s), qPrintable(info));
    QVERIFY(PdfText(pdf_).trimmed().isEmpty());
    Keep(u"graph-picture"_s);

    const GraphPrintout printout = g.window->Printout();
    const auto* legend = dynamic_cast<const ImagePicture*>(printout.details.picture.get());
    QVERIFY(legend);
    const QImage image = legend->Image().convertToFormat(QImage::Format_RGB32);
    // The window's surface keeps the legend as its picture.
    QCOMPARE(g.window->PrintedGraphDetails()->Image().size(), image.size());
    const std::vector<int> red = RowsWith(image, IsRed);
    const std::vector<int> blue = RowsWith(image, IsBlue);
    const std::vector<int> dark = RowsWith(image, IsDark);
    QVERIFY(!red.empty() && !blue.empty() && !dark.empty());
    // Caption and unit line in black, above the upper-limit line in red, above the lower-limit
    // line in blue.
    QVERIFY(dark.front() < red.front());
    QVERIFY(red.back() < blue.front());
    // The label colours are the window's.
    const QLabel* max = g.window->findChild<QLabel*>(u"Label1_0"_s);
    QCOMPARE(max->palette().color(max->foregroundRole()), QColor(255, 0, 0));
    const QLabel* min = g.window->findChild<QLabel*>(u"Label1_1"_s);
    QCOMPARE(min->palette().color(min->foregroundRole()), QColor(0, 0, 255));
    // The four surfaces, in their window places, fill the page's width.
    QCOMPARE(printout.unit.geometry.topLeft(), QPointF(0, 8));
    QCOMPARE(printout.details.geometry.top(),
             printout.time.geometry.top() + printout.time.geometry.height());
  }

  // The graph's own dialog has no status bar: the PDF's path is told in the window beneath it.
  void printIntoAFileIsToldBeneath() {
    QMainWindow owner;
    owner.show();
    OpenGraph g(&owner);
    QVERIFY(g.Print(true));
    QVERIFY(QFile::exists(pdf_));
    QCOMPARE(owner.statusBar()->currentMessage(), ShellTexts::kFileWrittenNote.arg(pdf_));
  }

  void noMarkedPointsIsTold() {
    OpenGraph g;
    MessageLog log;
    g.window->findChild<QRadioButton*>(u"Option2"_s)->setChecked(true);
    ModalScript script({});
    g.window->findChild<QPushButton*>(u"Command1"_s)->click();
    QCOMPARE(script.unexpected, 0);  // no printer dialog
    QCOMPARE(log.requests.size(), std::size_t(1));
    QCOMPARE(log.requests[0].text, u"Δέν υπάρχουν μαρκαρισμένα σημεία !"_s);
    QCOMPARE(log.requests[0].icon, QMessageBox::Information);
    QCOMPARE(log.requests[0].title, u"SENTARIX Zozodov plus RV"_s);
    QVERIFY(!QFile::exists(pdf_));
  }

  void markedPoints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("markers");
    QTest::addColumn<int>("pages");
    const int perColumn = MarkersPerColumn();
    QTest::newRow("three") << u"three"_s << 3 << 1;
    QTest::newRow("column-0-exact") << u"column-0-exact"_s << perColumn << 1;
    QTest::newRow("one-past-column-0") << u"one-past-column-0"_s << perColumn + 1 << 1;
    QTest::newRow("two-pages") << u"two-pages"_s << 2 * perColumn + 1 << 2;
  }
  void markedPoints() {
    QFETCH(QString, name);
    QFETCH(int, markers);
    QFETCH(int, pages);
    OpenGraph g;
    g.Mark(markers);
    QVERIFY(g.Print(false));
    const QString info = PdfInfo(pdf_);
    QVERIFY2(info.contains(u"Pages:           %1"_s.arg(pages)), qPrintable(info));
    const QString text = PdfText(pdf_);
    for (int p = 1; p <= pages; ++p) QVERIFY(text.contains(u"Σελίδα %1/%2"_s.arg(p).arg(pages)));
    QVERIFY(text.contains(u"ΑΠΟΘΗΚΗ [4] (SX-1) | [1] ΨΥΓΕΙΟ"_s));
    Keep(u"marked-"_s + name);

    const QString goldenPath = QStringLiteral(SENTARIX_GOLDEN_DIR "/marked-%1.txt").arg(name);
    COMPARE_GOLDEN(text, goldenPath);
  }

 private:
  void Keep(const QString& name) { KeepPdf(pdf_, name); }
  QTemporaryDir dir_;
  QString pdf_;
};

QTEST_MAIN(TestGraphReportOutput)
#include "tst_graph_report_output.moc"
