// The event log report through the printer backend into PDF files: `pdftotext -layout` of each
// case compared with golden/events-CASE.txt, and the page count printed on every page equal to the
// pages of the file. After a deliberate change of the layout, regenerate the golden texts with
//   SENTARIX_REGENERATE_GOLDEN=1 build/tests/events/tst_events_report_pdf
// and read the difference before committing it.
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/AppTexts.h"
#include "events/EventsReport.h"
#include "print/PrintPrimitives.h"
#include "print/PrinterDevice.h"
#include "print/ReportRun.h"
#include "support/GoldenText.h"
#include "support/PdfReading.h"

using namespace Qt::StringLiterals;

namespace {

EventListRow Row(int n, const QString& description) {
  return {
      EventRowKey{},
      u"%1/03/2024 - %2:00"_s.arg(28 - n % 28, 2, 10, QChar(u'0')).arg(n % 24, 2, 10, QChar(u'0')),
      description, EventHighlight::None};
}

const QString kPointText =
    u"ΑΠΟΘΗΚΗ [1] (SX-1001) -> ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 4 (ΑΕΡΟΣΥΜΠΙΕΣΤΗΣ) ΕΚΤΟΣ ΟΡΙΩΝ: 41.7 Psi"_s;

EventsReportChoices Choices(const QString& source, TypeOptions options) {
  return {u"ΑΠΟΘΗΚΗ [1] (SX-1001)"_s, source,       options,
          EventTypeFilter::Alarms,    u"Μαρτιος"_s, u"2024"_s,
          ListedEvents::NewOnly};
}

}  // namespace

class TestEventsReportPdf : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir dir_;

  QString PrintCase(const QString& name, const EventsReportChoices& choices,
                    const std::vector<EventListRow>& rows) {
    const QString pdf = dir_.filePath(name + u".pdf"_s);
    PrintReportToPdf(pdf, kEventsReportOrientation, AppTitle(),
                     [&](PageModel& page) { PrintEventsReport(page, choices, rows); });
    return pdf;
  }

 private slots:
  void goldenTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("tallLines");
    const int apply = int(TypeOptions::Apply);
    const int notApply = int(TypeOptions::DoNotApply);
    QTest::newRow("one-row") << u"one-row"_s << u"ΟΛΑ"_s << apply << 1 << 0;
    QTest::newRow("points") << u"points"_s << u"Ζώνες παρακολούθησης"_s << apply << 3 << 0;
    QTest::newRow("source-22") << u"source-22"_s << u"Βλάβες αισθητηρίων"_s << notApply << 2 << 0;
    QTest::newRow("source-23") << u"source-23"_s << u"Βλάβες συστήματος"_s << notApply << 2 << 0;
    QTest::newRow("source-24") << u"source-24"_s << u"Παράδοση μηνυμάτων"_s << notApply << 2 << 0;
    QTest::newRow("source-25") << u"source-25"_s << u"Παράκαμψη ζώνης"_s << notApply << 2 << 0;
    QTest::newRow("two-pages") << u"two-pages"_s << u"ΟΛΑ"_s << apply << 70 << 0;
    QTest::newRow("tall-block") << u"tall-block"_s << u"ΟΛΑ"_s << apply << 2 << 140;
  }
  void goldenTexts() {
    QFETCH(QString, name);
    QFETCH(QString, source);
    QFETCH(int, options);
    QFETCH(int, rows);
    QFETCH(int, tallLines);
    std::vector<EventListRow> list;
    for (int i = 0; i < rows; ++i) list.push_back(Row(i, kPointText));
    if (tallLines > 0) {
      QStringList words;
      for (int i = 0; i < tallLines; ++i)
        words << u"ΓΡΑΜΜΗ-%1-ΠΟΛΥ-ΜΑΚΡΙΑ-ΧΩΡΙΣ-ΚΕΝΑ"_s.arg(i + 1, 3, 10, QChar(u'0'));
      list.insert(list.begin() + 1, Row(99, words.join(u' ')));
    }
    const QString pdf = PrintCase(name, Choices(source, TypeOptions(options)), list);
    const QString text = PdfText(pdf);
    QVERIFY(!text.isEmpty());

    // Every page says "Σελίδα p/N" with N the pages of the file.
    const int pages = PdfPages(pdf);
    QVERIFY(pages >= 1);
    for (int p = 1; p <= pages; ++p) QVERIFY(text.contains(u"Σελίδα %1/%2"_s.arg(p).arg(pages)));
    QVERIFY(!text.contains(u"Σελίδα %1/"_s.arg(pages + 1)));
    if (tallLines > 0) {
      // Every line of the tall block came out, none cut off at the bottom of a page.
      for (int i = 1; i <= tallLines; ++i)
        QVERIFY2(text.contains(u"ΓΡΑΜΜΗ-%1-"_s.arg(i, 3, 10, QChar(u'0'))),
                 qPrintable(QString::number(i)));
      QVERIFY(pages >= 2);
    }

    const QString golden = QStringLiteral(SENTARIX_GOLDEN_DIR "/events-") + name + u".txt"_s;
    COMPARE_GOLDEN(text, golden);
  }

  // On the printer's measure the report wraps each description exactly as the word wrap does
  // with the printer's font measured whole: random sentences of the decoder's words, with
  // kerning pairs (ΑΥ, ΤΑ, ΛΑ, AV, To) and numbers.
  void wrapAsTheRealMeasure() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const PrinterPageDevice device(printer);
    PageModel page(device);
    PrepareReport(page, kEventsReportOrientation);
    const double w = page.PrintableWidth();
    const QStringList words = {
        u"ΑΠΟΘΗΚΗ"_s, u"[1]"_s,         u"(SX-1001)"_s,        u"->"_s,     u"ΕΝΔΕΙΞΗ"_s,
        u"ΣΗΜΕΙΟΥ"_s, u"4"_s,           u"(ΑΕΡΟΣΥΜΠΙΕΣΤΗΣ)"_s, u"ΕΚΤΟΣ"_s,  u"ΟΡΙΩΝ:"_s,
        u"41.7"_s,    u"Psi"_s,         u"ΑΥΤΟΜΑΤΗ"_s,         u"ΤΑΣΗ"_s,   u"ΛΑΘΟΣ"_s,
        u"AVTo"_s,    u"ΠΑΡΑΔΟΘΗΚΑΝ"_s, u"Ανώνυμη"_s,          u"ζώνη"_s,   u"°C"_s,
        u"%RH"_s,     u"ΒΛΑΒΗ"_s,       u"ΣΥΣΤΗΜΑΤΟΣ:"_s,      u"ΧΑΜΗΛΗ"_s, u"ΜΠΑΤΑΡΙΑ,"_s,
        u"Wy"_s};
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i) {
      QStringList sentence;
      const int n = random.bounded(3, 30);
      for (int k = 0; k < n; ++k) sentence << words[random.bounded(int(words.size()))];
      const EventListRow row = Row(i, sentence.join(u' '));
      QString expected = row.description;
      WrapText(page, expected, (w - 20) / 2 - 4);
      const EventsReportLayout layout =
          LayOutEventBlocks(page, w, page.PrintableHeight(), std::span(&row, 1));
      QCOMPARE(layout.pieces.size(), size_t(1));
      QCOMPARE(layout.pieces[0].text, row.dateText + u"\r\n"_s + expected + u"\r\n\r\n"_s);
    }
  }
};

QTEST_MAIN(TestEventsReportPdf)
#include "tst_events_report_pdf.moc"
