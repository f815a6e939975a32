#include <QLocale>
#include <QTest>

#include "StatusReportFixture.h"
#include "data/DateTexts.h"
#include "print/FixedPageDevice.h"
#include "status/StatusReport.h"
#include "support/TestDatabases.h"

// The current status report through the recording backend, on the fixed measure (8 pt: 2 mm a
// character, 4 mm a line, on a 210 x 297 mm drawing area).

using namespace Qt::StringLiterals;
using namespace report_fixture;

namespace {

constexpr double kLine = 4;

const QString kTitle = u"SENTARIX Zozodov plus RV / ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΟΣ"_s;
const QString kHeader = u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΑΠΟΘΗΚΗ [4] (SX-1)"_s;
const QString kRtcText = u"Τρίτη 5 Μαρτίου 2024 3:07 μμ"_s;
const QString kEnd = u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s;

struct Printed {
  std::vector<PageDocument> jobs;
};

Printed PrintCase(const QString& name) {
  ScratchDatabase scratch(CurrentEngine());
  BuildCase(scratch.Db(), name);
  const FixedPageDevice device;
  PageModel page(device);
  PrintStatusReport(page, scratch.Db(), kSerial, kNow);
  return {page.TakeFinishedDocuments()};
}

const PageItem* FindText(const Page& page, const QString& text) {
  for (const PageItem& item : page.items)
    if (item.kind == PageItem::Kind::Text && item.text == text) return &item;
  return nullptr;
}

}  // namespace

class TestStatusReport : public QObject {
  Q_OBJECT
 private slots:
  // Readings as a Greek workstation writes them.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
  void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

  void texts_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts");
    const QString header = kHeader;
    const QString clock = kRtcText;
    for (Dialect engine : TestEngines()) {
      const auto row = [&](const QString& name, const QStringList& body) {
        QTest::newRow(qPrintable(EngineName(engine) + u'/' + name))
            << int(engine) << name << (QStringList{kTitle} + body + QStringList{kEnd});
      };
      row(u"online-faults"_s,
          {header, clock, u"[1] ΨΥΓΕΙΟ    23,5 °C"_s, u"[2] ΠΟΡΤΑ    ΚΛΕΙΣΤΗ"_s,
           u"[3] Ανώνυμη ζώνη    ΑΝΟΙΧΤΗ"_s, u"[4] ΥΓΡΑΣΙΑ    85,0 %RH !"_s,
           u"[5] ΘΑΛΑΜΟΣ    ΕΚΤΟΣ ΛΕΙΤΟΥΡΓΕΙΑΣ"_s, u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ    ΚΑΝΟΝΙΚΗ"_s,
           u"[1] Ανώνυμη ζώνη    ΚΑΝΟΝΙΚΗ"_s, u"[2] ΓΕΝΝΗΤΡΙΑ    ΔΙΑΚΟΠΗ !"_s,
           u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_s, u"ΔΙΑΚΟΠΤΗΣ ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s,
           u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ 3"_s,
           u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10"_s, u"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"_s,
           u"* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *"_s});
      row(u"codes-3-4"_s,
          {header, clock, u"[1] ΨΥΓΕΙΟ    -3,0 °C"_s,
           u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)"_s, u"ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s,
           u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"_s,
           u"ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ"_s});
      row(u"no-faults"_s,
          {header, clock, u"[1] ΨΥΓΕΙΟ    4,5 °C"_s, u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ    ΚΑΝΟΝΙΚΗ"_s,
           u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)"_s, u"ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s,
           u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"OK"_s});
      // Older controllers: the fault flag is the supply state, and " !" never shows.
      row(u"firmware-121"_s,
          {header, clock, u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ    ΔΙΑΚΟΠΗ"_s, u"[1] ΦΩΤΟΒΟΛΤΑΙΚΑ    ΚΑΝΟΝΙΚΗ"_s,
           u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_s, u"ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s,
           u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"OK"_s});
      row(u"firmware-122"_s,
          {header, clock, u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ    ΚΑΝΟΝΙΚΗ !"_s,
           u"[1] ΦΩΤΟΒΟΛΤΑΙΚΑ    ΔΙΑΚΟΠΗ"_s, u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_s,
           u"ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s, u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"OK"_s});
      row(u"offline"_s, {header, clock, u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΘΙΑΘΕΣΙΜΗ"_s});
      row(u"programming"_s, {header, clock, u"ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ"_s});
      row(u"unnamed"_s, {u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: Ανώνυμο σύστημα [3] (SX-1)"_s, clock,
                         u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_s,
                         u"ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s, u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"OK"_s});
      // The workstation's clock stands in for the controller's.
      row(u"missing-clock"_s,
          {header, u"Πέμπτη 2 Ιανουαρίου 2025 9:05 πμ"_s,
           u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_s, u"ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s,
           u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"OK"_s});
      // An unset controller clock is as unknown as a missing one.
      row(u"zero-clock"_s, {header, u"Πέμπτη 2 Ιανουαρίου 2025 9:05 πμ"_s,
                            u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_s,
                            u"ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s, u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"OK"_s});
      row(u"unknown-serial"_s, {});
      // Without the controller's state row: the workstation's clock, and no notification or
      // relay line, since neither is known.
      row(u"no-state-row"_s, {header, u"Πέμπτη 2 Ιανουαρίου 2025 9:05 πμ"_s,
                              u"[1] ΨΥΓΕΙΟ    4,5 °C"_s, u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, u"OK"_s});
    }
  }
  void texts() {
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    const Printed printed = PrintCase(name);
    QCOMPARE(printed.jobs.size(), size_t(1));
    QCOMPARE(printed.jobs[0].Texts(), texts);
    QCOMPARE(printed.jobs[0].pages.size(), size_t(1));
    QCOMPARE(printed.jobs[0].pages[0].orientation, Orientation::Portrait);
  }

  void positions_data() {
    QTest::addColumn<int>("engine");
    for (Dialect engine : TestEngines())
      QTest::newRow(qPrintable(EngineName(engine))) << int(engine);
  }
  // Where the lines of a connected system go, in millimetres from the top left of the drawing
  // area.
  void positions() {
    const Printed printed = PrintCase(u"online-faults"_s);
    const Page& page = printed.jobs.at(0).pages.at(0);

    // The title bar: framed from (10, 10) to (200, 15), its text centred on the page.
    const PageItem& frame = page.items.at(0);
    QCOMPARE(frame.kind, PageItem::Kind::Rectangle);
    QCOMPARE(frame.x1, 10.0);
    QCOMPARE(frame.y1, 10.0);
    QCOMPARE(frame.x2, 200.0);
    QCOMPARE(frame.y2, 10 + kLine + 1);
    const PageItem* title = FindText(page, kTitle);
    QVERIFY(title);
    QCOMPARE((title->x1 + title->x2) / 2, 105.0);
    QCOMPARE(title->y1, 10.5);
    QCOMPARE(title->font.pointSize, 8.0);
    QVERIFY(title->font.bold);

    // The body 10 mm from the left edge: the header one empty line below the bar, the points
    // after one empty line more.
    const auto expectAt = [&](const QString& text, double y) {
      const PageItem* item = FindText(page, text);
      QVERIFY2(item, qPrintable(text));
      QCOMPARE(item->x1, 10.0);
      QCOMPARE(item->y1, y);
    };
    expectAt(kHeader, 19);
    expectAt(kRtcText, 23);
    expectAt(u"[1] ΨΥΓΕΙΟ    23,5 °C"_s, 35);
    expectAt(u"[5] ΘΑΛΑΜΟΣ    ΕΚΤΟΣ ΛΕΙΤΟΥΡΓΕΙΑΣ"_s, 51);
    expectAt(u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ    ΚΑΝΟΝΙΚΗ"_s, 63);
    expectAt(u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_s, 83);
    expectAt(u"ΔΙΑΚΟΠΤΗΣ ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_s, 95);
    expectAt(u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"_s, 107);
    expectAt(u"ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ 3"_s, 111);
    expectAt(u"* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *"_s, 123);

    // The closing bar: the fault text's five lines end at 131, four empty prints add eight lines.
    const PageItem& closing = page.items.at(page.items.size() - 2);
    QCOMPARE(closing.kind, PageItem::Kind::Rectangle);
    QCOMPARE(closing.x1, 10.0);
    QCOMPARE(closing.y1, 163.0);
    QCOMPARE(closing.x2, 200.0);
    const PageItem* end = FindText(page, kEnd);
    QVERIFY(end);
    QCOMPARE(end->y1, 163.5);
    QCOMPARE((end->x1 + end->x2) / 2, 105.0);
  }

  void unknownSerialHasOnlyTheBars_data() { positions_data(); }
  void unknownSerialHasOnlyTheBars() {
    const Printed printed = PrintCase(u"unknown-serial"_s);
    const Page& page = printed.jobs.at(0).pages.at(0);
    QCOMPARE(page.items.size(), size_t(4));
    // The closing bar one empty line below the title bar.
    QCOMPARE(page.items[2].kind, PageItem::Kind::Rectangle);
    QCOMPARE(page.items[2].y1, 19.0);
  }

  void longSystemContinuesOnASecondPage_data() { positions_data(); }
  void longSystemContinuesOnASecondPage() {
    const Printed printed = PrintCase(u"two-pages"_s);
    QCOMPARE(printed.jobs.size(), size_t(1));
    const PageDocument& job = printed.jobs[0];
    QCOMPARE(job.pages.size(), size_t(2));
    for (const Page& page : job.pages)
      for (const PageItem& item : page.items) QVERIFY(item.y2 <= 297.0);
    // The second page takes up at the top margin, and the closing bar stays with the text.
    QCOMPARE(job.pages[1].items.front().y1, kContinuationTopMm);
    QVERIFY(FindText(job.pages[1], kEnd));
    QVERIFY(!FindText(job.pages[0], kEnd));
    QVERIFY(FindText(job.pages[1], u"* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *"_s));
    // Nothing is lost on the way.
    QCOMPARE(job.Texts().count(), 1 + 2 + 20 + 4 + 2 + 1 + 60 + 9 + 1 + 1);
  }

  void databaseErrorPrintsNothing() {
    ScratchDatabase scratch(TestEngines().first(), ScratchDatabase::Tables::None);
    const FixedPageDevice device;
    PageModel page(device);
    QVERIFY_THROWS_EXCEPTION(DbError, PrintStatusReport(page, scratch.Db(), kSerial, kNow));
    QVERIFY(page.FinishedDocuments().empty());
  }
};

QTEST_GUILESS_MAIN(TestStatusReport)
#include "tst_status_report.moc"
