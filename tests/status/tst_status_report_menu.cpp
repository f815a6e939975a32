/*
 * Plays the main window's print entry and shortcuts as an operator would, with the modal dialogs
 * answered by a script. A triggered action blocks while its dialog is open, so each ModalScript is
 * set up before the trigger and checked with AllPlayed after it. The report printer is shared by
 * the whole process and aimed at a PDF path that init clears, so whether that file exists shows
 * whether something was printed. init and cleanup give every test its own database and main
 * window, while the temporary folder and the application state last for the whole class.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "StatusReportFixture.h"
#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "data/SharedConnection.h"
#include "print/PrintPreviewFrm.h"
#include "print/PrinterSelection.h"
#include "status/Mainfrm.h"
#include "support/KeptOutput.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/PdfReading.h"
#include "support/TestDatabases.h"

// "Διαχείριση" -> "Εκτύπωση τρέχουσας κατάστασης" of the main window, played through its dialogs,
// with the report printer pointed at a PDF file. SENTARIX_PREVIEW_SHOT=FILE and
// SENTARIX_DIALOG_SHOT=FILE save pictures of the preview and the printer dialog as the operator
// sees them.

using namespace Qt::StringLiterals;
using namespace report_fixture;

namespace {

QMenu* ManagementMenu(QWidget* main) {
  // Searches the main window's whole object tree and compares titles without their access key, so
  // moving the key does not break the lookup.
  for (QMenu* menu : main->findChildren<QMenu*>())
    if (WithoutAccessKey(menu->title()) == u"Διαχείριση") return menu;
  return nullptr;
}

QAction* PrintCurrentEntry(QWidget* main) {
  // Gives null both when the menu is absent and when it lacks the entry. The entry is matched by
  // object name, which leaves its visible text for a test to check.
  if (QMenu* menu = ManagementMenu(main))
    for (QAction* action : menu->actions())
      if (action->objectName() == u"Printcurrent") return action;
  return nullptr;
}

void ClickOk(QWidget* dialog) {
  // Message boxes are QDialogs too, so without this check an error box would be accepted as if it
  // were the printer dialog.
  QVERIFY(qobject_cast<QPrintDialog*>(dialog));
  qobject_cast<QDialog*>(dialog)->accept();
}

}  // namespace

class TestStatusReportMenu : public QObject {
  Q_OBJECT
  ApplicationState state_;
 private slots:
  void init() {
    scratch_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    BuildCase(scratch_->Db(), u"online-faults"_s);
    // The shared connection is opened before the main window is created and its selector filled.
    SharedConnection::OpenForm(scratch_->Form(), scratch_->Password());
    main_ = CreateMainWindows(state_);
    main_->FillSystemSelector(-1, SystemsOffered::Each);
    main_->show();
    pdf_ = dir_.filePath(u"status.pdf"_s);
    // The folder outlives a single test, so a PDF left by an earlier one would make the "prints
    // nothing" checks fail.
    QFile::remove(pdf_);
    QPrinter& printer = ReportPrinter();
    // Format and file name are set again for every test, because one test selects a spooler
    // printer and another an unwritable path on this same object.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf_);
  }
  void cleanup() {
    SharedConnection::Close();
    // Deleting one window may destroy others in the list. QPointer turns those entries null, and
    // deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    // The database goes last, after the connection and the windows that used it.
    scratch_.reset();
  }

  void entryIsInTheManagementMenu() {
    QAction* entry = PrintCurrentEntry(main_);
    QVERIFY(entry);
    QCOMPARE(WithoutAccessKey(entry->text()), u"Εκτύπωση τρέχουσας κατάστασης"_s);
    // Before "Έξοδος", which ends the menu.
    const QList<QAction*> actions = ManagementMenu(main_)->actions();
    // The entry was taken from this same menu, so indexOf cannot give -1 here; a smaller index
    // than the last means something follows it.
    QVERIFY(actions.indexOf(entry) < actions.size() - 1);
  }

  // F5 refreshes the status at once, Ctrl+P opens the printer dialog of the report and Ctrl+Q
  // asks the exit question, refused here.
  void keys() {
    // Shortcuts reach only the active window, so this runs again after the printer dialog has
    // taken the activation.
    const auto activate = [this] {
      main_->activateWindow();
      return QTest::qWaitForWindowActive(main_);
    };
    QVERIFY(activate());
    const int points = main_->PointsGrid()->rowCount();
    // With a single row to begin with, the drop to 1 after F5 would prove nothing.
    QVERIFY(points > 1);
    // Written straight to the database, past the window, so the grid can only learn of it by
    // reading again.
    scratch_->Db().Execute(u"UPDATE Sensors_Info SET SeI_Used=0 WHERE SeI_Sensornumber>1"_s);
    QTest::keyClick(main_, Qt::Key_F5);
    QCOMPARE(main_->PointsGrid()->rowCount(), 1);

    bool printDialog = false;
    {
      ModalScript script({[&](QWidget* dialog) {
        // Only noted here and verified after the block, so the dialog is rejected whatever its
        // type and keyClick can return.
        printDialog = qobject_cast<QPrintDialog*>(dialog) != nullptr;
        qobject_cast<QDialog*>(dialog)->reject();
      }});
      QTest::keyClick(main_, Qt::Key_P, Qt::ControlModifier);
      QVERIFY(script.AllPlayed());
      QCOMPARE(script.unexpected, 0);
    }
    QVERIFY(printDialog);
    QVERIFY(!QFile::exists(pdf_));

    QVERIFY(activate());
    MessageLog log;
    // The exit question is answered with a refusal, so the window must still be visible at the
    // end.
    log.rule = Refuse;
    QTest::keyClick(main_, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(log.requests[0].text,
             u"Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή "_s + AppTitle() + u" ;"_s);
    QVERIFY(main_->isVisible());
  }

  void printsTheSelectedSystem() {
    ModalScript script({ClickOk});
    PrintCurrentEntry(main_)->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(QFile::exists(pdf_));
    const QString text = PdfText(pdf_);
    QVERIFY(text.contains(u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΑΠΟΘΗΚΗ [4] (SX-1)"));
    QVERIFY(text.contains(u"* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *"));
  }

  void cancelPrintsNothing() {
    ModalScript script({[](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
    PrintCurrentEntry(main_)->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(!QFile::exists(pdf_));
  }

  // The preview first: closing it prints nothing; its print button prints the same pages.
  void preview_data() {
    QTest::addColumn<bool>("print");
    QTest::newRow("closed") << false;
    QTest::newRow("printed from the preview") << true;
  }
  void preview() {
    QFETCH(bool, print);
    // Stays 0 unless the second step runs, so the page count check also proves that the preview
    // opened.
    int pages = 0;
    ModalScript script(
        {[](QWidget* dialog) {
           KeepShot("SENTARIX_DIALOG_SHOT", dialog);
           dialog->findChild<QPushButton*>(u"PreviewButton"_s)->click();
         },
         [&](QWidget* modal) {
           auto* preview = qobject_cast<PrintPreviewFrm*>(modal);
           QVERIFY(preview);
           pages = preview->PageCount();
           KeepShot("SENTARIX_PREVIEW_SHOT", preview);
           // The same flag picks the button and the expected result: false clicks CloseButton and
           // no PDF may exist, true clicks PrintButton and the PDF must.
           preview->findChild<QPushButton*>(print ? u"PrintButton"_s : u"CloseButton"_s)->click();
         }});
    PrintCurrentEntry(main_)->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(pages, 1);
    QCOMPARE(QFile::exists(pdf_), print);
    if (print) QVERIFY(PdfText(pdf_).contains(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"));
  }

  // A printer chosen for one report is where the next report's dialog starts; its job goes
  // through the spooler.
  void chosenPrinterIsKept() {
    const QString out = qEnvironmentVariable("SENTARIX_TEST_CUPS_OUT");
    // Without a spooler the test is skipped, unless SENTARIX_REQUIRE_CUPS is set, which turns the
    // missing spooler into a failure.
    if (out.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
      if (qEnvironmentVariableIsSet("SENTARIX_REQUIRE_CUPS"))
        QFAIL("SENTARIX_REQUIRE_CUPS is set but no spooler is named");
      QSKIP("no private print spooler (scripts/cups-scratch)");
    }
    const int jobsBefore = int(QDir(out).entryList({u"job-*.pdf"_s}).size());
    QString shownSecondTime;
    ModalScript script({[](QWidget* dialog) {
                          auto* printers = dialog->findChild<QComboBox*>(u"printers"_s);
                          QVERIFY(printers);
                          const int index = printers->findText(u"SentarixPDF"_s);
                          QVERIFY(index >= 0);
                          printers->setCurrentIndex(index);
                          qobject_cast<QDialog*>(dialog)->accept();
                        },
                        [&](QWidget* dialog) {
                          // Read before the reject, while the dialog still exists; rejecting it
                          // means only the first round sends a job.
                          shownSecondTime =
                              dialog->findChild<QComboBox*>(u"printers"_s)->currentText();
                          qobject_cast<QDialog*>(dialog)->reject();
                        }});
    PrintCurrentEntry(main_)->trigger();
    QCOMPARE(ReportPrinter().printerName(), u"SentarixPDF"_s);
    PrintCurrentEntry(main_)->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(shownSecondTime, u"SentarixPDF"_s);
    // Other tests print on the same spooler at the same time: at least this job came out.
    QTRY_VERIFY_WITH_TIMEOUT(int(QDir(out).entryList({u"job-*.pdf"_s}).size()) > jobsBefore, 30000);
  }

  // A file that cannot be written is told, naming the file.
  void unwritableFileIsTold() {
    ReportPrinter().setOutputFileName(u"/nonexistent-folder/status.pdf"_s);
    QString message;
    ModalScript script({ClickOk, [&](QWidget* box) {
                          // Qt gives the text label of a QMessageBox this object name.
                          message = box->findChild<QLabel*>(u"qt_msgbox_label"_s)->text();
                          qobject_cast<QDialog*>(box)->accept();
                        }});
    PrintCurrentEntry(main_)->trigger();
    QVERIFY(script.AllPlayed());
    QVERIFY2(message.contains(u"/nonexistent-folder/status.pdf"), qPrintable(message));
  }

 private:
  std::unique_ptr<ScratchDatabase> scratch_;
  // Not owned through this pointer: cleanup deletes the window among the top-level widgets, and
  // the next init assigns a new one.
  Mainfrm* main_ = nullptr;
  QTemporaryDir dir_;
  QString pdf_;
};

QTEST_MAIN(TestStatusReportMenu)
#include "tst_status_report_menu.moc"
