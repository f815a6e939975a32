#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "data/FileErrors.h"
#include "print/PrintError.h"
#include "print/PrintPreviewFrm.h"
#include "print/PrintPrimitives.h"
#include "print/PrinterDevice.h"
#include "print/PrinterSelection.h"
#include "print/ReportRun.h"
#include "status/StatusReport.h"
#include "status/StatusReportFixture.h"
#include "support/FileFaults.h"
#include "support/GoldenText.h"
#include "support/KeptOutput.h"
#include "support/ModalScript.h"
#include "support/PdfReading.h"
#include "support/PrivateSpooler.h"
#include "support/TestDatabases.h"

// Reports through the printer backend: into PDF files compared with golden texts, through a
// print spooler, and on screen in the preview.
//
// The golden texts are `pdftotext -layout` of each case's PDF, in golden/status-CASE.txt. After a
// deliberate change of the report's layout, regenerate them with
//   SENTARIX_REGENERATE_GOLDEN=1 build/tests/print/tst_print_output goldenTexts
// and read the difference before committing it. SENTARIX_KEEP_PDF=DIR keeps the PDFs themselves.

using namespace Qt::StringLiterals;
using namespace report_fixture;

namespace {

ReportBody StatusBody(const Database& db) {
  return [&db](PageModel& page) { PrintStatusReport(page, db, kSerial, kNow); };
}

// A one-line report for the print paths.
void HelloBody(PageModel& page) {
  PrepareReport(page, Orientation::Portrait);
  PrintTitleBar(page, 10, 10, u"ΔΟΚΙΜΗ ΕΚΤΥΠΩΣΗΣ"_s);
  page.EndDocument();
}

}  // namespace

class TestPrintOutput : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
  void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

  // A4 in twips, and the report font that follows from it, on a real printer layout.
  void paperWidthAndFont_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("twips");
    QTest::addColumn<float>("points");
    QTest::newRow("portrait") << int(Orientation::Portrait) << 11906.0 << 8.0f;
    QTest::newRow("landscape") << int(Orientation::Landscape) << 16838.0
                               << 8.0f * 16838.0f / 11906.0f;
  }
  void paperWidthAndFont() {
    QFETCH(int, orientation);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const PrinterPageDevice device(printer);
    PageModel page(device);
    PrepareReport(page, Orientation(orientation));
    QTEST(page.PaperWidthTwips(), "twips");
    QTEST(float(page.Font().pointSize), "points");
    // Liberation Sans bold at 8 pt: about 3.3 mm a line; the drawing area lies inside the paper.
    PrepareReport(page, Orientation::Portrait);
    QVERIFY(page.LineHeight() > 2.8 && page.LineHeight() < 3.8);
    QVERIFY(page.PrintableWidth() <= 210 && page.PrintableWidth() > 180);
    QCOMPARE(page.TextWidth(u"ΑΑ"), 2 * page.TextWidth(u"Α"));
  }

  void goldenTexts_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : CaseNames()) QTest::newRow(qPrintable(name)) << name;
  }
  void goldenTexts() {
    QFETCH(QString, name);
    ScratchDatabase scratch(Dialect::Sqlite);
    BuildCase(scratch.Db(), name);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"report.pdf"_s);
    PrintReportToPdf(pdf, kStatusReportOrientation, u"test"_s, StatusBody(scratch.Db()));
    const QString text = PdfText(pdf);
    QVERIFY(!text.isEmpty());
    QCOMPARE(PdfPages(pdf), name == u"two-pages" ? 2 : 1);
    KeepPdf(pdf, u"status-"_s + name);

    const QString goldenPath = QStringLiteral(SENTARIX_GOLDEN_DIR "/status-%1.txt").arg(name);
    COMPARE_GOLDEN(text, goldenPath);
  }

  void unwritableFileIsTold() {
    const QString path = u"/nonexistent-folder/report.pdf"_s;
    try {
      PrintReportToPdf(path, Orientation::Portrait, u"test"_s, HelloBody);
      QFAIL("no error for a file that cannot be written");
    } catch (const PrintError& e) {
      QCOMPARE(e.GetTarget(), PrintError::Target::File);
      QCOMPARE(e.Name(), path);
      QVERIFY(!e.Reason().isEmpty());
      QVERIFY(PrintErrorText(e).contains(path));
    }
  }

  // A PDF that cannot be written whole is told with the file and the reason, from the command
  // line's path and from the window's (the print dialog's PDF file, kept for the next print);
  // the earlier file of that name stays as it was and no part of the new one is left.
  void pdfFileNotWrittenWhole_data() {
    QTest::addColumn<bool>("fromWindow");
    QTest::addColumn<FullDisk::Kind>("disk");
    for (const bool fromWindow : {false, true}) {
      const char* path = fromWindow ? "window" : "command line";
      QTest::addRow("%s, file size limit", path) << fromWindow << FullDisk::Kind::SizeLimit;
      QTest::addRow("%s, full tmpfs", path) << fromWindow << FullDisk::Kind::Tmpfs;
    }
  }
  void pdfFileNotWrittenWhole() {
    QFETCH(bool, fromWindow);
    QFETCH(FullDisk::Kind, disk);
    const FullDisk full(disk);
    SKIP_UNLESS_READY(full);
    const QString pdf = full.FilePath(u"report.pdf"_s);
    const QByteArray earlier = "%PDF-1.4 the earlier report\n%%EOF\n";
    QVERIFY(WriteContents(pdf, earlier));
    ScratchDatabase scratch(Dialect::Sqlite);
    BuildCase(scratch.Db(), u"two-pages"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const std::vector<PageDocument> documents =
        LayOutReport(printer, kStatusReportOrientation, StatusBody(scratch.Db()));
    QCOMPARE(documents.size(), std::size_t(1));
    std::optional<PrintError> error;
    {
      const auto filling = full.Filling();
      try {
        if (fromWindow)
          OutputDocument(documents[0], printer, u"test"_s);
        else
          PrintReportToPdf(pdf, kStatusReportOrientation, u"test"_s, StatusBody(scratch.Db()));
      } catch (const PrintError& e) {
        error = e;
      }
    }
    QVERIFY2(error, "no error for a PDF that was not written whole");
    QCOMPARE(error->GetTarget(), PrintError::Target::File);
    QCOMPARE(error->Name(), pdf);
    QCOMPARE(error->Reason(), full.CutShortReason());
    QCOMPARE(Contents(pdf), earlier);
    QCOMPARE(LeftOver(full.Path(), {u"report.pdf"_s}), QStringList());
    QCOMPARE(printer.outputFileName(), pdf);
  }

  // A job drawn into a full temporary folder is never handed to the spooler.
  void printerJobNotWrittenWhole_data() {
    QTest::addColumn<FullDisk::Kind>("disk");
    FullDisk::AddRows();
  }
  void printerJobNotWrittenWhole() {
    QFETCH(FullDisk::Kind, disk);
    REQUIRE_PRIVATE_SPOOLER();
    const FullDisk full(disk);
    SKIP_UNLESS_READY(full);
    ScratchDatabase scratch(Dialect::Sqlite);
    BuildCase(scratch.Db(), u"two-pages"_s);
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(full.Path()));
    std::optional<PrintError> error;
    {
      const auto filling = full.Filling();
      try {
        PrintReportOnPrinter(u"SentarixPDF"_s, kStatusReportOrientation, u"test"_s,
                             StatusBody(scratch.Db()));
      } catch (const PrintError& e) {
        error = e;
      }
    }
    if (tmpBefore.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", tmpBefore);
    QVERIFY2(error, "a job that was not written whole went to the spooler");
    QCOMPARE(error->GetTarget(), PrintError::Target::Printer);
    QCOMPARE(error->Name(), u"SentarixPDF"_s);
    QCOMPARE(error->Reason(), full.CutShortReason());
  }

  // A temporary folder that cannot be made is told with the system's reason.
  void printerJobWithoutTemporaryFolder() {
    REQUIRE_PRIVATE_SPOOLER();
    QTemporaryDir dir;
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(u"missing"_s)));
    std::optional<PrintError> error;
    try {
      PrintReportOnPrinter(u"SentarixPDF"_s, Orientation::Portrait, u"test"_s, HelloBody);
    } catch (const PrintError& e) {
      error = e;
    }
    qputenv("TMPDIR", tmpBefore);
    if (tmpBefore.isNull()) qunsetenv("TMPDIR");
    QVERIFY2(error, "no error for a job without a temporary folder");
    QCOMPARE(error->Name(), u"SentarixPDF"_s);
    QCOMPARE(error->Reason(), FileErrorText(ENOENT));
  }

  void unknownPrinterIsTold() {
    try {
      PrintReportOnPrinter(u"NoSuchPrinter"_s, Orientation::Portrait, u"test"_s, HelloBody);
      QFAIL("no error for a printer that is not installed");
    } catch (const PrintError& e) {
      QCOMPARE(e.GetTarget(), PrintError::Target::Printer);
      QCOMPARE(e.Name(), u"NoSuchPrinter"_s);
      QVERIFY(PrintErrorText(e).contains(u"NoSuchPrinter"));
    }
  }

  // Nothing printed, nothing goes out: no file is made.
  void emptyReportWritesNothing() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"empty.pdf"_s);
    PrintReportToPdf(pdf, Orientation::Portrait, u"test"_s, [](PageModel& page) {
      PrepareReport(page, Orientation::Portrait);
      page.Print(u"ΑΚΥΡΟ");
      page.CancelDocument();
    });
    QVERIFY(!QFile::exists(pdf));
  }

  // One report through the spooler: the job comes out as a PDF holding the report's text.
  void spoolerJobComesOut() {
    const QString out = qEnvironmentVariable("SENTARIX_TEST_CUPS_OUT");
    if (out.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
      if (qEnvironmentVariableIsSet("SENTARIX_REQUIRE_CUPS"))
        QFAIL("SENTARIX_REQUIRE_CUPS is set but no spooler is named");
      QSKIP("no private print spooler (scripts/cups-scratch)");
    }
    ScratchDatabase scratch(Dialect::Sqlite);
    BuildCase(scratch.Db(), u"online-faults"_s);
    const QStringList before = QDir(out).entryList({u"job-*.pdf"_s});
    PrintReportOnPrinter(u"SentarixPDF"_s, kStatusReportOrientation, u"spooler test"_s,
                         StatusBody(scratch.Db()));
    // Other tests print on the same spooler at the same time: this job is the new one that holds
    // this report's system.
    QString text;
    QStringList seen = before;
    QElapsedTimer waited;
    waited.start();
    while (text.isEmpty() && waited.elapsed() < 30000) {
      for (const QString& name : QDir(out).entryList({u"job-*.pdf"_s})) {
        if (seen.contains(name)) continue;
        seen << name;
        const QString candidate = PdfText(QDir(out).filePath(name));
        if (candidate.contains(u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΑΠΟΘΗΚΗ [4] (SX-1)")) text = candidate;
      }
      if (text.isEmpty()) QTest::qWait(100);
    }
    QVERIFY2(!text.isEmpty(), "the job did not come out of the spooler");
    QVERIFY(text.contains(u"ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΟΣ"));
    QVERIFY(text.contains(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"));
  }

  // A job the spooler refuses is told with the spooler's reason, never lost in silence.
  void refusedJobIsTold() {
    REQUIRE_PRIVATE_SPOOLER();
    try {
      PrintReportOnPrinter(u"SentarixRefuse"_s, Orientation::Portrait, u"test"_s, HelloBody);
      QFAIL("no error for a refused job");
    } catch (const PrintError& e) {
      QCOMPARE(e.GetTarget(), PrintError::Target::Printer);
      QCOMPARE(e.Name(), u"SentarixRefuse"_s);
      QVERIFY2(e.Reason().contains(u"not accepting"), qPrintable(e.Reason()));
    }
  }

  // The preview shows the pages the printer gets.
  void previewShowsTheSamePages() {
    ScratchDatabase scratch(Dialect::Sqlite);
    BuildCase(scratch.Db(), u"two-pages"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::vector<PageDocument> jobs =
        LayOutReport(printer, kStatusReportOrientation, StatusBody(scratch.Db()));
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(jobs[0].pages.size(), size_t(2));
    PrintPreviewFrm preview(printer, jobs, nullptr);
    preview.show();
    preview.Preview()->updatePreview();
    QCOMPARE(preview.PageCount(), 2);
  }

  // The printer dialog: cancel answers false; the preview button answers true with the choice.
  void selectPrinter_data() {
    QTest::addColumn<bool>("preview");
    QTest::newRow("cancel") << false;
    QTest::newRow("preview") << true;
  }
  void selectPrinter() {
    QFETCH(bool, preview);
    ModalScript script({[&](QWidget* dialog) {
      QVERIFY(qobject_cast<QPrintDialog*>(dialog));
      if (!preview) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
      }
      auto* button = dialog->findChild<QPushButton*>(u"PreviewButton"_s);
      QVERIFY(button);
      button->click();
    }});
    PrintChoice choice = PrintChoice::Print;
    const bool accepted = SelectPrinter(nullptr, 0, &choice);
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(accepted, preview);
    if (preview) QCOMPARE(choice, PrintChoice::Preview);
  }
};

QTEST_MAIN(TestPrintOutput)
#include "tst_print_output.moc"
