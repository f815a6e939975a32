#include "messages/MessagesReport.h"

#include <cmath>
#include <vector>

#include "app/AppTexts.h"
#include "app/MessageChecks.h"
#include "data/DateTexts.h"
#include "messages/MessagesReportTexts.h"
#include "print/PrintPrimitives.h"

// Named apart, so that these helpers never meet another report's in a unity build.
namespace messages_report {
namespace {

constexpr int kBarLeft = 10;
constexpr int kTitleTop = 10;
// The date stands at the left margin, the list 10 mm from the left edge.
constexpr double kDateX = 10;
constexpr double kListLeftEdge = -10;
// A bar is one line of text and this much higher.
constexpr double kBarExtraHeight = 1;
// The empty lines the closing bar keeps at least below the list's last line when the list's own
// blank lines run past the bottom of the page.
constexpr int kClosingGapLines = 2;
// Measurements are sums of font advances: what is equal on paper may differ in the last bits.
constexpr double kTolerance = 1e-9;

// Three empty lines below the date (two line breaks advance three lines), and two below the list.
constexpr QStringView kAfterDate = u"\r\n\r\n";
constexpr QStringView kAfterList = kPrintLineBreak;

struct ClosingPlace {
  bool fits = false;
  int top = 0;
};

// Where the closing bar goes when the list's last printed line ends at `lastInkBottom` and `y` is
// the position two lines below the end of the list: there, at a whole millimetre, when the bar
// fits on the page; otherwise as low as the page allows, when that still leaves the gap below
// the last line (the list's trailing blank lines are only space). `fits` is false when neither
// does.
ClosingPlace PlaceClosingBar(const PageModel& page, double lastInkBottom, double y) {
  const double barHeight = page.LineHeight() + kBarExtraHeight;
  const double bottom = page.PrintableHeight();
  const int natural = int(RoundHalfEven(y));
  if (natural + barHeight <= bottom + kTolerance) return {true, natural};
  const int lowest = int(std::floor(bottom - barHeight + kTolerance));
  if (lowest + kTolerance >= lastInkBottom + kClosingGapLines * page.LineHeight())
    return {true, lowest};
  return {false, lowest};
}

// The list as one text, line below line; the page model carries a line that does not fit on to
// the next page. The last printed line goes to a new page itself when the closing bar would not
// find room below it, so that the bar and the list's end share a page.
void PrintList(PageModel& page, QStringView text) {
  std::vector<QStringView> lines;
  for (QStringView line : text.tokenize(kPrintLineBreak)) lines.push_back(line);
  qsizetype last = qsizetype(lines.size()) - 1;
  while (last >= 0 && lines[size_t(last)].isEmpty()) --last;

  const double height = page.LineHeight();
  for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
    if (i == last) {
      const double top = page.Y();
      // A line the page model continues anyway starts a page with room enough for the bar.
      const bool continued = top + height > page.PrintableHeight() + kTolerance;
      const qsizetype trailing = qsizetype(lines.size()) - 1 - last;
      const double closingY = top + double(1 + trailing) * height + page.TextHeight(kAfterList);
      if (!continued && !PlaceClosingBar(page, top + height, closingY).fits) {
        page.NewPage();
        page.SetY(kContinuationTopMm);
      }
    }
    page.SetX(0);
    page.Print(lines[size_t(i)]);
  }
}

}  // namespace

void Print(PageModel& page, QStringView listText, MessageView view, const Moment& now) {
  PrepareReport(page, kMessagesReportOrientation);
  PrintTitleBar(page, kBarLeft, kTitleTop, MessagesReportTitle(view));
  page.SetX(kDateX);
  page.Print(LongDateText(now, DateLayout::OneLine));
  page.Print(kAfterDate);

  page.SetLeftEdge(kListLeftEdge);
  page.SetX(0);
  const double listTop = page.Y();
  PrintList(page, listText);
  // The bottom of the list's last printed line: where the list ends on paper.
  double lastInkBottom = listTop;
  for (const PageItem& item : page.OpenDocument().pages.back().items)
    if (item.kind == PageItem::Kind::Text) lastInkBottom = item.y2;
  page.SetUnitMillimetres();

  page.Print(kAfterList);
  const ClosingPlace closing = PlaceClosingBar(page, lastInkBottom, page.Y());
  PrintTitleBar(page, kBarLeft, closing.top, MessagesReportEnd(view));
  page.EndDocument();
}

}  // namespace messages_report

bool MessagesToPrint(const Database& db, MessageView view) {
  Rows systems = db.SelectRows(
      QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Used FROM Systems_Info "
                     "WHERE SyI_Used=1"));
  systems.SortBy({{QStringLiteral("SyI_Locationnumber")}});
  const quint8 mode = RulesOf(view).existsMode;
  const int serial = systems.Column(u"SyI_Serialnumber");
  for (int r = 0; r < systems.Count(); ++r) {
    // An empty serial would ask about every system at once.
    const QString s = systems.Text(r, serial);
    if (!s.isEmpty() && NewMessagesExist(db, mode, s)) return true;
  }
  return false;
}

QString NothingToPrintText(MessageView view) {
  return (view == MessageView::New ? MessagesReportTexts::kNothingNewToPrint
                                   : MessagesReportTexts::kNothingArchivedToPrint)
      .toString();
}

QString MessagesReportTitle(MessageView view) {
  QString title = AppTitle();
  title += view == MessageView::New ? MessagesReportTexts::kNewTitle
                                    : MessagesReportTexts::kArchiveTitle;
  return title;
}

QString MessagesReportEnd(MessageView view) {
  return (view == MessageView::New ? MessagesReportTexts::kNewEnd
                                   : MessagesReportTexts::kArchiveEnd)
      .toString();
}

void PrintMessagesReport(PageModel& page, QStringView listText, MessageView view,
                         const Moment& now) {
  messages_report::Print(page, listText, view, now);
}

void PrintMessagesReport(PageModel& page, const MessagesReportJob& job, const Moment& now) {
  messages_report::Print(page, job.list.text, job.view, now);
}

MessagesReportReading ReadMessagesReport(const Database& db, MessageView view,
                                         WhenNothingToPrint nothing,
                                         const MessageListReader& read) {
  return ReadMessagesReport(Directly(db), view, nothing, read);
}

MessagesReportReading ReadMessagesReport(const DatabaseRunner& run, MessageView view,
                                         WhenNothingToPrint nothing,
                                         const MessageListReader& read) {
  MessagesReportReading reading{MessagesReportFound::Ready, MessagesReportJob{view, {}}};
  bool any = true;
  if (nothing == WhenNothingToPrint::GiveUp)
    run([&](const Database& db) { any = MessagesToPrint(db, view); });
  if (!any) {
    reading.found = MessagesReportFound::NothingToPrint;
    return reading;
  }
  std::optional<MessageListText> list = read(view);
  if (!list) {
    reading.found = MessagesReportFound::Unread;
    return reading;
  }
  reading.job.list = std::move(*list);
  if (nothing == WhenNothingToPrint::GiveUp && !reading.job.list.anyListed)
    // Handled between the check and the reading: the list is empty after all.
    reading.found = MessagesReportFound::NothingToPrint;
  return reading;
}

MessagesReportReading ReadMessagesReport(const Database& db, MessageView view,
                                         WhenNothingToPrint nothing) {
  return ReadMessagesReport(
      db, view, nothing, [&db](MessageView v) { return std::optional(BuildMessageList(db, v)); });
}

MessagesReportOutcome PrintMessagesReport(PageModel& page, const Database& db, MessageView view,
                                          const Moment& now) {
  const MessagesReportReading reading = ReadMessagesReport(db, view, WhenNothingToPrint::GiveUp);
  if (reading.found != MessagesReportFound::Ready) return MessagesReportOutcome::NothingToPrint;
  PrintMessagesReport(page, reading.job, now);
  return MessagesReportOutcome::Printed;
}
