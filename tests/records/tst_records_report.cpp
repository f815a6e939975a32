#include <QTest>

#include "RecordsReportFixture.h"
#include "print/FixedPageDevice.h"
#include "records/RecordsReport.h"

// The records report through the recording backend, on the fixed measure (8 pt: 2 mm a character,
// 4 mm a line). On the full 210 x 297 mm area a column holds 63 records (35 + 63 x 4 = 287 mm,
// the frame's bottom); on a 246 mm high area 50 (35 + 50 x 4 + 4 > 236 mm).

using namespace Qt::StringLiterals;
using namespace records_report_fixture;

namespace {

constexpr double kEps = 1e-9;
const QString kTitle = u"SENTARIX Zozodov plus RV / ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ"_s;

std::vector<PageDocument> Print(const RecordsReportSource& source, SizeMm area = {210, 297}) {
  const FixedPageDevice device(area);
  PageModel page(device);
  PrintRecordsReport(page, source);
  return page.TakeFinishedDocuments();
}

const PageItem* FindText(const Page& page, const QString& text) {
  for (const PageItem& item : page.items)
    if (item.kind == PageItem::Kind::Text && item.text == text) return &item;
  return nullptr;
}

std::vector<const PageItem*> ItemsOf(const Page& page, PageItem::Kind kind) {
  std::vector<const PageItem*> found;
  for (const PageItem& item : page.items)
    if (item.kind == kind) found.push_back(&item);
  return found;
}

QStringList PageTexts(const PageDocument& job) {
  QStringList texts;
  for (const Page& page : job.pages)
    for (const PageItem& item : page.items)
      if (item.kind == PageItem::Kind::Text && item.text.startsWith(u"Σελίδα ")) texts << item.text;
  return texts;
}

// The moments printed on a page, in the order printed.
QStringList Moments(const Page& page) {
  QStringList moments;
  for (const PageItem& item : page.items)
    if (item.kind == PageItem::Kind::Text && item.text.contains(u" - ") && item.text.size() == 18)
      moments << item.text;
  return moments;
}

}  // namespace

class TestRecordsReport : public QObject {
  Q_OBJECT
 private slots:
  void oneRecordPage() {
    const auto jobs = Print(Source(1, 1));
    QCOMPARE(jobs.size(), std::size_t(1));
    QCOMPARE(jobs[0].pages.size(), std::size_t(1));
    const Page& page = jobs[0].pages[0];

    // Title bar at (10, 10): its frame to 10 mm from the right, the title centred inside.
    const auto rects = ItemsOf(page, PageItem::Kind::Rectangle);
    QCOMPARE(rects.size(), std::size_t(2));
    QCOMPARE(rects[0]->x1, 10.0);
    QCOMPARE(rects[0]->y1, 10.0);
    QCOMPARE(rects[0]->x2, 200.0);
    QCOMPARE(rects[0]->y2, 15.0);
    const PageItem* title = FindText(page, kTitle);
    QVERIFY(title);
    QCOMPARE(title->x1, 105 - kTitle.size());
    QCOMPARE(title->y1, 10.5);

    // The header, wrapped at 190 mm, from x = 10 one empty line under the bar.
    const QString header = RecordsReportHeader(Source(1, 1));
    QCOMPARE(header,
             u"ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ. ΣΥΣΤΗΜΑ:ΑΠΟΘΗΚΗ [4] , ΖΩΝΗ "
             u"ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ:[1] ΨΥΓΕΙΟ , ΜΗΝΑΣ/ΕΤΟΣ:Μάιος/2026"_s);
    const PageItem* first = FindText(page,
                                     u"ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ. ΣΥΣΤΗΜΑ:ΑΠΟΘΗΚΗ [4] , ΖΩΝΗ "
                                     u"ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ:[1] ΨΥΓΕΙΟ ,"_s);
    QVERIFY(first);
    QCOMPARE(first->x1, 10.0);
    QCOMPARE(first->y1, 19.0);
    const PageItem* second = FindText(page, u"ΜΗΝΑΣ/ΕΤΟΣ:Μάιος/2026"_s);
    QVERIFY(second);
    QCOMPARE(second->y1, 23.0);

    // The frame and the three separators at quarter = 47.5 mm.
    QCOMPARE(rects[1]->x1, 10.0);
    QCOMPARE(rects[1]->y1, 34.0);
    QCOMPARE(rects[1]->x2, 200.0);
    QCOMPARE(rects[1]->y2, 287.0);
    const auto lines = ItemsOf(page, PageItem::Kind::Line);
    QCOMPARE(lines.size(), std::size_t(3));
    const double xs[] = {57.5, 105.0, 152.5};
    for (int k = 0; k < 3; ++k) {
      QCOMPARE(lines[k]->x1, xs[k]);
      QCOMPARE(lines[k]->x2, xs[k]);
      QCOMPARE(lines[k]->y1, 34.0);
      QCOMPARE(lines[k]->y2, 287.0);
    }

    // The record at the top of column 0: its moment from x = 12, its reading ending at 55.5.
    const PageItem* moment = FindText(page, MomentCell(1));
    QVERIFY(moment);
    QCOMPARE(moment->x1, 12.0);
    QCOMPARE(moment->y1, 35.0);
    const PageItem* reading = FindText(page, ReadingCell(1));
    QVERIFY(reading);
    QVERIFY(qAbs(reading->x2 - 55.5) < kEps);
    QCOMPARE(reading->y1, 35.0);

    // The page text in the title bar, ending 20 mm from the right.
    const PageItem* number = FindText(page, u"Σελίδα 1/1"_s);
    QVERIFY(number);
    QCOMPARE(number->y1, 10.5);
    QCOMPARE(number->x2, 190.0);
    QCOMPARE(PageTexts(jobs[0]), QStringList{u"Σελίδα 1/1"_s});
  }

  void columnsAndPages_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("height");
    QTest::addColumn<QStringList>("pageTexts");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<double>("lastY");
    const QStringList one{u"Σελίδα 1/1"_s};
    QTest::newRow("column 0 filled exactly") << 63 << 297.0 << one << 0 << 283.0;
    QTest::newRow("one past column 0") << 64 << 297.0 << one << 1 << 35.0;
    QTest::newRow("page filled exactly") << 252 << 297.0 << one << 3 << 283.0;
    QTest::newRow("one past the page")
        << 253 << 297.0 << QStringList{u"Σελίδα 1/2"_s, u"Σελίδα 2/2"_s} << 0 << 35.0;
    QTest::newRow("120 at 50 a column") << 120 << 246.0 << one << 2 << 35.0 + 19 * 4;
    QTest::newRow("450 at 50 a column")
        << 450 << 246.0 << QStringList{u"Σελίδα 1/3"_s, u"Σελίδα 2/3"_s, u"Σελίδα 3/3"_s} << 0
        << 35.0 + 49 * 4;
  }
  void columnsAndPages() {
    QFETCH(int, count);
    QFETCH(double, height);
    QFETCH(QStringList, pageTexts);
    const auto jobs = Print(Source(1, count), {210, height});
    QCOMPARE(jobs.size(), std::size_t(1));
    QCOMPARE(PageTexts(jobs[0]), pageTexts);
    QCOMPARE(jobs[0].pages.size(), std::size_t(pageTexts.size()));
    // Every page repeats the title bar, the frame and the separators.
    for (const Page& page : jobs[0].pages) {
      QVERIFY(FindText(page, kTitle));
      QCOMPARE(ItemsOf(page, PageItem::Kind::Rectangle).size(), std::size_t(2));
      QCOMPARE(ItemsOf(page, PageItem::Kind::Line).size(), std::size_t(3));
    }
    // All records, in ascending row order, none lost or doubled.
    QStringList all;
    for (const Page& page : jobs[0].pages) all += Moments(page);
    QCOMPARE(all.size(), count);
    for (int row = 1; row <= count; ++row) QCOMPARE(all[row - 1], MomentCell(row));
    // The last record's place.
    const PageItem* last = FindText(jobs[0].pages.back(), MomentCell(count));
    QVERIFY(last);
    QFETCH(int, lastColumn);
    QFETCH(double, lastY);
    QCOMPARE(last->x1, 47.5 * lastColumn + 12);
    QCOMPARE(last->y1, lastY);
    // No record reaches below the frame.
    for (const Page& page : jobs[0].pages)
      for (const PageItem* text : ItemsOf(page, PageItem::Kind::Text))
        QVERIFY(text->y2 <= height - 10 + kEps);
  }

  void bottomUpSelectionPrintsAscending() {
    const auto up = Print(Source(70, 3));
    const auto down = Print(Source(3, 70));
    QCOMPARE(up[0].Texts(), down[0].Texts());
    const QStringList moments = Moments(up[0].pages[0]);
    QCOMPARE(moments.size(), 68);
    QCOMPARE(moments.front(), MomentCell(3));
    QCOMPARE(moments.back(), MomentCell(70));
  }

  void longPointNameMovesTheFrameDown() {
    const auto jobs = Print(Source(1, 300, LongPointText()));
    const Page& page = jobs[0].pages[0];
    // The header's lines, each within 190 mm, one below the other from 19 mm.
    QStringList header;
    double headerBottom = 0;
    for (const PageItem* text : ItemsOf(page, PageItem::Kind::Text)) {
      if (text->y1 < 19 || text->x1 != 10) continue;
      header << text->text;
      QVERIFY(text->x2 - text->x1 <= 190 + kEps);
      headerBottom = std::max(headerBottom, text->y2);
    }
    QVERIFY2(header.size() >= 4, qPrintable(header.join(u'|')));
    QCOMPARE(header.join(u' '), RecordsReportHeader(Source(1, 1, LongPointText())));
    QVERIFY(headerBottom > 34);
    // The frame one empty line below the header, the first record 1 mm below the frame, the
    // separators from the frame's top: nothing overlaps.
    const auto rects = ItemsOf(page, PageItem::Kind::Rectangle);
    QCOMPARE(rects[1]->y1, headerBottom + 4);
    for (const PageItem* line : ItemsOf(page, PageItem::Kind::Line))
      QCOMPARE(line->y1, headerBottom + 4);
    const PageItem* first = FindText(page, MomentCell(1));
    QCOMPARE(first->y1, headerBottom + 5);
    // Fewer records a column, and the page count follows: 2 pages, the second as the first.
    const RecordsReportLayout layout =
        LayOutRecordsReport(FixedPageDeviceMeasure(), 297, headerBottom, 300);
    QVERIFY(layout.perColumn < 63);
    QCOMPARE(layout.pageCount, int(jobs[0].pages.size()));
    QCOMPARE(PageTexts(jobs[0]).back(), u"Σελίδα %1/%1"_s.arg(jobs[0].pages.size()));
    const auto rects2 = ItemsOf(jobs[0].pages.back(), PageItem::Kind::Rectangle);
    QCOMPARE(rects2[1]->y1, headerBottom + 4);
  }

  void shortHeaderKeepsTheFrameAt34() {
    const RecordsReportLayout layout = LayOutRecordsReport(FixedPageDeviceMeasure(), 297, 30, 1);
    QCOMPARE(layout.frameTop, 34.0);
    QCOMPARE(layout.firstLine, 35.0);
    QCOMPARE(layout.perColumn, 63);
    QCOMPARE(layout.pageCount, 1);
  }

  // The frame moves only for a header that runs into it, never for one that ends above it.
  void frameMovesOnlyForAHeaderReachingIt_data() {
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("headerLines");
    QTest::addColumn<double>("frameTop");
    QTest::newRow("two lines") << 0 << 2 << 34.0;
    QTest::newRow("three lines, ending at 31 mm") << 6 << 3 << 34.0;
    QTest::newRow("four lines, ending at 35 mm") << 10 << 4 << 39.0;
  }

  void frameMovesOnlyForAHeaderReachingIt() {
    QFETCH(int, words);
    QString point = u"[7]"_s;
    for (int i = 0; i < words; ++i) point += u" ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ"_s;
    const auto jobs = Print(Source(1, 2, point));
    const Page& page = jobs.at(0).pages.at(0);
    int lines = 0;
    for (const PageItem* text : ItemsOf(page, PageItem::Kind::Text))
      if (text->x1 == 10 && text->y1 >= 19) ++lines;
    QTEST(lines, "headerLines");
    QFETCH(double, frameTop);
    QCOMPARE(ItemsOf(page, PageItem::Kind::Rectangle)[1]->y1, frameTop);
    for (const PageItem* line : ItemsOf(page, PageItem::Kind::Line)) QCOMPARE(line->y1, frameTop);
    QCOMPARE(FindText(page, MomentCell(1))->y1, frameTop + 1);
    QCOMPARE(FindText(page, MomentCell(2))->y1, frameTop + 5);
  }

  // Where the header ends, as measured on a real printer's font, against the frame at 34 mm.
  void frameTopFromTheHeaderBottom_data() {
    QTest::addColumn<double>("headerBottom");
    QTest::addColumn<double>("frameTop");
    QTest::newRow("well above") << 27.0 << 34.0;
    QTest::newRow("less than a line above") << 33.02 << 34.0;
    QTest::newRow("on the frame") << 34.0 << 34.0;
    QTest::newRow("just past it") << 34.5 << 38.5;
  }

  void frameTopFromTheHeaderBottom() {
    QFETCH(double, headerBottom);
    QFETCH(double, frameTop);
    const RecordsReportLayout layout =
        LayOutRecordsReport(FixedPageDeviceMeasure(), 297, headerBottom, 1);
    QCOMPARE(layout.frameTop, frameTop);
    QCOMPARE(layout.firstLine, frameTop + 1);
  }

  void noRowPrintsNothing() { QVERIFY(Print(Source(0, 0)).empty()); }

 private:
  // A page model on the full fixed area in the report's font, to measure with.
  const PageModel& FixedPageDeviceMeasure() {
    static const FixedPageDevice device;
    static PageModel page(device);
    page.SetFontSize(8);
    return page;
  }
};

QTEST_GUILESS_MAIN(TestRecordsReport)
#include "tst_records_report.moc"
