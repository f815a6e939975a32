// The records report of 65,535 selected records (the most a selection of one month can hold as the
// export counts them) laid out and written into a PDF file, from the grid's cell texts to the
// closed file. Prints the median and the worst of the runs and the pages.
//   bench_records_report [--runs N]
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/Moment.h"
#include "data/Units.h"
#include "print/ReportRun.h"
#include "records/RecordCells.h"
#include "records/RecordsReport.h"

namespace {

constexpr int kRecords = 65535;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  int runs = 5;
  for (int i = 1; i + 1 < argc; ++i)
    if (qstrcmp(argv[i], "--runs") == 0) runs = std::max(1, atoi(argv[i + 1]));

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
