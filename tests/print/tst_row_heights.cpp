#include <QHash>
#include <QTest>

#include "print/RowHeights.h"

namespace {

// Every text has the width and height it is given; others measure nothing.
struct FakeMeasure : PageMeasure {
  QHash<QString, double> widths;
  double height = 0;
  double TextWidth(QStringView text) const override { return widths.value(text.toString()); }
  double TextHeight(QStringView) const override { return height; }
};

}  // namespace

class TestRowHeights : public QObject {
  Q_OBJECT
 private slots:
  void lineCount_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("column");
    QTest::addColumn<int>("lines");
    QTest::newRow("narrower") << 99.9 << 100.0 << 1;
    QTest::newRow("empty") << 0.0 << 100.0 << 1;
    QTest::newRow("exactly the column") << 100.0 << 100.0 << 2;
    QTest::newRow("one and a half") << 150.0 << 100.0 << 2;
    QTest::newRow("two and a half") << 250.0 << 100.0 << 3;
    QTest::newRow("exactly two") << 200.0 << 100.0 << 3;
    // Rounding the width up to a whole number already fills the second line.
    QTest::newRow("just under two") << 199.6 << 100.0 << 2;
    QTest::newRow("a half rounds to even") << 200.5 << 100.0 << 3;
    // The column too is a whole number before the division: 1999 \ 1000 is 1, where
    // 1999 / 999.5 would have been 2.
    QTest::newRow("fractional column") << 1999.0 << 999.5 << 2;
    QTest::newRow("no column") << 50.0 << 0.0 << 1;
    QTest::newRow("negative column") << 50.0 << -10.0 << 1;
  }
  void lineCount() {
    QFETCH(double, width);
    QFETCH(double, column);
    QFETCH(int, lines);
    QCOMPARE(LabelLineCount(width, column), lines);
  }

  void rowHeight_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("textHeight");
    QTest::addColumn<int>("height");  // -1: the grid's default height
    QTest::newRow("fits: default height") << 80.0 << 100.0 << 15.0 << -1;
    QTest::newRow("as wide as the column") << 100.0 << 100.0 << 15.0 << 30;
    QTest::newRow("two and a half columns") << 250.0 << 100.0 << 15.0 << 45;
    QTest::newRow("30.5 to even") << 100.0 << 100.0 << 15.25 << 30;
    QTest::newRow("37.5 to even") << 250.0 << 100.0 << 12.5 << 38;
    QTest::newRow("no column") << 250.0 << 0.0 << 15.0 << -1;
  }
  void rowHeight() {
    QFETCH(double, width);
    QFETCH(double, column);
    QFETCH(double, textHeight);
    QFETCH(int, height);
    FakeMeasure measure;
    const QString label = QStringLiteral("[1] ΨΥΓΕΙΟ");
    measure.widths.insert(label, width);
    measure.height = textHeight;
    const std::optional<int> expected = height < 0 ? std::nullopt : std::optional<int>(height);
    QCOMPARE(LabelRowHeight(measure, label, column), expected);
  }

  // A row goes back to the default height when its label becomes short again.
  void shorterLabelRestoresDefault() {
    FakeMeasure measure;
    measure.widths.insert(QStringLiteral("long"), 300);
    measure.widths.insert(QStringLiteral("short"), 30);
    measure.height = 16;
    QCOMPARE(LabelRowHeight(measure, QStringLiteral("long"), 100), std::optional<int>(64));
    QCOMPARE(LabelRowHeight(measure, QStringLiteral("short"), 100), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(TestRowHeights)
#include "tst_row_heights.moc"
