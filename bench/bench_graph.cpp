// The graph of a year of one-minute records (525,600 points): the render of the display list and
// its painting into a 1600 x 900 image, the cursor read-out, and the opening of the graph window
// from the selection's check to the painted window, and the graph picture printed into a PDF file.
// Prints the median and the worst of each.
//   bench_graph [--runs N]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "graph/GraphBuild.h"
#include "graph/GraphFrm.h"
#include "graph/GraphInteraction.h"
#include "graph/GraphPainting.h"
#include "graph/GraphRender.h"
#include "graph/GraphReport.h"
#include "graph/GraphState.h"
#include "print/ReportRun.h"
#include "records/RecordsState.h"

namespace {

constexpr int kPoints = 525600;

std::vector<RecordSample> YearOfMinutes() {
  std::vector<RecordSample> rows(kPoints);
  const Moment oldest = MakeMoment(2025, 1, 1);
  for (int i = 0; i < kPoints; ++i) {
    const double v = 18.0 + std::sin(i * 2.0 * M_PI / 1440.0) * 6.0 +
                     std::sin(i * 2.0 * M_PI / kPoints) * 10.0 + ((qint64(i) * 7919) % 101) / 25.0 -
                     2.0;
    rows[static_cast<std::size_t>(kPoints - 1 - i)] = {static_cast<float>(v),
                                                       oldest.addSecs(qint64(i) * 60), 0};
  }
  return rows;
}

struct Figures {
  std::vector<double> ms;
  void Print(const char* what, double limit) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-58s median %8.3f ms  worst %8.3f ms  (limit %.0f ms, %zu runs)\n", what,
                ms[ms.size() / 2], ms.back(), limit, ms.size());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int runs = 15;
  for (int i = 1; i + 1 < argc; ++i)
    if (qstrcmp(argv[i], "--runs") == 0) runs = std::max(1, atoi(argv[i + 1]));

  RecordsState records;
  records.recordRows = YearOfMinutes();
  records.maxLimitText = QStringLiteral("30,0");
  records.minLimitText = QStringLiteral("5,0");
  GraphState graph;
  const GraphCheck check = CheckGraphSelection(records.recordRows, 1, kPoints);
  StartGraphView(graph.view, std::get<GraphPlan>(check));
  GraphSurfaces surfaces;
  surfaces.plot = QSize(1600, 900);
  surfaces.unit = QSize(64, 920);
  surfaces.time = QSize(1624, 150);

  Figures render, paint, paintPlot, total;
  std::size_t curvePoints = 0;
  // Run 0 warms the font and glyph caches and is not counted.
  for (int r = 0; r <= runs; ++r) {
    QElapsedTimer timer;
    timer.start();
    const GraphPicture picture = RenderGraph(graph.view, records.recordRows, records.minLimitText,
                                             records.maxLimitText, graph.markerList, surfaces);
    const double rendered = timer.nsecsElapsed() / 1e6;
    const QImage plot =
        PaintSurfaceImage(surfaces.plot, 1.0, picture.plot, &picture.curve, picture.curveColour);
    const double plotted = timer.nsecsElapsed() / 1e6;
    const QImage unit = PaintSurfaceImage(surfaces.unit, 1.0, picture.unit);
    const QImage time = PaintSurfaceImage(surfaces.time, 1.0, picture.time);
    const double all = timer.nsecsElapsed() / 1e6;
    curvePoints = picture.curve.size();
    if (r == 0) continue;
    render.ms.push_back(rendered);
    paint.ms.push_back(all - rendered);
    paintPlot.ms.push_back(plotted - rendered);
    total.ms.push_back(all);
  }
  std::printf("525,600 points into 1600 x 900: %zu curve points after the per-column reduction\n",
              curvePoints);
  render.Print("display list (RenderGraph)", 30);
  paintPlot.Print("  of which the plot's image", 30);
  paint.Print("painting the three images", 30);
  total.Print("render: display list and images", 30);

  Figures readOut;
  for (int r = 0; r < runs * 100; ++r) {
    const double x = (qint64(r) * 7919 % 100000) / 100000.0 * graph.view.viewSpan;
    QElapsedTimer timer;
    timer.start();
    const auto index = NearestRecord(records.recordRows, graph.view.firstIndex,
                                     graph.view.lastIndex, CursorMoment(graph.view.viewStart, x));
    const ReadOut texts = ReadOutOf(records.recordRows[static_cast<std::size_t>(*index)]);
    readOut.ms.push_back(timer.nsecsElapsed() / 1e6);
    if (texts.time.isEmpty()) return 1;
  }
  readOut.Print("cursor read-out (nearest record and its texts)", 1);

  Figures open;
  for (int r = 0; r < std::min(runs, 5); ++r) {
    QElapsedTimer timer;
    timer.start();
    const GraphCheck opened = CheckGraphSelection(records.recordRows, kPoints, 1);
    StartGraphView(graph.view, std::get<GraphPlan>(opened));
    GraphFrm window(records, graph);
    window.Redraw();
    window.show();
    // Painted: the window's first full paint, as the operator sees it.
    window.grab();
    QApplication::processEvents();
    open.ms.push_back(timer.nsecsElapsed() / 1e6);
  }
  open.Print("opening the graph window (checks to painted window)", 1000);

  // The graph picture of the whole year: the window's render, its legend and the landscape page
  // written into a PDF file, as "Εκτύπωση" with "Γράφημα" does after the printer dialog.
  Figures picture;
  {
    const GraphCheck opened = CheckGraphSelection(records.recordRows, kPoints, 1);
    StartGraphView(graph.view, std::get<GraphPlan>(opened));
    GraphFrm window(records, graph);
    window.show();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    for (int r = 0; r <= std::min(runs, 10); ++r) {
      QElapsedTimer timer;
      timer.start();
      window.Redraw();
      const GraphPrintout printout = window.Printout();
      PrintReportToPdf(pdf, kGraphPictureOrientation, QStringLiteral("bench"),
                       [&](PageModel& page) { PrintGraphReport(page, printout); });
      if (r > 0) picture.ms.push_back(timer.nsecsElapsed() / 1e6);
    }
  }
  picture.Print("graph picture to PDF (render, legend, page)", 1000);
  return 0;
}
