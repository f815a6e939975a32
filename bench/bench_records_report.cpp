// The records report of 65,535 selected records (the most a selection of one month can hold as the
// export counts them) laid out and written into a PDF file, from the grid's cell texts to the
// closed file. Prints the median and the worst of the runs and the pages.
//   bench_records_report [--runs N] [--db FILE --out DIR]
// With a database (the demo's) it also prints, from the records window as the operator sees it,
// the records report of the first system's first point and the graph picture and marked points of
// the same records into DIR.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/ConnectionSettings.h"
#include "data/Moment.h"
#include "data/SharedConnection.h"
#include "data/Units.h"
#include "graph/GraphBuild.h"
#include "graph/GraphFrm.h"
#include "graph/GraphReport.h"
#include "graph/GraphState.h"
#include "graph/MarkedPointsReport.h"
#include "print/ReportRun.h"
#include "records/RecordCells.h"
#include "records/RecordsModel.h"
#include "records/RecordsReport.h"
#include "records/Recordsfrm.h"

namespace {

constexpr int kRecords = 65535;

// The demo's reports, from the records window's choices.
void PrintDemo(const QString& file, const QString& outDir) {
  SharedConnection::OpenForm(SqliteForm(file), QString());
  RecordsState records;
  GraphState graph;
  SystemSerials serials;
  Recordsfrm window(serials, records);
  window.show();
  window.FillSystemSelector(-1, SystemsOffered::Each);
  // The first system and point whose current month or year holds records.
  for (int s = 0; s < window.SystemSelect()->count() && window.Model()->rowCount() == 0; ++s) {
    window.SystemSelect()->setCurrentIndex(s);
    if (window.Model()->rowCount() == 0) window.MonthSelect()->setCurrentIndex(12);
  }
  const int rows = window.Model()->rowCount();
  std::printf("demo: %s, %s, %s/%s: %d records\n", qPrintable(window.SystemText()),
              qPrintable(window.PointText()), qPrintable(window.MonthSelect()->currentText()),
              qPrintable(window.YearSelect()->currentText()), rows);
  if (rows == 0) return;
  QDir().mkpath(outDir);
  RecordsReportSource source;
  source.systemText = window.SystemText();
  source.pointText = window.PointText();
  source.monthText = window.MonthSelect()->currentText();
  source.yearText = window.YearSelect()->currentText();
  source.currentRow = std::min(rows, 700);
  source.selectionEndRow = 1;
  source.cellText = [&window](int row, int column) {
    return window.Model()->CellText(row - 1, column);
  };
  PrintReportToPdf(QDir(outDir).filePath(QStringLiteral("demo-records.pdf")),
                   kRecordsReportOrientation, QStringLiteral("demo"),
                   [&](PageModel& page) { PrintRecordsReport(page, source); });

  const int last = std::min(rows, 700);
  const GraphCheck check = CheckGraphSelection(records.recordRows, 1, last);
  if (const auto* plan = std::get_if<GraphPlan>(&check)) {
    StartGraphView(graph.view, *plan);
    GraphFrm frm(records, graph);
    frm.setWindowTitle(GraphCaption(source.systemText, source.pointText));
    frm.SetReportTexts(source.systemText, source.pointText);
    for (int k = 0; k < 40; ++k)
      graph.markerList.push_back(records.recordRows[std::size_t(k * last / 40)]);
    frm.Redraw();
    frm.show();
    const GraphPrintout printout = frm.Printout();
    PrintReportToPdf(QDir(outDir).filePath(QStringLiteral("demo-graph.pdf")),
                     kGraphPictureOrientation, QStringLiteral("demo"),
                     [&](PageModel& page) { PrintGraphReport(page, printout); });
    PrintReportToPdf(QDir(outDir).filePath(QStringLiteral("demo-marked.pdf")),
                     kMarkedPointsOrientation, QStringLiteral("demo"), [&](PageModel& page) {
                       PrintMarkedPointsReport(page, source.systemText, source.pointText,
                                               graph.markerList);
                     });
  }
  SharedConnection::Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int runs = 5;
  QString demo;
  QString out;
  for (int i = 1; i + 1 < argc; ++i) {
    if (qstrcmp(argv[i], "--runs") == 0) runs = std::max(1, atoi(argv[i + 1]));
    if (qstrcmp(argv[i], "--db") == 0) demo = QString::fromLocal8Bit(argv[i + 1]);
    if (qstrcmp(argv[i], "--out") == 0) out = QString::fromLocal8Bit(argv[i + 1]);
  }
  if (!demo.isEmpty() && !out.isEmpty()) PrintDemo(demo, out);

  // The grid's rows, newest first, their texts made when asked as the grid model makes them.
  std::vector<RecordSample> rows(kRecords);
  const Moment newest = MakeMoment(2026, 5, 31, 23, 59);
  for (int i = 0; i < kRecords; ++i)
    rows[std::size_t(i)] = {float(-18.0 + (i % 37) / 10.0), newest.addSecs(-60LL * i), 0};
  RecordsReportSource source;
  source.systemText = QStringLiteral("ΑΠΟΘΗΚΗ [4] (SX-1)");
  source.pointText = QStringLiteral("[1] ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ");
  source.monthText = QStringLiteral("ΟΛΟΙ");
  source.yearText = QStringLiteral("2026");
  source.currentRow = 1;
  source.selectionEndRow = kRecords;
  source.cellText = [&rows](int row, int column) {
    const RecordSample& sample = rows[std::size_t(row - 1)];
    return column == 0 ? RecordDateText(sample.moment) : RecordReadingText(sample);
  };

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("records.pdf"));
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    PrintReportToPdf(pdf, kRecordsReportOrientation, QStringLiteral("bench"),
                     [&](PageModel& page) { PrintRecordsReport(page, source); });
    ms.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  // The layout alone, on the same printer's measure, without drawing the pages.
  std::vector<double> layout;
  std::size_t pages = 0;
  for (int run = 0; run < runs; ++run) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QElapsedTimer timer;
    timer.start();
    const auto jobs = LayOutReport(printer, kRecordsReportOrientation,
                                   [&](PageModel& page) { PrintRecordsReport(page, source); });
    layout.push_back(double(timer.nsecsElapsed()) / 1e6);
    pages = jobs.at(0).pages.size();
  }
  std::sort(layout.begin(), layout.end());
  std::printf(
      "records report, layout alone (%zu pages)                       median %8.1f ms  "
      "worst %8.1f ms\n",
      pages, layout[layout.size() / 2], layout.back());
  std::sort(ms.begin(), ms.end());
  std::printf(
      "records report, %d records to PDF (%lld bytes)          median %8.1f ms  worst "
      "%8.1f ms  (limit 5000 ms, %zu runs)\n",
      kRecords, static_cast<long long>(QFileInfo(pdf).size()), ms[ms.size() / 2], ms.back(),
      ms.size());
  return 0;
}
