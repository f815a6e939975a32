// The event log report through the recording backend, on the fixed measure (8 pt: 2 mm a
// character, 4 mm a line, on a 210 x 297 mm drawing area): the choices paragraph, the page head,
// the columns, a block ending exactly at the bottom limit, blocks taller than a column, and page
// counts that always agree with the pages that come out.
#include <QRandomGenerator>
#include <QTest>

#include "events/EventsReport.h"
#include "print/FixedPageDevice.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kLine = 4;
constexpr double kBottom = 297 - 10;
const QString kTitle = u"SENTARIX Zozodov plus RV / ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ"_s;

// A description of `lines` lines in the column's 91 mm: words of 40 characters (80 mm).
QString Description(int lines, QChar letter = u'Α') {
  QStringList words;
  for (int i = 0; i < lines; ++i) words << QString(40, letter);
  return words.join(u' ');
}

EventListRow Row(int n, int lines) {
  EventListRow row;
  row.dateText = u"%1/03/2024 - 09:41"_s.arg(n % 28 + 1, 2, 10, QChar(u'0'));
  row.description = Description(lines, QChar(u'Α' + n % 20));
  return row;
}

EventsReportChoices SomeChoices() {
  return {u"ΑΠΟΘΗΚΗ [1] (S-1)"_s, u"ΟΛΑ"_s,  TypeOptions::Apply, EventTypeFilter::All,
          u"Μαρτιος"_s,           u"2024"_s, ListedEvents::All};
}

std::vector<PageDocument> Print(const std::vector<EventListRow>& rows,
                                const EventsReportChoices& choices = SomeChoices()) {
  const FixedPageDevice device;
  PageModel page(device);
  PrintEventsReport(page, choices, rows);
  return page.TakeFinishedDocuments();
}

std::vector<const PageItem*> Texts(const Page& page) {
  std::vector<const PageItem*> out;
  for (const PageItem& item : page.items)
    if (item.kind == PageItem::Kind::Text) out.push_back(&item);
  return out;
}

const PageItem* FindText(const Page& page, const QString& text) {
  for (const PageItem* item : Texts(page))
    if (item->text == text) return item;
  return nullptr;
}

// The texts of the body (below the frame's top), with their column and top.
struct BodyLine {
  int column;
  double y;
  QString text;
};
std::vector<BodyLine> Body(const Page& page) {
  std::vector<BodyLine> out;
  for (const PageItem* item : Texts(page))
    if (item->y1 >= 34) out.push_back({item->x1 < 105 ? 0 : 1, item->y1, item->text});
  return out;
}

}  // namespace

class TestEventsReport : public QObject {
  Q_OBJECT
 private slots:
  void paragraph_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("expected");
    const QString head = u"ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ. ΣΥΣΤΗΜΑ:ΑΠΟΘΗΚΗ [1] (S-1)"_s;
    const QString period = u" , ΜΗΝΑΣ/ΕΤΟΣ:Μαρτιος/2024"_s;
    const QString newOnes = u" , ΝΕΑ ΣΥΜΒΑΝΤΑ ΤΗΣ ΧΡΟΝΙΚΗΣ ΠΕΡΙΟΔΟΥ"_s;
    const QString all = u" , ΟΛΑ ΤΑ ΣΥΜΒΑΝΤΑ ΤΗΣ ΧΡΟΝΙΚΗΣ ΠΕΡΙΟΔΟΥ"_s;
    const int apply = int(TypeOptions::Apply);
    const int notApply = int(TypeOptions::DoNotApply);
    const auto row = [&](const char* name, const QString& source, int options, int type, int l,
                         const QString& middle) {
      QTest::newRow(name) << source << options << type << l
                          << head + middle + period +
                                 (l == int(ListedEvents::NewOnly) ? newOnes : all);
    };
    const int newOnly = int(ListedEvents::NewOnly);
    const int allEvents = int(ListedEvents::All);
    row("points alarms new", u"Ζώνες παρακολούθησης"_s, apply, 0, newOnly,
        u" , ΠΡΟΕΛΕΥΣΗ/ΤΥΠΟΣ ΣΥΜΒΑΝΤΩΝ:Ζώνες παρακολούθησης/ΣΥΝΑΓΕΡΜΟΣ"_s);
    row("point restorations", u"[7] ΨΥΓΕΙΟ"_s, apply, 1, allEvents,
        u" , ΠΡΟΕΛΕΥΣΗ/ΤΥΠΟΣ ΣΥΜΒΑΝΤΩΝ:[7] ΨΥΓΕΙΟ/ΑΠΟΚΑΤΑΣΤΑΣΗ"_s);
    row("power all types", u"Δίκτυο ρεύματος"_s, apply, 2, allEvents,
        u" , ΠΡΟΕΛΕΥΣΗ/ΤΥΠΟΣ ΣΥΜΒΑΝΤΩΝ:Δίκτυο ρεύματος/ΟΛΑ"_s);
    row("all sources", u"ΟΛΑ"_s, apply, 0, newOnly,
        u" , ΠΡΟΕΛΕΥΣΗ/ΤΥΠΟΣ ΣΥΜΒΑΝΤΩΝ:ΟΛΑ/ΣΥΝΑΓΕΡΜΟΣ"_s);
    // Sources 22 to 25 name the source without a type word, whatever option is checked.
    row("22 sensor faults", u"Βλάβες αισθητηρίων"_s, notApply, 0, newOnly,
        u" , ΠΡΟΕΛΕΥΣΗ ΣΥΜΒΑΝΤΩΝ:Βλάβες αισθητηρίων"_s);
    row("23 system faults", u"Βλάβες συστήματος"_s, notApply, 1, allEvents,
        u" , ΠΡΟΕΛΕΥΣΗ ΣΥΜΒΑΝΤΩΝ:Βλάβες συστήματος"_s);
    row("24 deliveries", u"Παράδοση μηνυμάτων"_s, notApply, 2, newOnly,
        u" , ΠΡΟΕΛΕΥΣΗ ΣΥΜΒΑΝΤΩΝ:Παράδοση μηνυμάτων"_s);
    row("25 bypasses", u"Παράκαμψη ζώνης"_s, notApply, 0, allEvents,
        u" , ΠΡΟΕΛΕΥΣΗ ΣΥΜΒΑΝΤΩΝ:Παράκαμψη ζώνης"_s);
  }
  void paragraph() {
    QFETCH(QString, source);
    QFETCH(int, options);
    QFETCH(int, type);
    QFETCH(int, listed);
    QFETCH(QString, expected);
    EventsReportChoices choices = SomeChoices();
    choices.sourceText = source;
    choices.typeOptions = TypeOptions(options);
    choices.type = EventTypeFilter(type);
    choices.listed = ListedEvents(listed);
    QCOMPARE(EventsChoicesParagraph(choices), expected);
    // On the page: wrapped to 190 mm (95 characters), from x = 10 under the title bar.
    const std::vector<PageDocument> jobs = Print({Row(1, 1)}, choices);
    QCOMPARE(jobs.size(), size_t(1));
    QString joined;
    for (const PageItem* item : Texts(jobs[0].pages[0]))
      if (item->y1 > 15 && item->y1 < 34) {
        QCOMPARE(item->x1, 10.0);
        QVERIFY(item->x2 <= 200);
        joined += (joined.isEmpty() ? u""_s : u" "_s) + item->text;
      }
    QCOMPARE(joined, expected);
  }

  // One row: one page "1/1", the page head, the block at the top of the left column.
  void oneRow() {
    const std::vector<PageDocument> jobs = Print({Row(4, 1)});
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(jobs[0].pages.size(), size_t(1));
    const Page& page = jobs[0].pages[0];
    const PageItem* title = FindText(page, kTitle);
    QVERIFY(title);
    QCOMPARE(title->y1, 10.5);
    const PageItem* number = FindText(page, u"Σελίδα 1/1"_s);
    QVERIFY(number);
    QCOMPARE(number->y1, 10.5);
    QCOMPARE(number->x2, 190.0);  // its right end 10 mm before the bar's right edge
    bool frame = false;
    bool separator = false;
    for (const PageItem& item : page.items) {
      if (item.kind == PageItem::Kind::Rectangle && item.x1 == 10 && item.y1 == 34 &&
          item.x2 == 200 && item.y2 == kBottom)
        frame = true;
      if (item.kind == PageItem::Kind::Line && item.x1 == 105 && item.x2 == 105 && item.y1 == 34 &&
          item.y2 == kBottom)
        separator = true;
    }
    QVERIFY(frame);
    QVERIFY(separator);
    const std::vector<BodyLine> body = Body(page);
    // The empty line after the description leaves no mark.
    QCOMPARE(body.size(), size_t(2));
    QCOMPARE(body[0].text, u"05/03/2024 - 09:41"_s);
    QCOMPARE(body[0].y, 35.0);
    QCOMPARE(body[1].y, 35.0 + kLine);
    for (const PageItem* item : Texts(page))
      if (item->y1 >= 35) QCOMPARE(item->x1, 12.0);
  }

  // A description wider than the column's 91 mm goes on several lines; the date never wraps.
  void descriptionWrapped() {
    EventListRow row = Row(1, 1);
    row.description =
        u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 2 (ΨΥΓΕΙΟ ΚΡΕΑΤΩΝ ΜΕ ΠΟΛΥ ΜΑΚΡΥ ΟΝΟΜΑ) ΕΚΤΟΣ ΟΡΙΩΝ: 9.5 °C"_s;
    const std::vector<BodyLine> body = Body(Print({row})[0].pages[0]);
    QCOMPARE(body.size(), size_t(3));
    QCOMPARE(body[1].text, u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 2 (ΨΥΓΕΙΟ ΚΡΕΑΤΩΝ ΜΕ ΠΟΛΥ"_s);
    QCOMPARE(body[2].text, u"ΜΑΚΡΥ ΟΝΟΜΑ) ΕΚΤΟΣ ΟΡΙΩΝ: 9.5 °C"_s);
  }

  // 19 one-line blocks (12 mm each), then a block of `lines` lines measuring (lines + 3) x 4 mm:
  // with 3 it ends exactly at 287 and stays; with 4 it moves whole to the right-hand column.
  void blockAtTheBottomLimit_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("top");
    QTest::newRow("ends exactly at the limit") << 3 << 0 << 35.0 + 19 * 12;
    QTest::newRow("one line past it") << 4 << 1 << 35.0;
  }
  void blockAtTheBottomLimit() {
    QFETCH(int, lines);
    QFETCH(int, column);
    QFETCH(double, top);
    std::vector<EventListRow> rows;
    for (int i = 0; i < 19; ++i) rows.push_back(Row(i, 1));
    rows.push_back(Row(19, lines));
    rows.push_back(Row(20, 1));
    const std::vector<PageDocument> jobs = Print(rows);
    QCOMPARE(jobs[0].pages.size(), size_t(1));
    QVERIFY(FindText(jobs[0].pages[0], u"Σελίδα 1/1"_s));
    const std::vector<BodyLine> body = Body(jobs[0].pages[0]);
    const auto last = std::find_if(body.begin(), body.end(), [&](const BodyLine& l) {
      return l.text == rows[19].dateText && l.y == top;
    });
    QVERIFY(last != body.end());
    QCOMPARE(last->column, column);
    // The block after it: at the top of the right-hand column, or below the moved block.
    const BodyLine& after = *std::find_if(
        body.begin(), body.end(), [&](const BodyLine& l) { return l.text == rows[20].dateText; });
    QCOMPARE(after.column, 1);
    QCOMPARE(after.y, column == 0 ? 35.0 : 35.0 + (lines + 2) * kLine);
  }

  // Both columns filled, then the left column of page 2, which repeats the head: "1/2", "2/2".
  void columnsThenNextPage() {
    std::vector<EventListRow> rows;
    for (int i = 0; i < 41; ++i) rows.push_back(Row(i, 1));  // 20 a column
    const std::vector<PageDocument> jobs = Print(rows);
    QCOMPARE(jobs[0].pages.size(), size_t(2));
    for (int p = 0; p < 2; ++p) {
      const Page& page = jobs[0].pages[size_t(p)];
      QVERIFY(FindText(page, kTitle));
      QVERIFY(FindText(page, u"Σελίδα %1/2"_s.arg(p + 1)));
      QCOMPARE(page.orientation, Orientation::Portrait);
    }
    const std::vector<BodyLine> second = Body(jobs[0].pages[1]);
    QCOMPARE(second.size(), size_t(2));
    QCOMPARE(second[0].text, rows[40].dateText);
    QCOMPARE(second[0].column, 0);
    QCOMPARE(second[0].y, 35.0);
    const std::vector<BodyLine> first = Body(jobs[0].pages[0]);
    QCOMPARE(first[20 * 2].text, rows[20].dateText);
    QCOMPARE(first[20 * 2].column, 1);
    QCOMPARE(first[20 * 2].y, 35.0);
  }

  // A block taller than a column (63 lines) goes on line by line into the next column and page;
  // nothing runs past the bottom limit and the page count is the pages that come out.
  void blockTallerThanAColumn_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // After a first block in the left column the tall one starts at the top of the right-hand
    // column: date + 70 lines + the empty line are 63 lines there and 9 on page 2.
    QTest::newRow("70 lines") << 70 << 2;
    // date + 200 lines + empty: 63 on page 1, 63 + 63 on page 2, 13 on page 3.
    QTest::newRow("200 lines") << 200 << 3;
  }
  void blockTallerThanAColumn() {
    QFETCH(int, lines);
    QFETCH(int, pages);
    const std::vector<PageDocument> jobs = Print({Row(1, 1), Row(2, lines), Row(3, 1)});
    QCOMPARE(jobs[0].pages.size(), size_t(pages));
    int printedLines = 0;
    for (size_t p = 0; p < jobs[0].pages.size(); ++p) {
      const Page& page = jobs[0].pages[p];
      QVERIFY(FindText(page, u"Σελίδα %1/%2"_s.arg(p + 1).arg(pages)));
      for (const PageItem* item : Texts(page))
        QVERIFY2(item->y2 <= kBottom, qPrintable(item->text));
      for (const BodyLine& l : Body(page))
        if (l.text == QString(40, QChar(u'Α' + 2))) ++printedLines;
    }
    QCOMPARE(printedLines, lines);  // every line of the tall block, none lost
    const std::vector<BodyLine> first = Body(jobs[0].pages[0]);
    QCOMPARE(first[2].text, Row(2, 1).dateText);
    QCOMPARE(first[2].column, 1);
    QCOMPARE(first[2].y, 35.0);
    // The right-hand column full to the limit: 63 lines, the last one ending at 287.
    QCOMPARE(int(first.size()), 2 + 63);
    QCOMPARE(first.back().y, kBottom - kLine);
    // The rest goes on at the top of the left column of page 2.
    const std::vector<BodyLine> second = Body(jobs[0].pages[1]);
    QCOMPARE(second.front().column, 0);
    QCOMPARE(second.front().y, 35.0);
    // The block after it follows its last line, with the empty line between.
    const std::vector<BodyLine> lastPage = Body(jobs[0].pages.back());
    QCOMPARE(lastPage[lastPage.size() - 2].text, Row(3, 1).dateText);
  }

  // Random block heights: the page count printed on every page is the number of pages, and no
  // text reaches below the limit.
  void pageCountsAgree() {
    QRandomGenerator random(15);
    for (int run = 0; run < 40; ++run) {
      std::vector<EventListRow> rows;
      const int count = random.bounded(1, 120);
      for (int i = 0; i < count; ++i)
        rows.push_back(Row(i, random.bounded(1, run % 5 == 0 ? 90 : 6)));
      const std::vector<PageDocument> jobs = Print(rows);
      QCOMPARE(jobs.size(), size_t(1));
      const size_t pages = jobs[0].pages.size();
      int dates = 0;
      for (size_t p = 0; p < pages; ++p) {
        QVERIFY(FindText(jobs[0].pages[p], u"Σελίδα %1/%2"_s.arg(p + 1).arg(pages)));
        for (const PageItem* item : Texts(jobs[0].pages[p])) {
          QVERIFY(item->y2 <= kBottom);
          if (item->y1 >= 35 && item->text.endsWith(u"/03/2024 - 09:41"_s)) ++dates;
        }
      }
      QCOMPARE(dates, count);
    }
  }

  // Without rows (a scheduled report of a quiet month): one page with its head.
  void noRows() {
    const std::vector<PageDocument> jobs = Print({});
    QCOMPARE(jobs[0].pages.size(), size_t(1));
    QVERIFY(FindText(jobs[0].pages[0], u"Σελίδα 1/1"_s));
    QVERIFY(Body(jobs[0].pages[0]).empty());
  }

  void rowsToPrint_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("one row") << 0 << 0 << 0 << 1;
    QTest::newRow("downwards") << 1 << 3 << 1 << 3;
    QTest::newRow("bottom-up") << 4 << 2 << 2 << 3;
    QTest::newRow("past the end") << 3 << 9 << 3 << 2;
    QTest::newRow("no current row") << -1 << 2 << 0 << 0;
  }
  void rowsToPrint() {
    QFETCH(int, current);
    QFETCH(int, end);
    QFETCH(int, first);
    QFETCH(int, count);
    std::vector<EventListRow> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(Row(i, 1));
    const std::span<const EventListRow> printed = RowsToPrint(rows, current, end);
    QCOMPARE(int(printed.size()), count);
    if (count > 0) QCOMPARE(printed.data(), &rows[size_t(first)]);
  }
};

QTEST_GUILESS_MAIN(TestEventsReport)
#include "tst_events_report.moc"
