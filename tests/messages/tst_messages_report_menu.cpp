#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "MessagesReportFixture.h"
#include "app/AccessKeys.h"
#include "app/SystemList.h"
#include "data/SharedConnection.h"
#include "messages/MessagesReport.h"
#include "messages/Msgsfrm.h"
#include "print/PrintPreviewFrm.h"
#include "print/PrinterSelection.h"
#include "print/ReportRun.h"
#include "support/GoldenText.h"
#include "support/KeptOutput.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/PdfReading.h"
#include "support/TestDatabases.h"

// The messages report through the printer backend: each case's PDF against its golden text, and
// "Εκτύπωση μηνυμάτων" of the messages window played through its dialogs with the report printer
// pointed at a PDF file.
//
// The golden texts are `pdftotext -layout` of each case's PDF, in golden/messages-CASE.txt. After
// a deliberate change of the report's layout, regenerate them with
//   SENTARIX_REGENERATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen
//   build/tests/messages/tst_messages_report_menu goldenTexts
// (one command line)
// and read the difference before committing it. SENTARIX_KEEP_PDF=DIR keeps the PDFs themselves.

using namespace Qt::StringLiterals;
using namespace report_cases;

namespace {

// The text of one page of a PDF.
QString PdfPageText(const QString& path, int page) {
  QProcess pdftotext;
  const QString n = QString::number(page);
  pdftotext.start(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, n, u"-l"_s, n, path, u"-"_s});
  pdftotext.waitForFinished(30000);
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

void ClickOk(QWidget* dialog) {
  QVERIFY(qobject_cast<QPrintDialog*>(dialog));
  qobject_cast<QDialog*>(dialog)->accept();
}

void Cancel(QWidget* dialog) {
  QVERIFY(qobject_cast<QPrintDialog*>(dialog));
  qobject_cast<QDialog*>(dialog)->reject();
}

const ReportCase& CaseNamed(const QString& name) {
  for (const ReportCase& c : kCases)
    if (name == QLatin1StringView(c.name)) return c;
  qFatal("no case %s", qPrintable(name));
}

}  // namespace

class TestMessagesReportMenu : public QObject {
  Q_OBJECT
  SystemSerials serials_;
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
  void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

  void init() {
    scratch_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    pdf_ = dir_.filePath(u"messages.pdf"_s);
    QFile::remove(pdf_);
    QPrinter& printer = ReportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf_);
  }
  void cleanup() {
    window_.reset();
    SharedConnection::Close();
    scratch_.reset();
  }

  void goldenTexts_data() {
    QTest::addColumn<QString>("name");
    for (const ReportCase& c : kCases) QTest::newRow(c.name) << QString::fromLatin1(c.name);
  }
  void goldenTexts() {
    QFETCH(QString, name);
    const ReportCase& c = CaseNamed(name);
    c.fill(scratch_->Db());
    MessagesReportOutcome outcome = MessagesReportOutcome::NothingToPrint;
    PrintReportToPdf(pdf_, kMessagesReportOrientation, u"test"_s, [&](PageModel& page) {
      outcome = PrintMessagesReport(page, scratch_->Db(), c.view, kNow);
    });
    QCOMPARE(outcome, MessagesReportOutcome::Printed);
    const QString text = PdfText(pdf_);
    QVERIFY(!text.isEmpty());
    KeepPdf(pdf_, u"messages-"_s + name);

    // The long lists take more than a page; the closing bar is on the last one, after the list.
    const int pages = PdfPages(pdf_);
    QCOMPARE(pages > 1, name.endsWith(u"-long"));
    const QString end =
        c.view == MessageView::New ? u"ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ"_s : u"ΤΕΛΟΣ ΑΡΧΕΙΟY ΜΗΝΥΜΑΤΩΝ"_s;
    for (int p = 1; p <= pages; ++p) QCOMPARE(PdfPageText(pdf_, p).contains(end), p == pages);

    const QString goldenPath = QStringLiteral(SENTARIX_GOLDEN_DIR "/messages-%1.txt").arg(name);
    COMPARE_GOLDEN(text, goldenPath);
  }

  // On the printer's own measure, wherever the list ends near the bottom of a page: the closing
  // bar is printed on the page of the list's last line, and every line comes out once.
  void closingBarWithTheLastLineOnPaper() {
    // The lines of a first page and of a second, with the list's seven empty lines after them.
    for (int ink = 70; ink <= 95; ++ink) {
      QStringList lines;
      for (int i = 1; i <= ink; ++i) lines << u"ΓΡΑΜΜΗ %1"_s.arg(i);
      const QString list = lines.join(u"\r\n"_s) + QString(u"\r\n"_s).repeated(7);
      PrintReportToPdf(pdf_, kMessagesReportOrientation, u"test"_s, [&](PageModel& page) {
        PrintMessagesReport(page, list, MessageView::Archive, kNow);
      });
      const int pages = PdfPages(pdf_);
      int lastLinePage = 0;
      int barPage = 0;
      int found = 0;
      for (int p = 1; p <= pages; ++p) {
        const QString text = PdfPageText(pdf_, p);
        for (int i = 1; i <= ink; ++i)
          if (text.contains(QRegularExpression(u"ΓΡΑΜΜΗ %1\\n"_s.arg(i)))) ++found;
        if (text.contains(QRegularExpression(u"ΓΡΑΜΜΗ %1\\n"_s.arg(ink)))) lastLinePage = p;
        if (text.contains(u"ΤΕΛΟΣ ΑΡΧΕΙΟY ΜΗΝΥΜΑΤΩΝ")) barPage = p;
      }
      QVERIFY2(lastLinePage > 0 && barPage == lastLinePage && pages == barPage,
               qPrintable(u"%1 lines: last line on page %2, bar on page %3 of %4"_s.arg(ink)
                              .arg(lastLinePage)
                              .arg(barPage)
                              .arg(pages)));
      QCOMPARE(found, ink);
    }
  }

  // Nothing to print: no document, so no file.
  void nothingToPrintWritesNoFile() {
    ArchiveOnly(scratch_->Db());
    MessagesReportOutcome outcome = MessagesReportOutcome::Printed;
    PrintReportToPdf(pdf_, kMessagesReportOrientation, u"test"_s, [&](PageModel& page) {
      outcome = PrintMessagesReport(page, scratch_->Db(), MessageView::New, kNow);
    });
    QCOMPARE(outcome, MessagesReportOutcome::NothingToPrint);
    QVERIFY(!QFile::exists(pdf_));
  }

  void entryText() {
    Open(Mixed);
    QCOMPARE(WithoutAccessKey(window_->Printmsgs()->text()), u"Εκτύπωση μηνυμάτων"_s);
  }

  // The list is read again first: a message that came after the list was shown is printed, and
  // the window shows the same list as the printout.
  void printsTheListReadAgain_data() {
    QTest::addColumn<int>("view");
    QTest::newRow("new") << int(MessageView::New);
    QTest::newRow("archive") << int(MessageView::Archive);
  }
  void printsTheListReadAgain() {
    QFETCH(int, view);
    Open(Mixed);
    if (MessageView(view) == MessageView::Archive) window_->ShowMessageArchive();
    fixture::AddPointMessage(scratch_->Db(), u"S-1"_s,
                             {.point = 3,
                              .number = 9,
                              .value = 31.5,
                              .recipients = MessageView(view) == MessageView::New ? 2 : 0});
    QVERIFY(!window_->ListText().text.contains(u"31,5"));

    MessageLog log;
    ModalScript script({ClickOk});
    window_->Printmsgs()->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(log.requests.empty());
    QCOMPARE(window_->View(), MessageView(view));
    QVERIFY(window_->ListText().text.contains(u"31,5"));

    const QString text = PdfText(pdf_);
    QVERIFY(text.contains(u"31,5"));
    QVERIFY(text.contains(MessagesReportTitle(MessageView(view))));
    QVERIFY(text.contains(MessagesReportEnd(MessageView(view))));
    // Every line of the list on screen is in the printout.
    for (const QString& line : window_->ListText().text.split(u"\r\n"_s, Qt::SkipEmptyParts))
      QVERIFY2(text.contains(line.simplified()), qPrintable(line));
  }

  // Nothing to print in either view: the exclamation box, no printer dialog, and the list on
  // screen as it was (not read again).
  void nothingToPrint_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("told");
    QTest::newRow("new") << int(MessageView::New) << u"Δέν υπάρχουν νέα μηνύματα για εκτύπωση"_s;
    QTest::newRow("archive") << int(MessageView::Archive)
                             << u"Δέν υπάρχουν αρχειοθετημένα μηνύματα για εκτύπωση"_s;
  }
  void nothingToPrint() {
    QFETCH(int, view);
    QFETCH(QString, told);
    Open(Mixed);
    if (MessageView(view) == MessageView::Archive) window_->ShowMessageArchive();
    const QString shown = window_->ListText().text;
    // Everything of the view goes away behind the window's back.
    if (MessageView(view) == MessageView::New) {
      scratch_->Db().Execute(u"UPDATE Sensors_Events SET SeE_Recipients=0"_s);
      scratch_->Db().Execute(u"UPDATE Powermonitoring_Events SET PmE_Recipients=0"_s);
      scratch_->Db().Execute(u"DELETE FROM Systems_Faults"_s);
    } else {
      scratch_->Db().Execute(u"DELETE FROM Sensors_Events WHERE SeE_Recipients=0"_s);
    }

    MessageLog log;
    ModalScript script({});
    window_->Printmsgs()->trigger();
    QTest::qWait(50);
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(log.requests[0].icon, QMessageBox::Warning);
    QCOMPARE(log.requests[0].title, QString());
    QCOMPARE(log.requests[0].text, told);
    QCOMPARE(log.requests[0].buttons, MessageButtons::Ok);
    QCOMPARE(window_->ListText().text, shown);
    QCOMPARE(window_->View(), MessageView(view));
    QVERIFY(!QFile::exists(pdf_));
  }

  // A cancelled printer dialog prints nothing; the list has been read again all the same.
  void cancelPrintsNothing() {
    Open(Mixed);
    fixture::AddPointMessage(scratch_->Db(), u"S-1"_s, {.point = 3, .number = 9, .value = 31.5});
    MessageLog log;
    ModalScript script({Cancel});
    window_->Printmsgs()->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(log.requests.empty());
    QVERIFY(!QFile::exists(pdf_));
    QVERIFY(window_->ListText().text.contains(u"31,5"));
  }

  // The preview of a long list shows the pages that print.
  void previewOfALongList() {
    Open([](const Database& db) { Long(db, 3); });
    int pages = 0;
    ModalScript script(
        {[](QWidget* dialog) { dialog->findChild<QPushButton*>(u"PreviewButton"_s)->click(); },
         [&](QWidget* modal) {
           auto* preview = qobject_cast<PrintPreviewFrm*>(modal);
           QVERIFY(preview);
           pages = preview->PageCount();
           preview->findChild<QPushButton*>(u"PrintButton"_s)->click();
         }});
    window_->Printmsgs()->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(pages > 1);
    QCOMPARE(PdfPages(pdf_), pages);
  }

  // The check meets a database error: told in a box, nothing printed, no printer dialog.
  void lostDatabaseIsTold() {
    Open(Mixed);
    scratch_->Db().Execute(u"ALTER TABLE Systems_Info RENAME TO Systems_Info_gone"_s);
    MessageLog log;
    ModalScript script({});
    window_->Printmsgs()->trigger();
    QTest::qWait(50);
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QVERIFY(!QFile::exists(pdf_));
    scratch_->Db().Execute(u"ALTER TABLE Systems_Info_gone RENAME TO Systems_Info"_s);
  }

  // The list cannot be read again after the check: the window's own line says so, and nothing
  // is printed.
  void listUnreadableAfterTheCheck() {
    Open(Mixed);
    scratch_->Db().Execute(u"ALTER TABLE Sensors_Info RENAME TO Sensors_Info_gone"_s);
    MessageLog log;
    ModalScript script({});
    window_->Printmsgs()->trigger();
    QTest::qWait(50);
    QCOMPARE(script.unexpected, 0);
    QVERIFY(log.requests.empty());
    QVERIFY(window_->ListText().text.isEmpty());
    QVERIFY(!QFile::exists(pdf_));
    scratch_->Db().Execute(u"ALTER TABLE Sensors_Info_gone RENAME TO Sensors_Info"_s);
  }

 private:
  void Open(void (*fill)(const Database&)) {
    fill(scratch_->Db());
    SharedConnection::OpenForm(scratch_->Form(), scratch_->Password());
    window_ = std::make_unique<Msgsfrm>(serials_);
    window_->show();
  }

  std::unique_ptr<ScratchDatabase> scratch_;
  std::unique_ptr<Msgsfrm> window_;
  QTemporaryDir dir_;
  QString pdf_;
};

QTEST_MAIN(TestMessagesReportMenu)
#include "tst_messages_report_menu.moc"
