#include "events/EventsReport.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "app/AppTexts.h"
#include "events/EventsReportTexts.h"
#include "print/PrintPrimitives.h"

using namespace EventsReportTexts;

namespace {

// The layout, in millimetres on the drawing area.
constexpr double kTitleBarX = 10;
constexpr double kTitleBarY = 10;
constexpr double kParagraphX = 10;
constexpr double kPageTextY = 10.5;
constexpr double kFrameLeft = 10;
constexpr double kFrameTop = 34;
constexpr double kFrameMargin = 10;
constexpr double kColumnTop = 35;
constexpr double kTextInset = 2;

double ColumnWidth(double width) {
  return (width - 2 * kFrameMargin) / 2;
}
double ColumnTextX(double width, int column) {
  return ColumnWidth(width) * column + kFrameLeft + kTextInset;
}

// The measure the descriptions are wrapped with. The wrap only asks whether a text reaches the
// width; a text's width is estimated from its characters' advances and the kerning of each pair
// of neighbours (each measured once), and a text whose estimate lies clearly on one side of the
// width is answered with the estimate. Near the width, and for characters outside the Latin and
// Greek blocks, the text is measured whole, so every decision the wrap makes is the one the real
// measure gives. Measuring every beginning of a year's descriptions whole would take longer than
// the rest of the report.
class WrapMeasure : public PageMeasure {
 public:
  WrapMeasure(const PageMeasure& measure, double width) : measure_(measure), width_(width) {}
  double TextWidth(QStringView text) const override {
    double estimate = 0;
    char16_t previous = 0;
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      if (u >= kCachedChars || u == u'\r' || u == u'\n') return measure_.TextWidth(text);
      estimate += Advance(u);
      if (previous != 0) estimate += Kerning(previous, u);
      previous = u;
    }
    if (estimate < width_ - kSureMarginMm || estimate > width_ + kSureMarginMm) return estimate;
    return measure_.TextWidth(text);
  }
  double TextHeight(QStringView text) const override { return measure_.TextHeight(text); }

 private:
  static constexpr char16_t kCachedChars = 0x0400;  // Latin, Greek and the signs between
  static constexpr double kSureMarginMm = 1.0;

  double Advance(char16_t u) const {
    double& advance = advances_[u];
    if (advance < 0) advance = measure_.TextWidth(QStringView(&u, 1));
    return advance;
  }
  double Kerning(char16_t a, char16_t b) const {
    const quint32 key = (quint32(a) << 16) | b;
    const auto found = kerning_.constFind(key);
    if (found != kerning_.constEnd()) return *found;
    const char16_t pair[] = {a, b};
    const double k = measure_.TextWidth(QStringView(pair, 2)) - Advance(a) - Advance(b);
    kerning_.insert(key, k);
    return k;
  }

  const PageMeasure& measure_;
  double width_;
  mutable std::vector<double> advances_ = std::vector<double>(kCachedChars, -1.0);
  mutable QHash<quint32, double> kerning_;
};

// The block of one row: its date, its description wrapped to the column, and an empty line.
QString BlockText(const PageMeasure& measure, double width, const EventListRow& row) {
  QString description = row.description;
  WrapText(measure, description, ColumnWidth(width) - 2 * kTextInset);
  const QString lineBreak = kPrintLineBreak.toString();
  return row.dateText + lineBreak + description + lineBreak + lineBreak;
}

QString TypeText(EventTypeFilter type) {
  switch (type) {
    case EventTypeFilter::Alarms:
      return kAlarmTypeText.toString();
    case EventTypeFilter::Restorations:
      return kRestorationTypeText.toString();
    case EventTypeFilter::All:
      break;
  }
  return kAllTypesText.toString();
}

// The running placement: the page and column the next block goes into and its top.
class Placer {
 public:
  Placer(double height, EventsReportLayout& layout)
      : bottom_(height - kFrameMargin), out_(layout) {}

  // The column is full for text `h` high: to the right-hand column, or to a new page.
  void NextColumn() {
    if (started_ && column_ == 0) {
      column_ = 1;
    } else {
      page_ = started_ ? page_ + 1 : 0;
      started_ = true;
      column_ = 0;
    }
    y_ = kColumnTop;
  }
  bool Fits(double h) const { return started_ && !(bottom_ < y_ + h); }
  void Put(const QString& text, double advance) {
    out_.pieces.push_back({page_, column_, y_, text});
    y_ += advance;
  }
  double Room() const { return bottom_ - kColumnTop; }
  int Pages() const { return page_ + 1; }

 private:
  double bottom_;
  EventsReportLayout& out_;
  bool started_ = false;
  int page_ = 0;
  int column_ = 0;
  double y_ = kColumnTop;
};

void PrintPageHead(PageModel& page, const QString& paragraph, int number, int count) {
  if (number > 1) {
    page.NewPage();
    page.SetOrientation(kEventsReportOrientation);
  }
  PrintTitleBar(page, int(kTitleBarX), int(kTitleBarY), AppTitle() + kTitleText.toString());
  PrintLines(page, paragraph, kParagraphX);
  const double w = page.PrintableWidth();
  const double h = page.PrintableHeight();
  const QString pageText =
      kPageText.toString() + QString::number(number) + u'/' + QString::number(count);
  page.SetPosition(w - 2 * kFrameMargin - page.TextWidth(pageText), kPageTextY);
  page.Print(pageText);
  page.DrawRectangle(kFrameLeft, kFrameTop, w - kFrameMargin, h - kFrameMargin);
  const double separator = ColumnWidth(w) + kFrameLeft;
  page.DrawLine(separator, kFrameTop, separator, h - kFrameMargin);
}

}  // namespace

QString EventsChoicesParagraph(const EventsReportChoices& choices) {
  QString text = kInfoText.toString() + kSystemText.toString() + choices.systemText;
  if (choices.typeOptions == TypeOptions::Apply)
    text += kSourceAndTypeText.toString() + choices.sourceText + u'/' + TypeText(choices.type);
  else
    text += kSourceText.toString() + choices.sourceText;
  text += kPeriodText.toString() + choices.monthText + u'/' + choices.yearText;
  text += (choices.listed == ListedEvents::NewOnly ? kNewEventsText : kAllEventsText).toString();
  return text;
}

std::span<const EventListRow> RowsToPrint(const std::vector<EventListRow>& rows, int currentRow,
                                          int selectionEndRow) {
  if (currentRow < 0 || selectionEndRow < 0 || rows.empty()) return {};
  const size_t first = size_t(std::min(currentRow, selectionEndRow));
  const size_t last = std::min(size_t(std::max(currentRow, selectionEndRow)), rows.size() - 1);
  if (first > last) return {};
  return std::span<const EventListRow>(rows).subspan(first, last - first + 1);
}

namespace {

EventRowSource SourceOf(std::span<const EventListRow> rows) {
  return {rows.size(), [rows](std::size_t r) { return rows[r]; }};
}

}  // namespace

EventsReportLayout LayOutEventBlocks(const PageMeasure& measure, double width, double height,
                                     std::span<const EventListRow> rows) {
  return LayOutEventBlocks(measure, width, height, SourceOf(rows));
}

EventsReportLayout LayOutEventBlocks(const PageMeasure& measure, double width, double height,
                                     const EventRowSource& rows) {
  EventsReportLayout layout;
  Placer placer(height, layout);
  const WrapMeasure wrapMeasure(measure, ColumnWidth(width) - 2 * kTextInset);
  for (std::size_t r = 0; r < rows.count; ++r) {
    const QString block = BlockText(wrapMeasure, width, rows.row(r));
    const double h = measure.TextHeight(block);
    if (!placer.Fits(h)) placer.NextColumn();
    // What the block's lines advance: the final CR LF adds no line.
    const QStringView printed = QStringView(block).chopped(kPrintLineBreak.size());
    if (h <= placer.Room()) {
      placer.Put(block, measure.TextHeight(printed));
      continue;
    }
    // Taller than a column: line by line, on into the next column (the block's closing empty
    // line never opens one).
    const QList<QStringView> lines = printed.split(kPrintLineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString line = lines[i].toString();
      const double lineHeight = measure.TextHeight(line);
      const bool closing = i == lines.size() - 1 && line.isEmpty();
      if (!placer.Fits(lineHeight)) {
        if (closing) break;
        placer.NextColumn();
      }
      placer.Put(line, lineHeight);
    }
  }
  layout.pageCount = placer.Pages();
  return layout;
}

void PrintEventsReport(PageModel& page, const EventsReportChoices& choices,
                       std::span<const EventListRow> rows) {
  PrintEventsReport(page, choices, SourceOf(rows));
}

void PrintEventsReport(PageModel& page, const EventsReportChoices& choices,
                       const EventRowSource& rows) {
  PrepareReport(page, kEventsReportOrientation);
  const double w = page.PrintableWidth();
  const double h = page.PrintableHeight();
  QString paragraph = EventsChoicesParagraph(choices);
  WrapText(page, paragraph, w - 2 * kFrameMargin);

  // Every page count printed is the number of pages the layout makes, measured before printing.
  EventsReportLayout layout = LayOutEventBlocks(page, w, h, rows);
  int printedPages = 0;
  const auto headUpTo = [&](int pageIndex) {
    while (printedPages <= pageIndex)
      PrintPageHead(page, paragraph, ++printedPages, layout.pageCount);
  };
  headUpTo(0);
  for (EventsReportPiece& piece : layout.pieces) {
    headUpTo(piece.page);
    page.SetY(piece.y);
    PrintLines(page, piece.text, ColumnTextX(w, piece.column));
    // Let go once the page holds it: a long list's texts are then never all there twice.
    piece.text = QString();
  }
  page.EndDocument();
}
