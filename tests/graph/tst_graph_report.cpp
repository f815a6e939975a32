/*
 * Lays out the marked-points report and the graph picture into recorded page items and compares
 * their texts and positions, in millimetres, with values worked out by hand. Print() sends a
 * made-up marker list through a fresh page model and returns the finished documents; FindText()
 * and ItemsOf() then pick single items out of a page. The picture test builds its four surfaces
 * from plain rectangles and names, so nothing is rendered. Expected texts carry a decimal comma,
 * so the Greek default locale set in initTestCase() has to be in force before a report is laid
 * out.
 */
#include <QLocale>
#include <QTest>

#include "data/Moment.h"
#include "graph/GraphReport.h"
#include "graph/MarkedPointsReport.h"
#include "print/FixedPageDevice.h"

// The marked-points report and the graph picture through the recording backend, on the fixed
// measure (8 pt: 2 mm a character, 4 mm a line, A4 210 x 297 mm). A marker's entry there takes
// three lines (its moment line wraps at 91 mm) and, with the two line breaks after it, measures
// 20 mm; entries follow each other every 16 mm from 35 mm, so a column holds 15 of them
// (35 + 14 x 16 + 20 = 279 <= 287, the 16th would end at 295).

using namespace Qt::StringLiterals;

namespace {

// Slack for the checks written as an inequality or an absolute difference; QCOMPARE on doubles
// already has a relative tolerance of its own.
constexpr double kEps = 1e-9;
const QString kTitle = u"SENTARIX Zozodov plus RV / ΜΑΡΚΑΡΙΣΜΕΝΑ ΣΗΜΕΙΑ"_s;
const QString kSystem = u"ΑΠΟΘΗΚΗ [4]"_s;
const QString kPoint = u"[1] ΨΥΓΕΙΟ"_s;

// Element 0 is a blank placeholder, so marker k is element k and Markers(0) still holds one
// element. Marker k has the value -18.5 + k and lies k x 10 minutes before 23:50: marker 1 is
// -17.5 at 23:40. Up to 143 markers stay on 31 May.
std::vector<RecordSample> Markers(int count) {
  std::vector<RecordSample> list{RecordSample{}};
  for (int k = 1; k <= count; ++k)
    list.push_back({-18.5f + k, MakeMoment(2026, 5, 31, 23, 50).addSecs(-600LL * k), 0});
  return list;
}

std::vector<PageDocument> Print(const std::vector<RecordSample>& markers) {
  const FixedPageDevice device;
  PageModel page(device);
  PrintMarkedPointsReport(page, kSystem, kPoint, markers);
  return page.TakeFinishedDocuments();
}

// Matches the whole text of one recorded item, so a wrapped paragraph must be looked up by one of
// its printed lines. The pointer leads into `page` and lives no longer than it; a missing text
// gives nullptr, which callers check before use.
const PageItem* FindText(const Page& page, const QString& text) {
  for (const PageItem& item : page.items)
    if (item.kind == PageItem::Kind::Text && item.text == text) return &item;
  return nullptr;
}

// Keeps the recorded order, on which the tests rely when they take rects[1] as the frame. The
// pointers refer to the page's own items, so the documents must outlive them.
std::vector<const PageItem*> ItemsOf(const Page& page, PageItem::Kind kind) {
  std::vector<const PageItem*> found;
  for (const PageItem& item : page.items)
    if (item.kind == kind) found.push_back(&item);
  return found;
}

// Uses the default locale, with at most seven significant digits and no trailing zeros: k = 1
// gives "-17,5". The value formula repeats the one in Markers() and must change with it.
QString ValueLine(int k) {
  return u"Ένδειξη μαρκαρισμένου σημείου %1: %2 °C"_s.arg(k).arg(
      QLocale().toString(-18.5 + k, 'g', 7));
}

// A picture with nothing but a name, enough to tell which surface a recorded picture item came
// from.
class NamedPicture : public PagePicture {
 public:
  explicit NamedPicture(QString name) : name_(std::move(name)) {}
  QString Name() const override { return name_; }

 private:
  QString name_;
};

GraphPrintSurface Surface(const char* name, QRectF geometry) {
  return {std::make_shared<NamedPicture>(QString::fromLatin1(name)), geometry};
}

}  // namespace

class TestGraphReport : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
  void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

  void entryText() {
    const RecordSample marker{-18.25f, MakeMoment(2026, 1, 5, 7, 3), 0};
    QCOMPARE(MarkedPointEntry(12, marker),
             u"Χρόνος μαρκαρισμένου σημείου 12: 05/01/2026 - 07:03\r\n"
             u"Ένδειξη μαρκαρισμένου σημείου 12: -18,25 °C"_s);
    // The last field selects the unit: 0 gave °C above, 1 gives %RH here. Both values are exact in
    // a float, so no stray digits can appear.
    const RecordSample humid{55.5f, MakeMoment(2026, 12, 31, 23, 59), 1};
    QVERIFY(MarkedPointEntry(1, humid).endsWith(u": 55,5 %RH"_s));
  }

  void threeMarkersOnePage() {
    const auto jobs = Print(Markers(3));
    QCOMPARE(jobs.size(), std::size_t(1));
    QCOMPARE(jobs[0].pages.size(), std::size_t(1));
    const Page& page = jobs[0].pages[0];
    const PageItem* title = FindText(page, kTitle);
    QVERIFY(title);
    QCOMPARE(title->y1, 10.5);
    // The header, system " | " point, from x = 10 under the title bar.
    const PageItem* header = FindText(page, u"ΑΠΟΘΗΚΗ [4] | [1] ΨΥΓΕΙΟ"_s);
    QVERIFY(header);
    QCOMPARE(header->x1, 10.0);
    QCOMPARE(header->y1, 19.0);
    const PageItem* number = FindText(page, u"Σελίδα 1/1"_s);
    QVERIFY(number);
    QCOMPARE(number->y1, 10.5);
    QCOMPARE(number->x2, 190.0);
    // Frame and the one separator at half = 95 mm.
    const auto rects = ItemsOf(page, PageItem::Kind::Rectangle);
    QCOMPARE(rects.size(), std::size_t(2));
    QCOMPARE(rects[1]->y1, 34.0);
    QCOMPARE(rects[1]->x2, 200.0);
    QCOMPARE(rects[1]->y2, 287.0);
    const auto lines = ItemsOf(page, PageItem::Kind::Line);
    QCOMPARE(lines.size(), std::size_t(1));
    // The half of 95 mm is added to the 10 mm at which the header starts too: 10 + 95 = 105, and
    // 10 + 2 x 95 = 200 is the frame's right edge.
    QCOMPARE(lines[0]->x1, 105.0);
    QCOMPARE(lines[0]->y1, 34.0);
    QCOMPARE(lines[0]->y2, 287.0);
    // The entries in column 0, their moment line wrapped at 91 mm, one empty line between them.
    for (int k = 1; k <= 3; ++k) {
      // The full moment line has 50 characters, 100 mm. Up to the dash it has 44, 88 mm, which
      // fits into 91, so the clock time goes to the second line and the search text ends with the
      // dash.
      const PageItem* time =
          FindText(page, u"Χρόνος μαρκαρισμένου σημείου %1: %2 -"_s.arg(k).arg(ListDay(k)));
      QVERIFY2(time, qPrintable(QString::number(k)));
      QCOMPARE(time->x1, 12.0);
      QCOMPARE(time->y1, 35.0 + 16 * (k - 1));
      QVERIFY(time->x2 - time->x1 <= 91 + kEps);
      const PageItem* value = FindText(page, ValueLine(k));
      QVERIFY(value);
      // Two moment lines of 4 mm come first, so the value is 8 mm below the entry's top.
      QCOMPARE(value->y1, 35.0 + 16 * (k - 1) + 8);
    }
  }

  // `lastPage` counts from 1 and `lastColumn` from 0. With 15 entries a column and 30 a page, 75
  // markers are two full pages and a full column 0 on the third, whose last entry starts at 35 +
  // 14 x 16 = 259 mm.
  void columnsAndPages_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<double>("lastY");
    QTest::newRow("column 0 filled exactly") << 15 << 1 << 1 << 0 << 35.0 + 14 * 16;
    QTest::newRow("next starts column 1") << 16 << 1 << 1 << 1 << 35.0;
    QTest::newRow("page filled exactly") << 30 << 1 << 1 << 1 << 35.0 + 14 * 16;
    QTest::newRow("next starts page 2") << 31 << 2 << 2 << 0 << 35.0;
    QTest::newRow("three pages") << 75 << 3 << 3 << 0 << 35.0 + 14 * 16;
  }
  void columnsAndPages() {
    QFETCH(int, count);
    QFETCH(int, pages);
    const auto jobs = Print(Markers(count));
    QCOMPARE(jobs.size(), std::size_t(1));
    QCOMPARE(int(jobs[0].pages.size()), pages);
    // Every page: title, header, its own page text with the same count, frame and separator.
    for (int p = 1; p <= pages; ++p) {
      const Page& page = jobs[0].pages[std::size_t(p - 1)];
      QVERIFY(FindText(page, kTitle));
      QVERIFY(FindText(page, u"ΑΠΟΘΗΚΗ [4] | [1] ΨΥΓΕΙΟ"_s));
      QVERIFY(FindText(page, u"Σελίδα %1/%2"_s.arg(p).arg(pages)));
      QCOMPARE(ItemsOf(page, PageItem::Kind::Rectangle).size(), std::size_t(2));
      QCOMPARE(ItemsOf(page, PageItem::Kind::Line).size(), std::size_t(1));
      for (const PageItem* text : ItemsOf(page, PageItem::Kind::Text))
        QVERIFY(text->y2 <= 287 + kEps);
    }
    // Every marker once, in order.
    QStringList values;
    // A value line fits into the column unwrapped, so each marker yields one text with this
    // beginning. The count below finds a lost or repeated marker, the loop after it a wrong order.
    for (const QString& text : jobs[0].Texts())
      if (text.startsWith(u"Ένδειξη")) values << text;
    QCOMPARE(values.size(), count);
    for (int k = 1; k <= count; ++k) QCOMPARE(values[k - 1], ValueLine(k));
    QFETCH(int, lastPage);
    QFETCH(int, lastColumn);
    QFETCH(double, lastY);
    const Page& page = jobs[0].pages[std::size_t(lastPage - 1)];
    // The search text holds for numbers of up to two digits: 45 characters to the dash are 90 mm.
    // With three digits they would be 92 mm, more than the 91 available, and the dash would move
    // to the next line.
    const PageItem* last =
        FindText(page, u"Χρόνος μαρκαρισμένου σημείου %1: %2 -"_s.arg(count).arg(ListDay(count)));
    QVERIFY(last);
    QCOMPARE(last->x1, 95.0 * lastColumn + 12);
    QCOMPARE(last->y1, lastY);
  }

  // A header that wraps down to the frame moves the frame and the entries below it.
  void longHeaderMovesTheFrame() {
    // 30 repeats of 18 characters make a header of over 550 characters, which needs at least six
    // lines even at the full page width and so ends well below 34 mm.
    QString point = u"[7]"_s;
    for (int i = 0; i < 30; ++i) point += u" ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ"_s;
    const FixedPageDevice device;
    PageModel page(device);
    PrintMarkedPointsReport(page, kSystem, point, Markers(40));
    const auto jobs = page.TakeFinishedDocuments();
    for (const Page& printed : jobs.at(0).pages) {
      // Header lines start at x = 10 and entries at 12 or further right, so the lowest text at x =
      // 10 is the header's last line. Anything at x = 10 in the title bar lies higher and cannot
      // win.
      double headerBottom = 0;
      for (const PageItem* text : ItemsOf(printed, PageItem::Kind::Text))
        if (text->x1 == 10) headerBottom = std::max(headerBottom, text->y2);
      QVERIFY(headerBottom > 34);
      const auto rects = ItemsOf(printed, PageItem::Kind::Rectangle);
      // The moved frame leaves one line, 4 mm, under the header, and the entries start 1 mm inside
      // it, hence the + 5 below.
      QCOMPARE(rects[1]->y1, headerBottom + 4);
      QCOMPARE(ItemsOf(printed, PageItem::Kind::Line)[0]->y1, headerBottom + 4);
      for (const PageItem* text : ItemsOf(printed, PageItem::Kind::Text)) {
        if (text->x1 == 10 || text->y1 < 11) continue;  // header, title and page text
        QVERIFY(text->y1 >= headerBottom + 5 - kEps);
        QVERIFY(text->y2 <= 287 + kEps);
      }
    }
    // The count follows the smaller columns: every page text names the pages printed.
    const QString count = QString::number(jobs[0].pages.size());
    QVERIFY(jobs[0].pages.size() > 1);
    for (const QString& text : jobs[0].Texts())
      if (text.startsWith(u"Σελίδα ")) QVERIFY(text.endsWith(u'/' + count));
  }

  // A header that ends above the frame leaves it at 34 mm; one that runs into it moves it.
  void frameMovesOnlyForAHeaderReachingIt_data() {
    // A header of n lines ends at 19 + 4n mm: three lines end at 31 and leave the frame alone,
    // four end at 35 and push it to 35 + 4 = 39.
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("headerLines");
    QTest::addColumn<double>("frameTop");
    QTest::newRow("one line") << 0 << 1 << 34.0;
    QTest::newRow("three lines, ending at 31 mm") << 12 << 3 << 34.0;
    QTest::newRow("four lines, ending at 35 mm") << 16 << 4 << 39.0;
  }

  void frameMovesOnlyForAHeaderReachingIt() {
    QFETCH(int, words);
    QString point = u"[7]"_s;
    for (int i = 0; i < words; ++i) point += u" ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ"_s;
    const FixedPageDevice device;
    PageModel page(device);
    PrintMarkedPointsReport(page, kSystem, point, Markers(2));
    const auto jobs = page.TakeFinishedDocuments();
    const Page& printed = jobs.at(0).pages.at(0);
    int lines = 0;
    // The bound of 19 mm, where the header starts, keeps the title line at 10.5 out of the count.
    for (const PageItem* text : ItemsOf(printed, PageItem::Kind::Text))
      if (text->x1 == 10 && text->y1 >= 19) ++lines;
    QTEST(lines, "headerLines");
    QFETCH(double, frameTop);
    QCOMPARE(ItemsOf(printed, PageItem::Kind::Rectangle)[1]->y1, frameTop);
    QCOMPARE(ItemsOf(printed, PageItem::Kind::Line)[0]->y1, frameTop);
    const PageItem* first =
        FindText(printed, u"Χρόνος μαρκαρισμένου σημείου 1: %1 -"_s.arg(ListDay(1)));
    QVERIFY(first);
    QCOMPARE(first->y1, frameTop + 1);
  }

  void noMarkersPrintNothing() {
    // The list tested here is not empty: it holds the placeholder alone, which must not count as a
    // marker.
    QVERIFY(!HasMarkedPoints(Markers(0)));
    QVERIFY(HasMarkedPoints(Markers(1)));
    // No document at all is expected, not one with an empty page.
    QVERIFY(Print(Markers(0)).empty());
  }

  // The scale is the smaller of 297 / width and 210 / height of the area the four rectangles
  // cover. "window" gives 0.273 against 0.278, "twice as wide" (790 x 400) 0.376 against 0.525,
  // "tall" (300 x 700) 0.99 against 0.3.
  void graphPictureFitsTheLandscapePage_data() {
    QTest::addColumn<QRectF>("unit");
    QTest::addColumn<QRectF>("time");
    QTest::addColumn<QRectF>("plot");
    QTest::addColumn<QRectF>("details");
    QTest::addColumn<double>("scale");
    // The window's layout: 1088 x 756 from the value axis' top left, limited by the page width.
    QTest::newRow("window") << QRectF(0, 8, 64, 500) << QRectF(64, 504, 1024, 150)
                            << QRectF(64, 8, 1000, 480) << QRectF(0, 654, 1088, 110)
                            << 297.0 / 1088;
    // Twice as wide as high: limited by the width too.
    QTest::newRow("twice as wide")
        << QRectF(10, 20, 50, 300) << QRectF(60, 300, 740, 60) << QRectF(60, 20, 740, 280)
        << QRectF(10, 360, 790, 60) << 297.0 / 790;
    // Tall: limited by the height.
    QTest::newRow("tall") << QRectF(0, 0, 50, 500) << QRectF(50, 500, 250, 100)
                          << QRectF(50, 0, 250, 500) << QRectF(0, 600, 300, 100) << 210.0 / 700;
  }
  void graphPictureFitsTheLandscapePage() {
    QFETCH(QRectF, unit);
    QFETCH(QRectF, time);
    QFETCH(QRectF, plot);
    QFETCH(QRectF, details);
    QFETCH(double, scale);
    const GraphPrintout printout{Surface("Unitpic", unit), Surface("Timepic", time),
                                 Surface("GraphPict", plot),
                                 Surface("PrintedGraphDetails", details)};
    QVERIFY(qAbs(GraphPrintScale(printout, {297, 210}) - scale) < kEps);
    const FixedPageDevice device;
    PageModel page(device);
    PrintGraphReport(page, printout);
    const auto jobs = page.TakeFinishedDocuments();
    QCOMPARE(jobs.size(), std::size_t(1));
    QCOMPARE(jobs[0].pages.size(), std::size_t(1));
    const Page& printed = jobs[0].pages[0];
    QCOMPARE(printed.orientation, Orientation::Landscape);
    // No title bar, no page text: only the four pictures, in this order.
    QVERIFY(jobs[0].Texts().isEmpty());
    const auto pictures = ItemsOf(printed, PageItem::Kind::Picture);
    QCOMPARE(pictures.size(), std::size_t(4));
    const QStringList order{u"Unitpic"_s, u"Timepic"_s, u"GraphPict"_s, u"PrintedGraphDetails"_s};
    const QRectF rects[] = {unit, time, plot, details};
    for (int i = 0; i < 4; ++i) {
      const PageItem* item = pictures[std::size_t(i)];
      QCOMPARE(item->picture->Name(), order[i]);
      // The value axis' top left corner becomes the page's origin. In the "window" row the time
      // axis starts 504 - 8 = 496 below it, which prints at about 135.4 mm.
      QVERIFY(qAbs(item->x1 - (rects[i].left() - unit.left()) * scale) < kEps);
      QVERIFY(qAbs(item->y1 - (rects[i].top() - unit.top()) * scale) < kEps);
      QVERIFY(qAbs(item->x2 - item->x1 - rects[i].width() * scale) < kEps);
      QVERIFY(qAbs(item->y2 - item->y1 - rects[i].height() * scale) < kEps);
      QVERIFY(item->x2 <= 297 + kEps && item->y2 <= 210 + kEps);
    }
  }

  void legendKeepsTheLabelColours() {
    GraphLegendSource source;
    source.caption = u"SENTARIX Zozodov plus RV / Γράφημα (ΣΥΣΤΗΜΑ:Α , ΖΩΝΗ ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ:Β)"_s;
    source.unitCaption = {u"Mονάδα μέτρησης"_s, {0, 0, 0}};
    // The text brings its own leading blank, so after the joining ": " two blanks stand in the
    // expected unit line.
    source.unitText = u" °C"_s;
    source.maxCaption = {u"Μέγιστο Όριο"_s, {255, 0, 0}};
    source.maxText = u"-15,0"_s;
    source.minCaption = {u"Ελάχιστο Όριο"_s, {0, 0, 255}};
    source.minText = u"-25,0"_s;
    const auto lines = GraphLegendLines(source);
    QCOMPARE(lines.size(), std::size_t(5));
    QCOMPARE(lines[0].text, source.caption);
    QVERIFY(lines[1].text.isEmpty());
    QCOMPARE(lines[2].text, u"Mονάδα μέτρησης:  °C"_s);
    QCOMPARE(lines[3].text, u"Μέγιστο Όριο: -15,0"_s);
    QCOMPARE(lines[4].text, u"Ελάχιστο Όριο: -25,0"_s);
    // The caption is given without a colour and comes out black, while the limit lines take the
    // colour of their captions.
    QCOMPARE(lines[0].colour, (Rgb{0, 0, 0}));
    QCOMPARE(lines[3].colour, (Rgb{255, 0, 0}));
    QCOMPARE(lines[4].colour, (Rgb{0, 0, 255}));
  }

 private:
  // The day part of marker k's moment as the entry writes it.
  static QString ListDay(int k) {
    // Repeats the moment formula of Markers(); change both together, or the searches for moment
    // lines find nothing.
    return MakeMoment(2026, 5, 31, 23, 50).addSecs(-600LL * k).toString(u"dd/MM/yyyy"_s);
  }
};

// Runs on a QCoreApplication, so no widget or other GUI object may be created in these tests.
QTEST_GUILESS_MAIN(TestGraphReport)
#include "tst_graph_report.moc"
