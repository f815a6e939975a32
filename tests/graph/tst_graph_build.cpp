/*
 * Checks the step from a selection of grid rows to a drawable graph: the value axis, the
 * acceptance or refusal of the selection, and the start view built from an accepted plan. Test
 * records come newest first, so element 0 is the latest, while the selection is given in grid rows
 * counted from 1. CheckGraphSelection answers with either a plan or a refusal, and StartGraphView
 * takes the plan. The data-driven tests build their own rows, and no state passes from one test to
 * the next.
 */
#include <QTest>

#include "GraphFixtures.h"
#include "app/AppTexts.h"
#include "graph/GraphBuild.h"
#include "graph/GraphTexts.h"

using Values = std::vector<float>;

namespace {

// Values are given oldest first but stored newest first, one minute apart from 10:00: {5, 15, 25}
// puts 25 at element 0 (10:02) and 5 at element 2 (10:00).
std::vector<RecordSample> RowsOf(const Values& values) {
  return MinuteRecords(MakeMoment(2024, 3, 1, 10, 0), static_cast<int>(values.size()),
                       [&values](int i) { return values[static_cast<std::size_t>(i)]; });
}

// The result points into `check`, which must outlive it. For an accepted plan it is the empty
// static refusal, so a comparison fails instead of reading through null.
const GraphRefusal& Refusal(const GraphCheck& check) {
  static const GraphRefusal none;
  const auto* refusal = std::get_if<GraphRefusal>(&check);
  return refusal ? *refusal : none;
}

}  // namespace

class TestGraphBuild : public QObject {
  Q_OBJECT
 private slots:
  // Both bounds are multiples of ten. The top lies strictly above a positive maximum, so 25.7
  // gives 30 but 30 gives 40; a negative minimum likewise goes strictly below, -30 to -40. A
  // minimum of zero keeps the bottom at 0 unless every value is zero, which opens a decade
  // downwards.
  void valueScale_data() {
    QTest::addColumn<Values>("values");
    QTest::addColumn<float>("bottom");
    QTest::addColumn<float>("top");
    QTest::newRow("12.3 to 25.7") << Values{12.3f, 25.7f, 18.0f} << 0.0f << 30.0f;
    QTest::newRow("-5 to 3") << Values{-5.0f, 3.0f} << -10.0f << 10.0f;
    QTest::newRow("30 gets a decade above") << Values{30.0f, 12.0f} << 0.0f << 40.0f;
    QTest::newRow("all zero") << Values{0.0f, 0.0f} << -10.0f << 0.0f;
    QTest::newRow("-25 to -3") << Values{-25.0f, -3.0f} << -30.0f << 0.0f;
    QTest::newRow("all negative, -30") << Values{-30.0f, -12.5f} << -40.0f << 0.0f;
    QTest::newRow("one negative among positive") << Values{0.5f, 22.0f, -0.2f} << -10.0f << 30.0f;
    QTest::newRow("zero and positive") << Values{0.0f, 9.9f} << 0.0f << 10.0f;
    QTest::newRow("large") << Values{0.0f, 123456.0f} << 0.0f << 123460.0f;
  }
  void valueScale() {
    QFETCH(Values, values);
    QFETCH(float, bottom);
    QFETCH(float, top);
    const auto rows = RowsOf(values);
    // The last index is inclusive, hence the size less one.
    const ValueScale scale = ComputeValueScale(rows, 0, static_cast<qint32>(rows.size()) - 1);
    QCOMPARE(scale.bottom, bottom);
    QCOMPARE(scale.top, top);
  }

  void acceptedSelectionInEitherOrder() {
    const auto rows = RowsOf({10.0f, 12.0f, 14.0f, 16.0f, 18.0f});
    // Grid rows 2 to 4: elements 1 (newest selected) to 3 (oldest).
    for (const auto& [a, b] : {std::pair{2, 4}, std::pair{4, 2}}) {
      const GraphCheck check = CheckGraphSelection(rows, a, b);
      const auto* plan = std::get_if<GraphPlan>(&check);
      QVERIFY(plan);
      QCOMPARE(plan->first, 1);
      QCOMPARE(plan->last, 3);
      QCOMPARE(plan->start, rows[3].moment);
      QCOMPARE(plan->end, rows[1].moment);
      // Whole minutes from 10:01 to 10:03. The selected values are 12, 14 and 16, so the axis ends
      // at 20.
      QCOMPARE(plan->span, 2);
      QCOMPARE(plan->scale, (ValueScale{0.0f, 20.0f}));
    }
  }

  void refusals_data() {
    QTest::addColumn<std::vector<RecordSample>>("rows");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("other");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");  // 0: no row is shown

    const Moment t0 = MakeMoment(2024, 3, 1, 10, 0);
    const auto plain = RowsOf({1, 2, 3, 4, 5, 6});
    QTest::newRow("one row") << plain << 3 << 3 << GraphTexts::kTooFewText.toString() << 0;

    auto sameMinute = plain;
    // Seconds run from 50 at element 0 down to 0 at element 5: order is kept, yet all share the
    // minute 10:00. The subtraction is unsigned, so a seventh row would wrap.
    for (std::size_t i = 0; i < sameMinute.size(); ++i)
      sameMinute[i].moment = t0.addSecs(static_cast<qint64>(50 - i * 10));
    QTest::newRow("one clock minute")
        << sameMinute << 1 << 6 << GraphTexts::kTooFewText.toString() << 0;

    // Elements 1 and 3 have another type: the check runs upwards from the oldest selected row
    // (element 4) and stops at element 3, grid row 4.
    auto mixed = plain;
    mixed[1].sampleType = 5;
    mixed[3].sampleType = 5;
    QTest::newRow("mixed types, lowest mismatch")
        << mixed << 1 << 5 << GraphTexts::kMixedTypesText.toString() << 4;

    // Element 2 is older than element 3 below it.
    auto reverse = plain;
    // Element 2 moves from 10:03 to 10:00, before element 3 at 10:02, so grid row 3 is reported.
    // Anchor 6 with other 1 also covers an upward selection.
    reverse[2].moment = reverse[4].moment.addSecs(-60);
    QTest::newRow("reverse time step")
        << reverse << 6 << 1 << GraphTexts::kReverseTimeText.toString() << 3;

    auto digital = plain;
    for (auto& r : digital) r.sampleType = 2;
    QTest::newRow("digital") << digital << 1 << 6 << GraphTexts::kDigitalText.toString() << 0;
    // A digital selection with a fault in it is refused for the fault first.
    auto digitalReverse = digital;
    digitalReverse[1].moment = digitalReverse[5].moment.addSecs(-60);
    QTest::newRow("digital after the time check")
        << digitalReverse << 1 << 6 << GraphTexts::kReverseTimeText.toString() << 2;
    // The digital refusal also comes before the one for too few rows.
    QTest::newRow("digital one row")
        << digital << 2 << 2 << GraphTexts::kDigitalText.toString() << 0;

    QTest::newRow("no records") << std::vector<RecordSample>{} << 1 << 1
                                << GraphTexts::kTooFewText.toString() << 0;
    // Six records end at grid row 6, so a selection reaching row 7 is refused whole, not cut down
    // to rows 5 and 6.
    QTest::newRow("beyond the records")
        << plain << 5 << 7 << GraphTexts::kTooFewText.toString() << 0;
    QTest::newRow("the header row") << plain << 0 << 3 << GraphTexts::kTooFewText.toString() << 0;
  }
  void refusals() {
    QFETCH(std::vector<RecordSample>, rows);
    QFETCH(int, anchor);
    QFETCH(int, other);
    QFETCH(QString, text);
    QFETCH(int, row);
    const GraphCheck check = CheckGraphSelection(rows, anchor, other);
    QVERIFY(std::holds_alternative<GraphRefusal>(check));
    QCOMPARE(Refusal(check).text, text);
    // Grid rows of records start at 1, so 0 can stand for a refusal that names no row.
    QCOMPARE(Refusal(check).row.value_or(0), row);
  }

  void messagesAreTwoLinesWithCrLf() {
    QVERIFY(GraphTexts::kMixedTypesText.contains(u".\r\nΠαρακαλώ"));
    QVERIFY(GraphTexts::kReverseTimeText.endsWith(u".\r\nΠαρακαλώ ξαναπροσπαθήστε."));
  }

  void startViewKeepsTheZoomFlags() {
    const auto rows = RowsOf({5, 15, 25});
    GraphView view;
    // Values set beforehand show what the start overwrites: the span of 99 must become 2, while
    // both flags must survive.
    view.zoomedOnce = true;
    view.suppressClick = true;
    view.viewSpan = 99;
    // std::get throws if the selection is refused, so a refusal cannot pass unnoticed here.
    StartGraphView(view, std::get<GraphPlan>(CheckGraphSelection(rows, 1, 3)));
    QCOMPARE(view.viewStart, rows[2].moment);
    QCOMPARE(view.fullStart, rows[2].moment);
    QCOMPARE(view.fullEnd, rows[0].moment);
    QCOMPARE(view.viewSpan, 2);
    QCOMPARE(view.fullTop, 30.0f);
    QCOMPARE(view.viewTop, 30.0f);
    QCOMPARE(view.viewBottom, 0.0f);
    QCOMPARE(view.firstIndex, 0);
    QCOMPARE(view.lastIndex, 2);
    QCOMPARE(view.hMargin, 18.0);
    QVERIFY(view.zoomedOnce);
    QVERIFY(view.suppressClick);
  }

  void caption() {
    QCOMPARE(GraphCaption(u"00123 (Αθήνα)", u"1 - Ψυγείο"),
             AppTitle() + QStringLiteral(" / Γράφημα (ΣΥΣΤΗΜΑ:00123 (Αθήνα) , ΖΩΝΗ "
                                         "ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ:1 - Ψυγείο)"));
  }
};

// Runs on a QCoreApplication without a GUI, so these tests must not create widgets.
QTEST_GUILESS_MAIN(TestGraphBuild)
#include "tst_graph_build.moc"
