#include "records/RecordsReport.h"

#include <QHash>
#include <algorithm>

#include "app/AppTexts.h"
#include "print/PrintPrimitives.h"
#include "records/RecordsTexts.h"

namespace records_report {
namespace {

constexpr int kBarLeft = 10;
constexpr int kTitleTop = 10;
constexpr double kMargin = 10;
constexpr double kFrameTop = 34;
// The first record line lies this far below the frame's top.
constexpr double kFirstLineBelowFrame = 1;
constexpr int kColumns = 4;
// Column texts: the moment this far right of its column's left edge, the reading ending this far
// left of the column's right edge.
constexpr double kMomentIndent = 2;
constexpr double kReadingIndent = 2;
constexpr double kPageTextTop = 10.5;
constexpr double kPageTextRight = 20;

QString PageText(int page, int count) {
  return RecordsTexts::kReportPageText.toString() + QString::number(page) + u'/' +
         QString::number(count);
}

void PrintPageText(PageModel& page, int number, int count) {
  const QString text = PageText(number, count);
  page.SetPosition(page.PrintableWidth() - kPageTextRight - page.TextWidth(text), kPageTextTop);
  page.Print(text);
}

}  // namespace
}  // namespace records_report

QString RecordsReportHeader(const RecordsReportSource& source) {
  QString header;
  header += RecordsTexts::kReportHeaderStart;
  header += RecordsTexts::kReportHeaderSystem;
  header += source.systemText;
  header += RecordsTexts::kReportHeaderPoint;
  header += source.pointText;
  header += RecordsTexts::kReportHeaderPeriod;
  header += source.monthText;
  header += u'/';
  header += source.yearText;
  return header;
}

RecordsReportLayout LayOutRecordsReport(const PageMeasure& measure, double printableHeight,
                                        double headerBottom, int count) {
  using namespace records_report;
  RecordsReportLayout layout;
  const double lineHeight = measure.TextHeight(u"A");
  // The frame stays at its height while the header ends above it; only a header that runs into
  // it pushes it down, to where the line break after the header leaves the pen.
  layout.frameTop = headerBottom > kFrameTop ? headerBottom + lineHeight : kFrameTop;
  layout.firstLine = layout.frameTop + kFirstLineBelowFrame;
  // A column is full when the next record would not fit above the frame's bottom, checked after
  // each record as the printing does: at least one record goes into every column.
  const double bottom = printableHeight - kMargin;
  int perColumn = 0;
  double y = layout.firstLine;
  do {
    y += lineHeight;
    ++perColumn;
  } while (lineHeight > 0 && !(bottom < y + lineHeight));
  if (lineHeight <= 0) perColumn = std::max(count, 1);
  layout.perColumn = perColumn;
  const qint64 perPage = qint64(perColumn) * kColumns;
  layout.pageCount = static_cast<int>(std::max<qint64>(1, (count + perPage - 1) / perPage));
  return layout;
}

void PrintRecordsReport(PageModel& page, const RecordsReportSource& source) {
  using namespace records_report;
  PrepareReport(page, kRecordsReportOrientation);
  const int first = std::min(source.currentRow, source.selectionEndRow);
  const int last = std::max(source.currentRow, source.selectionEndRow);
  if (first < 1) {
    page.EndDocument();
    return;
  }
  const double width = page.PrintableWidth();
  const double height = page.PrintableHeight();
  const double quarter = (width - 2 * kMargin) / kColumns;
  QString header = RecordsReportHeader(source);
  WrapText(page, header, width - 2 * kMargin);
  const QString title = AppTitle() + RecordsTexts::kReportTitle.toString();
  const int count = last - first + 1;
  const double lineHeight = page.TextHeight(u"A");

  QHash<QString, double> readingWidths;
  RecordsReportLayout layout;
  int finishedPages = 0;
  bool pageOpen = false;
  int column = 0;
  double y = 0;
  for (int row = first; row <= last; ++row) {
    if (!pageOpen) {
      pageOpen = true;
      if (finishedPages > 0) {
        page.NewPage();
        page.SetOrientation(kRecordsReportOrientation);
      }
      PrintTitleBar(page, kBarLeft, kTitleTop, title);
      PrintLines(page, header, kMargin);
      const double headerBottom = page.Y();
      page.Print(kPrintLineBreak);
      // Every page carries the same header, so the first one tells the layout of all of them.
      if (finishedPages == 0) layout = LayOutRecordsReport(page, height, headerBottom, count);
      page.DrawRectangle(kMargin, layout.frameTop, width - kMargin, height - kMargin);
      for (int k = 1; k < kColumns; ++k)
        page.DrawLine(quarter * k + kMargin, layout.frameTop, quarter * k + kMargin,
                      height - kMargin);
      column = 0;
      y = layout.firstLine;
    }

    page.SetPosition(quarter * column + kMargin + kMomentIndent, y);
    page.Print(source.cellText(row, 0));
    const QString reading = source.cellText(row, 1);
    page.SetPosition(quarter * (column + 1) + kMargin - kReadingIndent - page.TextWidth(reading),
                     y);
    page.Print(reading);
    // One line down, as the layout counts it, whatever the cell holds.
    y += lineHeight;

    if (height - kMargin < y + lineHeight) {
      if (column == kColumns - 1) {
        PrintPageText(page, finishedPages + 1, layout.pageCount);
        ++finishedPages;
        pageOpen = false;
      } else {
        ++column;
        y = layout.firstLine;
      }
    }
  }
  if (pageOpen) PrintPageText(page, finishedPages + 1, layout.pageCount);
  page.EndDocument();
}
