/*
 * Checks page layout arithmetic, report helpers and printer name matching without a printer. Tests
 * that lay out pages build a fresh Model, move its cursor, print or draw, then read back the items
 * of the open document in millimetres. Because the device has fixed character sizes, expected
 * positions are plain sums, such as 3 characters x 2 mm = 6 mm. Functions ending in _data fill the
 * rows that the test of the same name fetches, so column names and types must agree between the
 * two.
 */
#include <QTest>

#include "print/FixedPageDevice.h"
#include "print/PageModel.h"
#include "print/PrintPrimitives.h"
#include "print/PrinterMatch.h"

// The fixed device: at 8 pt a character is 2 mm wide and a line 4 mm high, on a 210 x 297 mm
// drawing area.

using namespace Qt::StringLiterals;

namespace {

// Line height in mm at 8 pt. Expected heights built from it hold only while the page keeps that
// font size.
constexpr double kLine = 4;

// The page is built from the device, so device has to stay declared before page: members are
// initialised in declaration order.
struct Model {
  FixedPageDevice device;
  PageModel page{device};
  Model() { page.SetFontSize(8); }
};

// The reference points into the open document, so it is of no use once that document is ended or
// cancelled. The at() call throws when the page does not exist, for example when nothing has been
// printed yet.
const std::vector<PageItem>& Items(const PageModel& page, int index = 0) {
  return page.OpenDocument().pages.at(index).items;
}

}  // namespace

class TestPageModel : public QObject {
  Q_OBJECT
 private slots:
  // A remainder that is exactly as wide as the limit stays whole, but while a longer text is being
  // split, the part before a break must be narrower. With 10 mm, "ABCDE" (10 mm) fits, while in
  // "AB CDE" (12 mm) the prefix "AB CD" reaches 10 mm and the break falls at the space before it.
  void wrapText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("wrapped");
    QTest::addColumn<int>("lines");
    QTest::newRow("fits") << u"AB CD"_s << 100.0 << u"AB CD"_s << 1;
    QTest::newRow("empty") << u""_s << 10.0 << u""_s << 1;
    QTest::newRow("exactly as wide fits") << u"ABCDE"_s << 10.0 << u"ABCDE"_s << 1;
    QTest::newRow("break at the last space") << u"AB CDE"_s << 10.0 << u"AB\r\nCDE"_s << 2;
    // "ABCD " is exactly 10 mm: it already forces the break, at its own space.
    QTest::newRow("prefix exactly as wide breaks") << u"ABCD EF"_s << 10.0 << u"ABCD\r\nEF"_s << 2;
    QTest::newRow("several lines") << u"AA BB CC DD EE"_s << 12.0 << u"AA BB\r\nCC DD\r\nEE"_s << 3;
    // The prefix " ABCD" reaches 10 mm and its last space is the first character, so the first
    // line is empty. The rest has no space and splits after 4 characters, 8 mm.
    QTest::newRow("space first gives an empty line")
        << u" ABCDEFGH"_s << 10.0 << u"\r\nABCD\r\nEFGH"_s << 3;
    // A word wider than the width is broken after the characters that stay narrower.
    QTest::newRow("long word broken")
        << u"ABCDEFGHIJKL"_s << 10.0 << u"ABCD\r\nEFGH\r\nIJKL"_s << 3;
    QTest::newRow("long word after a short one")
        << u"AB CDEFGHIJ"_s << 10.0 << u"AB\r\nCDEF\r\nGHIJ"_s << 3;
    // Even "A" (2 mm) is wider than 1 mm, yet each line takes one character; otherwise the
    // wrapping could not advance.
    QTest::newRow("one character wider than the width") << u"AB"_s << 1.0 << u"A\r\nB"_s << 2;
    // After "ABCD" the remainder "EF GH" is exactly 10 mm and stays whole, so its space is no
    // break.
    QTest::newRow("space at the break of a long word")
        << u"ABCDEF GH"_s << 10.0 << u"ABCD\r\nEF GH"_s << 2;
  }
  void wrapText() {
    QFETCH(QString, text);
    QFETCH(double, width);
    Model m;
    // WrapText rewrites text in place and returns the line count, so the wrapped column is
    // compared with the same variable afterwards.
    const int lines = WrapText(m.page, text, width);
    QTEST(text, "wrapped");
    QTEST(lines, "lines");
  }

  void printLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<double>("yAfter");
    QTest::newRow("two lines") << u"A\r\nB"_s << QStringList{u"A"_s, u"B"_s} << 2 * kLine;
    // PrintLines differs from Print here: a closing CR LF counts no further line, whereas Print
    // advances two lines for a lone CR LF.
    QTest::newRow("final line break adds no line") << u"A\r\n"_s << QStringList{u"A"_s} << kLine;
    // Empty lines leave no item on the page but still move y, so the printed list can be shorter
    // than the number of lines advanced.
    QTest::newRow("empty text is one empty line") << u""_s << QStringList{} << kLine;
    QTest::newRow("empty first line") << u"\r\nA"_s << QStringList{u"A"_s} << 2 * kLine;
    QTest::newRow("empty line between")
        << u"A\r\n\r\nB"_s << QStringList{u"A"_s, u"B"_s} << 3 * kLine;
  }
  void printLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, printed);
    Model m;
    PrintLines(m.page, text, 12);
    QCOMPARE(m.page.OpenDocument().Texts(), printed);
    for (const PageItem& item : Items(m.page)) QCOMPARE(item.x1, 12.0);
    QTEST(m.page.Y(), "yAfter");
    QCOMPARE(m.page.X(), 0.0);
  }

  // A print of a text with k CR LF pairs advances by k + 1 lines; a text that is only a CR LF
  // advances by two.
  void printAdvance_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("no pair") << u"A"_s << 1;
    QTest::newRow("empty") << u""_s << 1;
    QTest::newRow("only CR LF") << u"\r\n"_s << 2;
    QTest::newRow("one pair") << u"A\r\nB"_s << 2;
    QTest::newRow("three pairs") << u"A\r\nB\r\n\r\nC"_s << 4;
    QTest::newRow("two CR LF") << u"\r\n\r\n"_s << 3;
  }
  void printAdvance() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    Model m;
    // Starting away from zero shows that Print adds to y but resets x. Three pairs give 4 lines,
    // so y ends at 50 + 4 x 4 = 66.
    m.page.SetPosition(30, 50);
    m.page.Print(text);
    QCOMPARE(m.page.Y(), 50 + lines * kLine);
    QCOMPARE(m.page.X(), 0.0);
    QCOMPARE(m.page.TextHeight(text), lines * kLine);
  }

  void linesAfterTheFirstStartAtZero() {
    Model m;
    m.page.SetPosition(30, 0);
    m.page.Print(u"AB\r\nC");
    QCOMPARE(Items(m.page).at(0).x1, 30.0);
    QCOMPARE(Items(m.page).at(1).x1, 0.0);
    QCOMPARE(Items(m.page).at(1).y1, kLine);
  }

  void measure() {
    Model m;
    QCOMPARE(m.page.TextWidth(u"ABC"), 6.0);
    // The widest line.
    QCOMPARE(m.page.TextWidth(u"A\r\nABCD\r\nAB"), 8.0);
    QCOMPARE(m.page.TextHeight(u"A\r\nB\r\nC"), 3 * kLine);
  }

  void originMovedAndRestored() {
    Model m;
    // The left edge gets the coordinate -10, and items are stored from the edge of the drawing
    // area: x = 0 is stored as 0 - (-10) = 10. SetUnitMillimetres puts the origin back at the
    // edge.
    m.page.SetLeftEdge(-10);
    m.page.SetX(0);
    m.page.Print(u"A\r\nB");
    m.page.SetUnitMillimetres();
    m.page.SetX(10);
    m.page.Print(u"C");
    m.page.SetX(0);
    m.page.Print(u"D");
    const auto& items = Items(m.page);
    QCOMPARE(items.at(0).x1, 10.0);  // x = 0 lies 10 mm from the edge
    QCOMPARE(items.at(1).x1, 10.0);  // and so does the next line of the same print
    QCOMPARE(items.at(2).x1, 10.0);  // x = 10 from the edge again
    QCOMPARE(items.at(3).x1, 0.0);
    // Frames follow the origin too.
    m.page.SetLeftEdge(-10);
    m.page.DrawRectangle(0, 0, 5, 5);
    QCOMPARE(Items(m.page).back().x1, 10.0);
    QCOMPARE(Items(m.page).back().x2, 15.0);
  }

  void fontSize_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<float>("points");
    // The font grows with the paper width, to about 11.3 points in landscape.
    QTest::newRow("portrait") << int(Orientation::Portrait) << 8.0f;
    // 8 x 16838 / 11906 in single precision.
    QTest::newRow("landscape") << int(Orientation::Landscape) << 8.0f * 16838.0f / 11906.0f;
  }
  void fontSize() {
    QFETCH(int, orientation);
    QFETCH(float, points);
    Model m;
    PrepareReport(m.page, Orientation(orientation));
    QCOMPARE(float(m.page.Font().pointSize), points);
    QCOMPARE(m.page.Font().family, QStringLiteral("Arial"));
    QVERIFY(m.page.Font().bold);
    QCOMPARE(m.page.LeftEdge(), 0.0);
    QCOMPARE(m.page.GetOrientation(), Orientation(orientation));
    QCOMPARE(ReportFontSize(11906), 8.0f);
  }

  void landscapeSwapsTheDrawingArea() {
    Model m;
    PrepareReport(m.page, Orientation::Landscape);
    QCOMPARE(m.page.PrintableWidth(), 297.0);
    QCOMPARE(m.page.PrintableHeight(), 210.0);
    m.page.Print(u"A");
    QCOMPARE(m.page.OpenDocument().pages.at(0).orientation, Orientation::Landscape);
  }

  void titleBar() {
    Model m;
    PrintTitleBar(m.page, 10, 10, QStringLiteral("ABC"));
    const auto& items = Items(m.page);
    QCOMPARE(items.size(), size_t(2));
    QCOMPARE(items[0].kind, PageItem::Kind::Rectangle);
    QCOMPARE(items[0].x1, 10.0);
    QCOMPARE(items[0].y1, 10.0);
    QCOMPARE(items[0].x2, 200.0);  // printable width - 10
    QCOMPARE(items[0].y2, 15.0);   // y + text height + 1
    QCOMPARE(items[1].text, QStringLiteral("ABC"));
    // Half of 210 mm is 105, and three characters take 6 mm, so the text starts 3 mm left of the
    // centre, at 102.
    QCOMPARE(items[1].x1, 105.0 - 3.0);  // centred on the page
    QCOMPARE(items[1].y1, 10.5);
    QCOMPARE(m.page.X(), 0.0);
    // 19 mm: one line below the bottom of the frame at 15.
    QCOMPARE(m.page.Y(), 10 + 2 * kLine + 1);
  }

  // Text that runs past the bottom continues at the top margin of a new page.
  void textContinuesOnANewPage() {
    Model m;
    // 74 lines fit (the last from 292 to 296 mm); the 75th goes to the next page.
    for (int i = 0; i < 75; ++i) m.page.Print(u"X");
    const PageDocument& doc = m.page.OpenDocument();
    QCOMPARE(doc.pages.size(), size_t(2));
    QCOMPARE(doc.pages[0].items.size(), size_t(74));
    QCOMPARE(doc.pages[0].items.back().y2, 296.0);
    QCOMPARE(doc.pages[1].items.size(), size_t(1));
    QCOMPARE(doc.pages[1].items[0].y1, kContinuationTopMm);
    QCOMPARE(m.page.Y(), kContinuationTopMm + kLine);
  }

  // Lines of one print continue on the next page as well.
  void onePrintContinues() {
    Model m;
    // A takes 290 to 294 mm. B would end at 298, below the 297 mm area, so it opens the next page
    // and C follows it there.
    m.page.SetY(290);
    m.page.Print(u"A\r\nB\r\nC");
    const PageDocument& doc = m.page.OpenDocument();
    QCOMPARE(doc.pages.size(), size_t(2));
    QCOMPARE(doc.pages[0].items.size(), size_t(1));
    QCOMPARE(doc.pages[1].items[0].text, QStringLiteral("B"));
    QCOMPARE(doc.pages[1].items[0].y1, kContinuationTopMm);
    QCOMPARE(doc.pages[1].items[1].y1, kContinuationTopMm + kLine);
  }

  void emptyLinesOpenNoPage() {
    Model m;
    m.page.SetY(280);
    m.page.Print(u"A");
    // Each of these prints advances two lines, 8 mm, so y goes from 284 to 316. Only something
    // visible opens a page, and these lines hold nothing.
    for (int i = 0; i < 4; ++i) m.page.Print(u"\r\n");
    QCOMPARE(m.page.OpenDocument().pages.size(), size_t(1));
    QVERIFY(m.page.Y() > m.page.PrintableHeight());
  }

  // A closing bar below the bottom moves up into the empty lines of the page where the text
  // ended; with no room left there it starts a new page.
  void closingBarStaysWithTheText_data() {
    QTest::addColumn<double>("textTop");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("barTop");
    // Text from 270 ends at 274 and the empty lines take y to 306. The bar is 5 mm high and moves
    // up to 292, still below the text. With text from 290 to 294, a bar at 292 would overlap it,
    // hence the new page.
    QTest::newRow("room below the text") << 270.0 << 1 << 297.0 - (kLine + 1);
    QTest::newRow("no room left") << 290.0 << 2 << kContinuationTopMm;
  }
  void closingBarStaysWithTheText() {
    QFETCH(double, textTop);
    Model m;
    m.page.SetY(textTop);
    m.page.Print(u"TEXT");
    for (int i = 0; i < 4; ++i) m.page.Print(u"\r\n");
    PrintTitleBar(m.page, 10, int(m.page.Y()), QStringLiteral("END"));
    const PageDocument& doc = m.page.OpenDocument();
    QTEST(int(doc.pages.size()), "pages");
    // On a single page the text is item 0 and the bar's frame item 1; on a page of its own the
    // frame comes first.
    const PageItem& bar = doc.pages.back().items.at(doc.pages.size() == 1 ? 1 : 0);
    QCOMPARE(bar.kind, PageItem::Kind::Rectangle);
    QTEST(bar.y1, "barTop");
    QVERIFY(bar.y2 <= m.page.PrintableHeight());
  }

  void runOffForTrialLayouts() {
    Model m;
    m.page.SetOverflow(PageModel::Overflow::RunOff);
    m.page.SetY(295);
    m.page.Print(u"A\r\nB");
    QCOMPARE(m.page.OpenDocument().pages.size(), size_t(1));
    QCOMPARE(Items(m.page).at(1).y1, 299.0);
    // With RunOff, PlaceBlock returns the requested y unchanged, even far below the bottom.
    QCOMPARE(m.page.PlaceBlock(400, 5), 400.0);
  }

  void newPageEndAndCancel() {
    Model m;
    // Ending a job nothing was printed in gives nothing.
    m.page.EndDocument();
    QVERIFY(m.page.FinishedDocuments().empty());
    m.page.SetPosition(20, 30);
    m.page.Print(u"A");
    m.page.NewPage();
    QCOMPARE(m.page.X(), 0.0);
    QCOMPARE(m.page.Y(), 0.0);
    m.page.Print(u"B");
    m.page.DrawLine(1, 2, 3, 4);
    m.page.EndDocument();
    QCOMPARE(m.page.FinishedDocuments().size(), size_t(1));
    QCOMPARE(m.page.FinishedDocuments()[0].pages.size(), size_t(2));
    // The line drawn on the second page has no text and does not show up in Texts(). The outer
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(m.page.FinishedDocuments()[0].Texts(), (QStringList{u"A"_s, u"B"_s}));
    // A cancelled job leaves nothing; the next print starts a job of its own.
    m.page.Print(u"C");
    m.page.CancelDocument();
    QVERIFY(m.page.OpenDocument().pages.empty());
    m.page.Print(u"D");
    m.page.EndDocument();
    // Taking the finished jobs also empties the page's list. The first holds A and B, the second
    // only D.
    const auto jobs = m.page.TakeFinishedDocuments();
    QCOMPARE(jobs.size(), size_t(2));
    QCOMPARE(jobs[1].Texts(), QStringList{u"D"_s});
    QVERIFY(m.page.FinishedDocuments().empty());
  }

  void picture() {
    struct Named : PagePicture {
      QString Name() const override { return QStringLiteral("GraphPict"); }
    };
    Model m;
    // The call takes a width and a height, while the item keeps the opposite corner: 5 + 100 = 105
    // and 6 + 50 = 56.
    m.page.DrawPicture(std::make_shared<Named>(), 5, 6, 100, 50);
    const PageItem& item = Items(m.page).at(0);
    QCOMPARE(item.kind, PageItem::Kind::Picture);
    QCOMPARE(item.picture->Name(), QStringLiteral("GraphPict"));
    QCOMPARE(item.x2, 105.0);
    QCOMPARE(item.y2, 56.0);
  }

  void matchPrinter_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<int>("match");                              // -1: none
    const QString shared = u"OFFICE-LASER-PRINTER-FLOOR-TWO"_s;  // 30 characters
    QTest::newRow("same name") << u"Laser"_s << QStringList{u"Ink"_s, u"Laser"_s} << 1;
    QTest::newRow("upper case") << u"laser"_s << QStringList{u"Ink"_s, u"LASER"_s} << 1;
    QTest::newRow("none") << u"Other"_s << QStringList{u"Ink"_s, u"Laser"_s} << -1;
    // The chosen name shares only its first 31 characters with the "-WEST" printer and still
    // matches it, although "-EAST" agrees in one more. Among printers equal in the compared part,
    // the first installed wins.
    QTest::newRow("cut name, first of two")
        << shared + u"-E"_s << QStringList{shared + u"-WEST"_s, shared + u"-EAST"_s} << 0;
    // An installed name equal in full wins over an earlier one that agrees only in the compared
    // part.
    QTest::newRow("whole name before a cut one")
        << shared + u"-EAST"_s << QStringList{shared + u"-WEST"_s, shared + u"-EAST"_s} << 1;
    // The explicit length, 5 + 1 + 4 = 10, carries the NUL and the letters behind it into the
    // string.
    QTest::newRow("up to the first NUL")
        << QStringView(u"Laser\0junk", 10).toString() << QStringList{u"Laser"_s} << 0;
  }
  void matchPrinter() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, installed);
    QFETCH(int, match);
    const auto found = MatchPrinterName(chosen, installed);
    // The result is an optional index into the installed list, read only when set; -1 stands for
    // no match.
    QCOMPARE(found ? int(*found) : -1, match);
  }
};

// This main makes only a core application, so tests added here cannot use widgets or other GUI
// classes that need a GUI application.
QTEST_GUILESS_MAIN(TestPageModel)
#include "tst_page_model.moc"
