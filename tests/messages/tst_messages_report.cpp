#include <QTest>
#include <cmath>

#include "MessagesReportFixture.h"
#include "messages/MessagesReport.h"
#include "print/FixedPageDevice.h"
#include "support/TestDatabases.h"

// The messages report through the recording backend, on the fixed measure (8 pt: 2 mm a
// character, 4 mm a line; a 210 x 297 mm drawing area unless a case says otherwise).

using namespace Qt::StringLiterals;
using namespace report_cases;

namespace {

constexpr double kLine = 4;
constexpr double kWidth = 210;
constexpr double kHeight = 297;
// The title bar at 10 mm, one line and 1 mm high, then an empty line: the date at 19 mm, three
// empty lines below it, and the list from 35 mm on.
constexpr double kDateTop = 10 + 2 * kLine + 1;
constexpr double kListTop = kDateTop + 4 * kLine;

const QString kNewTitle = u"SENTARIX Zozodov plus RV / ΝΕΑ ΜΗΝΥΜΑΤΑ"_s;
const QString kArchiveTitle = u"SENTARIX Zozodov plus RV / ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ"_s;
const QString kNewEnd = u"ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ"_s;
// The Latin capital Y (U+0059) ends the second word, not the Greek capital Upsilon (U+03A5).
const QString kArchiveEnd = u"ΤΕΛΟΣ ΑΡΧΕΙΟ\u0059 ΜΗΝΥΜΑΤΩΝ"_s;

const ReportCase& CaseNamed(const QString& name) {
  for (const ReportCase& c : kCases)
    if (name == QLatin1StringView(c.name)) return c;
  qFatal("no case %s", qPrintable(name));
}

// The text items of a page, and the framed bars (rectangles) with the text centred in each.
std::vector<const PageItem*> Texts(const Page& page) {
  std::vector<const PageItem*> texts;
  for (const PageItem& item : page.items)
    if (item.kind == PageItem::Kind::Text) texts.push_back(&item);
  return texts;
}

std::vector<const PageItem*> Frames(const Page& page) {
  std::vector<const PageItem*> frames;
  for (const PageItem& item : page.items)
    if (item.kind == PageItem::Kind::Rectangle) frames.push_back(&item);
  return frames;
}

// The non-empty lines of a list: what a printout of it shows.
QStringList PrintedLines(const QString& list) {
  QStringList lines = list.split(u"\r\n"_s);
  lines.removeAll(QString());
  return lines;
}

// A list of `ink` numbered lines and then `trailing` empty ones, the lines joined by CR LF.
QString SyntheticList(int ink, int trailing) {
  QStringList lines;
  for (int i = 0; i < ink; ++i) lines << u"ΓΡΑΜΜΗ %1"_s.arg(i + 1);
  for (int i = 0; i < trailing; ++i) lines << QString();
  return lines.join(u"\r\n"_s);
}

// Where a list printed on the fixed measure puts the closing bar and its last line.
struct Placement {
  int barPage = -1;
  double barTop = -1;
  int lastLinePage = -1;
  double lastLineTop = -1;
};

Placement PlacementOf(const PageDocument& job, const QString& lastLine) {
  Placement p;
  for (int n = 0; n < int(job.pages.size()); ++n) {
    for (const PageItem* t : Texts(job.pages[size_t(n)])) {
      if (t->text == lastLine) {
        p.lastLinePage = n;
        p.lastLineTop = t->y1;
      }
    }
    for (const PageItem* f : Frames(job.pages[size_t(n)])) {
      if (n > 0 || f->y1 > 10) {
        p.barPage = n;
        p.barTop = f->y1;
      }
    }
  }
  return p;
}

// A device of the fixed measure with a line of 3.3 mm, where positions fall between millimetres.
class FractionalDevice : public FixedPageDevice {
 public:
  double LineHeight(const FontSpec& font) const override { return font.pointSize * 0.4125; }
};

}  // namespace

class TestMessagesReport : public QObject {
  Q_OBJECT
 private slots:
  // Every line of the list as built, between the title with the date and the closing text.
  void texts_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("name");
    for (Dialect engine : TestEngines())
      for (const ReportCase& c : kCases)
        QTest::newRow(qPrintable(EngineName(engine) + u'/' + QLatin1StringView(c.name)))
            << int(engine) << QString::fromLatin1(c.name);
  }
  void texts() {
    QFETCH(QString, name);
    const ReportCase& c = CaseNamed(name);
    ScratchDatabase scratch(CurrentEngine());
    c.fill(scratch.Db());
    const QString list = BuildMessageList(scratch.Db(), c.view).text;

    const FixedPageDevice device;
    PageModel page(device);
    QCOMPARE(PrintMessagesReport(page, scratch.Db(), c.view, kNow), MessagesReportOutcome::Printed);
    QCOMPARE(page.FinishedDocuments().size(), size_t(1));
    const PageDocument& job = page.FinishedDocuments()[0];
    const bool isNew = c.view == MessageView::New;
    const QStringList expected = QStringList{isNew ? kNewTitle : kArchiveTitle, kNowText} +
                                 PrintedLines(list) + QStringList{isNew ? kNewEnd : kArchiveEnd};
    QCOMPARE(job.Texts(), expected);
    for (const Page& p : job.pages) QCOMPARE(p.orientation, Orientation::Portrait);
  }

  // What the lists hold, beyond the lists' own tests: a fault alone prints its system, and the
  // archive closes with its Latin Y.
  void chosenLines() {
    ScratchDatabase scratch(Dialect::Sqlite);
    FaultOnly(scratch.Db());
    const FixedPageDevice device;
    PageModel page(device);
    QCOMPARE(PrintMessagesReport(page, scratch.Db(), MessageView::New, kNow),
             MessagesReportOutcome::Printed);
    const QStringList texts = page.FinishedDocuments().at(0).Texts();
    QVERIFY(texts.contains(u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΨΥΚΤΙΚΟΣ ΘΑΛΑΜΟΣ [2] (S-3)"_s));
    QVERIFY(texts.contains(u"ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΗ ΚΑΤΑΣΤΑΣΗ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ:"_s));

    const QString end = MessagesReportEnd(MessageView::Archive);
    QCOMPARE(end, kArchiveEnd);
    QCOMPARE(end.at(12), QChar(u'Y'));
    // The Greek capital Upsilon stands only in ΜΗΝΥΜΑΤΩΝ.
    QCOMPARE(end.count(QChar(0x03A5)), 1);
    QCOMPARE(MessagesReportEnd(MessageView::New), kNewEnd);
  }

  // Nothing to print: no document at all, and the text the operator is told.
  void nothingToPrint_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("told");
    const QString noNew = u"Δέν υπάρχουν νέα μηνύματα για εκτύπωση"_s;
    const QString noArchive = u"Δέν υπάρχουν αρχειοθετημένα μηνύματα για εκτύπωση"_s;
    for (Dialect engine : TestEngines()) {
      const QString e = EngineName(engine) + u'/';
      QTest::newRow(qPrintable(e + u"new, empty database"_s))
          << int(engine) << u"empty"_s << int(MessageView::New) << noNew;
      QTest::newRow(qPrintable(e + u"archive, empty database"_s))
          << int(engine) << u"empty"_s << int(MessageView::Archive) << noArchive;
      QTest::newRow(qPrintable(e + u"new, only handled messages"_s))
          << int(engine) << u"archive-only"_s << int(MessageView::New) << noNew;
      QTest::newRow(qPrintable(e + u"archive, only new messages and faults"_s))
          << int(engine) << u"new-only"_s << int(MessageView::Archive) << noArchive;
      QTest::newRow(qPrintable(e + u"new, news of a system out of use"_s))
          << int(engine) << u"unused"_s << int(MessageView::New) << noNew;
    }
  }
  void nothingToPrint() {
    QFETCH(QString, fill);
    QFETCH(int, view);
    QFETCH(QString, told);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    if (fill == u"archive-only") {
      ArchiveOnly(db);
    } else if (fill == u"new-only") {
      fixture::AddSystem(db, u"S-6"_s, 1, u"ΝΕΟ"_s);
      fixture::AddPointMessage(db, u"S-6"_s, {.recipients = 2});
      fixture::AddFault(db, u"S-6"_s, fixture::kSystemFault, 1);
    } else if (fill == u"unused") {
      fixture::AddSystem(db, u"S-7"_s, 1, u"ΑΧΡΗΣΤΟ"_s, 0);
      fixture::AddPointMessage(db, u"S-7"_s, {.recipients = 2});
      fixture::AddFault(db, u"S-7"_s, fixture::kSystemFault, 1);
    }
    QVERIFY(!MessagesToPrint(db, MessageView(view)));
    const FixedPageDevice device;
    PageModel page(device);
    QCOMPARE(PrintMessagesReport(page, db, MessageView(view), kNow),
             MessagesReportOutcome::NothingToPrint);
    QVERIFY(page.FinishedDocuments().empty());
    QVERIFY(page.OpenDocument().pages.empty());
    QCOMPARE(NothingToPrintText(MessageView(view)), told);
  }

  // The first system in location order that has something decides; systems before it that
  // have nothing do not stop the check.
  void laterSystemCounts() {
    ScratchDatabase scratch(Dialect::Sqlite);
    fixture::AddSystem(scratch.Db(), u"S-1"_s, 1, u"ΗΣΥΧΟ"_s);
    fixture::AddSystem(scratch.Db(), u"S-9"_s, 9, u"ΤΕΛΕΥΤΑΙΟ"_s);
    fixture::AddPointMessage(scratch.Db(), u"S-9"_s, {.recipients = 0});
    QVERIFY(!MessagesToPrint(scratch.Db(), MessageView::New));
    QVERIFY(MessagesToPrint(scratch.Db(), MessageView::Archive));
  }

  // The layout from the top, in millimetres from the top left of the drawing area.
  void positions() {
    const QString list = SyntheticList(3, 6);
    const FixedPageDevice device;
    PageModel page(device);
    PrintMessagesReport(page, list, MessageView::Archive, kNow);
    const Page& p = page.FinishedDocuments().at(0).pages.at(0);
    const std::vector<const PageItem*> texts = Texts(p);
    const std::vector<const PageItem*> frames = Frames(p);
    QCOMPARE(texts.size(), size_t(6));
    QCOMPARE(frames.size(), size_t(2));

    // The title bar from (10, 10) to (200, 15), its text centred on the page, 0.5 mm down.
    QCOMPARE(frames[0]->x1, 10.0);
    QCOMPARE(frames[0]->y1, 10.0);
    QCOMPARE(frames[0]->x2, kWidth - 10);
    QCOMPARE(frames[0]->y2, 10 + kLine + 1);
    QCOMPARE(texts[0]->text, kArchiveTitle);
    QCOMPARE(texts[0]->x1, kWidth / 2 - kArchiveTitle.size() * 2.0 / 2);
    QCOMPARE(texts[0]->y1, 10.5);

    // The date at the left margin below an empty line.
    QCOMPARE(texts[1]->text, kNowText);
    QCOMPARE(texts[1]->x1, 10.0);
    QCOMPARE(texts[1]->y1, kDateTop);

    // The list 10 mm in, three empty lines below the date, line below line.
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(texts[size_t(2 + i)]->text, u"ΓΡΑΜΜΗ %1"_s.arg(i + 1));
      QCOMPARE(texts[size_t(2 + i)]->x1, 10.0);
      QCOMPARE(texts[size_t(2 + i)]->y1, kListTop + i * kLine);
    }

    // The closing bar two lines below the end of the list (its six empty lines included).
    const double listEnd = kListTop + (3 + 6) * kLine;
    QCOMPARE(frames[1]->x1, 10.0);
    QCOMPARE(frames[1]->y1, listEnd + 2 * kLine);
    QCOMPARE(frames[1]->x2, kWidth - 10);
    QCOMPARE(frames[1]->y2, listEnd + 3 * kLine + 1);
    QCOMPARE(texts[5]->text, kArchiveEnd);
    QCOMPARE(texts[5]->x1, kWidth / 2 - kArchiveEnd.size() * 2.0 / 2);
    QCOMPARE(texts[5]->y1, listEnd + 2 * kLine + 0.5);
  }

  // The closing bar stands at the whole millimetre nearest to two lines below the list.
  void closingBarOnWholeMillimetre() {
    const FractionalDevice device;
    PageModel page(device);
    PrintMessagesReport(page, SyntheticList(4, 1), MessageView::New, kNow);
    const double line = 3.3;
    // Title bar 10 mm + 2 lines + 1 mm, the date, three empty lines, five lines, two lines.
    const double y = 10 + 2 * line + 1 + line + 3 * line + 5 * line + 2 * line;
    QVERIFY(std::abs(y - std::round(y)) > 0.01);
    const std::vector<const PageItem*> frames = Frames(page.FinishedDocuments().at(0).pages.at(0));
    QCOMPARE(frames.size(), size_t(2));
    QCOMPARE(frames[1]->y1, std::round(y));
  }

  // A list longer than a page goes on at the top of the next page, never past the bottom; the
  // title bar is not repeated and the closing bar follows the last line.
  void longListContinues_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("name");
    for (Dialect engine : TestEngines())
      for (const char* name : {"new-long", "archive-long"})
        QTest::newRow(qPrintable(EngineName(engine) + u'/' + QLatin1StringView(name)))
            << int(engine) << QString::fromLatin1(name);
  }
  void longListContinues() {
    QFETCH(QString, name);
    const ReportCase& c = CaseNamed(name);
    ScratchDatabase scratch(CurrentEngine());
    c.fill(scratch.Db());
    const QString list = BuildMessageList(scratch.Db(), c.view).text;
    const QStringList ink = PrintedLines(list);
    QVERIFY(ink.size() > kLongMessages);

    const FixedPageDevice device;
    PageModel page(device);
    PrintMessagesReport(page, scratch.Db(), c.view, kNow);
    const PageDocument& job = page.FinishedDocuments().at(0);

    // By the measure: the first page holds the lines that end by 297 mm from 35 mm on, each
    // further page those from 10 mm on; the last line ends well above the bottom here, so the
    // closing bar follows it on its page.
    const int firstPage = int((kHeight - kListTop) / kLine);
    const int otherPage = int((kHeight - 10) / kLine);
    const qsizetype lastInk = list.left(list.lastIndexOf(ink.last())).count(u"\r\n"_s);
    const int expectedPages = lastInk < firstPage ? 1 : 2 + int((lastInk - firstPage) / otherPage);
    QCOMPARE(int(job.pages.size()), expectedPages);
    QVERIFY(job.pages.size() >= 3);

    const QString title = c.view == MessageView::New ? kNewTitle : kArchiveTitle;
    const QString end = c.view == MessageView::New ? kNewEnd : kArchiveEnd;
    QCOMPARE(job.Texts().count(title), 1);
    for (size_t n = 0; n < job.pages.size(); ++n) {
      const Page& p = job.pages[n];
      for (const PageItem& item : p.items) QVERIFY(item.y2 <= kHeight);
      if (n > 0) {
        // Each continuation starts at the top margin, 10 mm in.
        QCOMPARE(Texts(p).front()->y1, 10.0);
        QCOMPARE(Texts(p).front()->x1, 10.0);
      }
      if (n + 1 < job.pages.size()) {
        // A full page: the next line would not have fitted.
        QVERIFY(Texts(p).back()->y2 + kLine > kHeight);
        QVERIFY(Frames(p).size() <= 1);
      }
    }
    const Page& last = job.pages.back();
    QCOMPARE(Texts(last).back()->text, end);
    QCOMPARE(Frames(last).size(), size_t(1));
    const QStringList expected = QStringList{title, kNowText} + ink + QStringList{end};
    QCOMPARE(job.Texts(), expected);
  }

  // The closing bar shares its page with the last line of the list, wherever that line falls.
  void closingBarStaysWithTheList_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("ink");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<int>("lastLinePage");
    QTest::addColumn<double>("lastLineTop");
    QTest::addColumn<double>("barTop");
    // Line i of the list has its top at 35 + 4i on the first page; 65 lines fit there.
    QTest::newRow("room below the list") << kHeight << 10 << 6 << 0 << 71.0 << 99.0 + 8;
    // The six empty lines run past the bottom: the bar moves up into them, as low as it fits.
    QTest::newRow("empty lines past the bottom") << kHeight << 59 << 6 << 0 << 267.0 << 292.0;
    // Two lines' room below the last line and the bar: just enough.
    QTest::newRow("bar just fits two lines below") << kHeight << 62 << 0 << 0 << 279.0 << 283.0 + 8;
    // The bar fits below the last line but leaves less than two empty lines: the line goes
    // over with the bar.
    QTest::newRow("less than two lines left")
        << kHeight << 63 << 6 << 1 << 10.0 << 10 + 4 + 24 + 8.0;
    // The last line ends exactly at the bottom of the page.
    QTest::newRow("last line at the bottom") << 295.0 << 65 << 6 << 1 << 10.0 << 10 + 4 + 24 + 8.0;
    QTest::newRow("last line at the bottom, no empty lines")
        << 295.0 << 65 << 0 << 1 << 10.0 << 10 + 4 + 8.0;
    // The last line is the first that does not fit: the page model carries it on by itself.
    QTest::newRow("last line on a page of its own")
        << kHeight << 66 << 6 << 1 << 10.0 << 10 + 4 + 24 + 8.0;
    QTest::newRow("three pages") << kHeight << 65 + 71 + 20 << 6 << 2 << 10.0 + 19 * 4
                                 << 10 + 20 * 4 + 24 + 8.0;
  }
  void closingBarStaysWithTheList() {
    QFETCH(double, height);
    QFETCH(int, ink);
    QFETCH(int, trailing);
    const FixedPageDevice device({kWidth, height});
    PageModel page(device);
    PrintMessagesReport(page, SyntheticList(ink, trailing), MessageView::New, kNow);
    QCOMPARE(page.FinishedDocuments().size(), size_t(1));
    const PageDocument& job = page.FinishedDocuments()[0];
    const Placement placed = PlacementOf(job, u"ΓΡΑΜΜΗ %1"_s.arg(ink));
    QTEST(placed.lastLinePage, "lastLinePage");
    QTEST(placed.lastLineTop, "lastLineTop");
    QCOMPARE(placed.barPage, placed.lastLinePage);
    QCOMPARE(int(job.pages.size()), placed.lastLinePage + 1);
    QTEST(placed.barTop, "barTop");
    // On a whole millimetre, within the page, and below the list's last line.
    QCOMPARE(placed.barTop, std::round(placed.barTop));
    QVERIFY(placed.barTop + kLine + 1 <= height);
    QVERIFY(placed.barTop >= placed.lastLineTop + kLine);
    // Every line printed once, in order.
    QCOMPARE(job.Texts().size(), qsizetype(ink + 3));
    for (const Page& p : job.pages)
      for (const PageItem& item : p.items) QVERIFY(item.y2 <= height);
  }

  // A database lost on the way prints nothing.
  void lostTablePrintsNothing_data() { AddEngineRows(); }
  void lostTablePrintsNothing() {
    ScratchDatabase scratch(CurrentEngine());
    Mixed(scratch.Db());
    scratch.Db().Execute(u"DROP TABLE Sensors_Events"_s);
    const FixedPageDevice device;
    PageModel page(device);
    QVERIFY_THROWS_EXCEPTION(DbError,
                             PrintMessagesReport(page, scratch.Db(), MessageView::Archive, kNow));
    QVERIFY(page.FinishedDocuments().empty());
  }

  // The reading of a report: the check first, unless nothing to print is printed anyway; then the
  // list, from the reader given (the window's, which may fail or find everything handled).
  void reading_data() {
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("nothing");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("found");
    QTest::addColumn<bool>("read");
    const int giveUp = int(WhenNothingToPrint::GiveUp);
    const int anyway = int(WhenNothingToPrint::PrintAnyway);
    const int archive = int(MessageView::Archive);
    const int news = int(MessageView::New);
    const int ready = int(MessagesReportFound::Ready);
    const int nothing = int(MessagesReportFound::NothingToPrint);
    QTest::newRow("archive to print")
        << u"archive-only"_s << archive << giveUp << u"list"_s << ready << true;
    QTest::newRow("nothing new, given up")
        << u"archive-only"_s << news << giveUp << u"list"_s << nothing << false;
    QTest::newRow("nothing new, printed anyway")
        << u"archive-only"_s << news << anyway << u"list"_s << ready << true;
    QTest::newRow("empty database, printed anyway")
        << u"empty"_s << archive << anyway << u"list"_s << ready << true;
    QTest::newRow("handled before the reading")
        << u"archive-only"_s << archive << giveUp << u"handled"_s << nothing << true;
    QTest::newRow("handled before the reading, printed anyway")
        << u"archive-only"_s << archive << anyway << u"handled"_s << ready << true;
    QTest::newRow("unreadable list") << u"archive-only"_s << archive << giveUp << u"unread"_s
                                     << int(MessagesReportFound::Unread) << true;
  }
  void reading() {
    QFETCH(QString, fill);
    QFETCH(int, view);
    QFETCH(int, nothing);
    QFETCH(QString, reader);
    QFETCH(int, found);
    QFETCH(bool, read);
    ScratchDatabase scratch(Dialect::Sqlite);
    const Database& db = scratch.Db();
    if (fill == u"archive-only") ArchiveOnly(db);
    // Everything handled: the list's own empty text, with nothing listed.
    const MessageListText handled{u"-"_s, TextAlignment::Centre, false};
    bool called = false;
    const MessagesReportReading reading =
        ReadMessagesReport(db, MessageView(view), WhenNothingToPrint(nothing),
                           [&](MessageView asked) -> std::optional<MessageListText> {
                             called = true;
                             if (asked != MessageView(view) || reader == u"unread") return {};
                             if (reader == u"handled") return handled;
                             return BuildMessageList(db, asked);
                           });
    QCOMPARE(int(reading.found), found);
    QCOMPARE(called, read);
    QCOMPARE(reading.job.view, MessageView(view));
    if (reading.found != MessagesReportFound::Ready) return;
    const MessageListText expected =
        reader == u"handled" ? handled : BuildMessageList(db, MessageView(view));
    QCOMPARE(reading.job.list.text, expected.text);
    QCOMPARE(reading.job.list.anyListed, expected.anyListed);

    // The job prints as the list it holds.
    const FixedPageDevice device;
    PageModel fromJob(device);
    PrintMessagesReport(fromJob, reading.job, kNow);
    PageModel fromList(device);
    PrintMessagesReport(fromList, expected.text, MessageView(view), kNow);
    QCOMPARE(fromJob.FinishedDocuments().at(0).Texts(), fromList.FinishedDocuments().at(0).Texts());
  }
};

QTEST_GUILESS_MAIN(TestMessagesReport)
#include "tst_messages_report.moc"
