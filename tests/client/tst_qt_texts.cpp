/*
 * Opens the dialogs, context menus and message boxes that Qt supplies, gathers the texts they show
 * and checks them in two ways: the expected Greek texts must be present, and EnglishLeft must find
 * nothing beyond the permitted names. Modal windows block their caller, so each test first sets up
 * a ModalScript whose steps act on them in turn, and only then makes the blocking call. The steps
 * write into locals captured by reference, which are checked once that call has returned.
 * SetUpApplication has to run before all of this, and the system locale must be Greek.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/AppTexts.h"
#include "app/GeneralSettingsFrm.h"
#include "app/MessageBoxes.h"
#include "app/ParametersTexts.h"
#include "app/Passwordfrm.h"
#include "app/UiSetup.h"
#include "graph/GraphBuild.h"
#include "graph/GraphFixtures.h"
#include "graph/GraphFrm.h"
#include "graph/GraphFrmBuild.h"
#include "graph/GraphState.h"
#include "records/ExportFile.h"
#include "records/RecordsTexts.h"
#include "support/KeptOutput.h"
#include "support/ModalScript.h"
#include "support/ScratchSettings.h"
#include "support/ShownTexts.h"

// Qt's own dialogs and menus that the program shows read Greek with the program's translation:
// the file dialogs of the export and of the parameters dialog, the context menus of its text
// fields and scroll bars, the message boxes. Run with a Greek system locale, as on the operator's
// workstation, which gives the dates and the file types their Greek names.
// SENTARIX_DIALOG_SHOT=FILE saves a picture of the export dialog in its detail view.

using namespace Qt::StringLiterals;

namespace {

// Texts the program shows as they are: its title, the filters and the default file name it
// offers, key names in menus, units and names of products.
QStringList Names() {
  // Passed to EnglishLeft as the texts that may stay as they are. A new file filter or product
  // name in Latin letters that a dialog shows belongs here too.
  return {AppTitle(),
          ParametersTexts::kAccessFilter.toString(),
          ParametersTexts::kSqliteFilter.toString(),
          RecordsTexts::kExcelFilter.toString(),
          RecordsTexts::kCsvFilter.toString(),
          RecordsTexts::kExportDefaultName.toString(),
          u"OK"_s,
          u"Ctrl"_s,
          u"Shift"_s,
          u"Del"_s,
          u"Ins"_s,
          u"byte"_s,
          u"Excel"_s,
          u"SQLite3"_s,
          u"JET"_s,
          u"CSV"_s};
}

// A folder as the operator finds it: a folder, an earlier export, a database and a table.
struct Folder {
  // Removes the folder with all its contents on destruction, so a Folder must outlive the dialog
  // that shows it.
  QTemporaryDir dir;
  Folder() {
    QDir(dir.path()).mkdir(u"Αρχεία 2024"_s);
    for (const QString& name :
         {u"records output.xls"_s, u"sxdb.mdb"_s, u"sxdb.db"_s, u"πίνακας.csv"_s}) {
      QFile file(dir.filePath(name));
      // Three bytes in each file, so the size column has something to show.
      if (file.open(QIODevice::WriteOnly)) file.write("1\r\n");
    }
  }
  // The path and its folders are names too, and so is the operator's home shown in the side bar.
  QStringList Names() const {
    // The parts of the path count one by one, because a dialog can show a single folder name:
    // /tmp/abc gives "tmp" and "abc", and the whole path is added next.
    QStringList names = dir.path().split(u'/', Qt::SkipEmptyParts);
    names << dir.path() << QDir::homePath() << QDir::home().dirName();
    names << QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    return names;
  }
};

// What the operator reads in a file dialog: its detail view over `folder` with the entries
// loaded, its side bar's and its views' context menus, its header's column menu, its fields'.
QStringList FileDialogTexts(QFileDialog* dialog, const Folder& folder) {
  // Runs inside a modal step while the dialog is open. It sets the folder and view first, waits
  // for the listing, and only then reads texts, so that headers, types and dates are there to be
  // read.
  dialog->setDirectory(folder.dir.path());
  dialog->setViewMode(QFileDialog::Detail);
  // "treeView" and "sidebar" are the object names inside Qt's own dialog; a native one has no such
  // children. The placeholder text returned then makes the caller's check for expected texts fail
  // with a readable message.
  auto* tree = dialog->findChild<QTreeView*>(u"treeView"_s);
  if (!tree) return {u"no detail view"_s};
  // The file system model fills in the background: rows come first, their details later. Column 2
  // is the file type, so a text there shows that the details of the first row have arrived.
  const auto loaded = [&] {
    const QModelIndex root = tree->rootIndex();
    return root.isValid() && tree->model()->rowCount(root) >= 2 &&
           !tree->model()->index(0, 2, root).data().toString().isEmpty();
  };
  // Waits at most 100 times 50 ms, about 5 seconds. qWait keeps the event loop running, without
  // which the model could not deliver its rows. After a timeout the reading goes on, and the
  // callers' checks report what is missing.
  for (int i = 0; i < 100 && !loaded(); ++i) QTest::qWait(50);
  QStringList texts = ShownTexts(dialog);
  // Asks for the menu over the first entry, then, 4 pixels in from the bottom-left corner, over
  // the empty area below the few rows.
  texts << ContextMenuTexts(
      tree->viewport(), tree->visualRect(tree->model()->index(0, 0, tree->rootIndex())).center());
  texts << ContextMenuTexts(tree->viewport(), QPoint(4, tree->viewport()->height() - 4));
  if (auto* sidebar = dialog->findChild<QListView*>(u"sidebar"_s))
    texts << ContextMenuTexts(sidebar->viewport());
  // Fields hidden within the dialog are skipped, as the operator cannot open their menus.
  for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
    if (field->isVisibleTo(dialog)) texts << ContextMenuTexts(field);
  KeepShot("SENTARIX_DIALOG_SHOT", dialog);
  return texts;
}

// Compares whole entries, not parts of them, so an expected text must carry its access key mark
// and shortcut: "Αποθήκευση" would not match "Απο&θήκευση". An empty result means that all were
// found.
QStringList MissingFrom(const QStringList& texts, const QStringList& expected) {
  QStringList missing;
  for (const QString& text : expected)
    if (!texts.contains(text)) missing << text;
  return missing;
}

// Joins the texts for a failure message.
QString Listed(const QStringList& texts) {
  return texts.join(u" | ");
}

}  // namespace

class TestQtTexts : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the tests. If the locale check fails, Qt Test runs none of them, which avoids
  // a row of misleading failures about dates and file types.
  void initTestCase() {
    SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    QCOMPARE(QLocale::system().language(), QLocale::Greek);
  }

  // The export's save dialog, and its question before it writes over an existing file.
  void exportDialogReadsGreek() {
    Folder folder;
    QWidget owner;
    owner.show();
    QStringList texts;
    QStringList question;
    QStringList questionButtons;
    // Three modal windows are expected in this order: the save dialog, the question about the
    // existing file, and the save dialog again after the answer No.
    ModalScript script({[&](QWidget* modal) {
                          auto* dialog = qobject_cast<QFileDialog*>(modal);
                          // A modal of another type is closed so that the blocking call can return
                          // instead of hanging the test. The comma with void() drops the result of
                          // close(), as the step returns nothing.
                          if (!dialog) return modal->close(), void();
                          texts = FileDialogTexts(dialog, folder);
                          dialog->selectFile(folder.dir.filePath(u"records output.xls"_s));
                          // Queued, so this step returns before the question opens; a direct call
                          // would stay inside accept() until the question was answered. Calling by
                          // name is needed as well, since accept() is protected in QFileDialog.
                          QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                        },
                        [&](QWidget* modal) {
                          question = ShownTexts(modal);
                          auto* box = qobject_cast<QMessageBox*>(modal);
                          if (!box) return modal->close(), void();
                          for (QAbstractButton* b : box->buttons()) questionButtons << b->text();
                          box->button(QMessageBox::No)->click();
                        },
                        // Not replaced: the dialog waits for another name.
                        [&](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }});
    // Blocks until the last step rejects the dialog; the steps run inside this call.
    const ExportChoice choice =
        ChooseExportFile(&owner, RecordsTexts::kExportDefaultName.toString());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    // A cancelled dialog must give no path, although an existing file was selected before.
    QVERIFY(choice.path.isEmpty());

    const QStringList missing = MissingFrom(texts, {u"Αποθήκευση ως"_s,
                                                    u"Αναζήτηση σε:"_s,
                                                    u"Όνομα &αρχείου:"_s,
                                                    u"Τύπος αρχείων:"_s,
                                                    u"Απο&θήκευση"_s,
                                                    u"Άκυρο"_s,
                                                    u"Πίσω"_s,
                                                    u"Εμπρός"_s,
                                                    u"Γονικός φάκελος"_s,
                                                    u"Δημιουργία νέου φακέλου"_s,
                                                    u"Προβολή λίστας"_s,
                                                    u"Προβολή λεπτομερειών"_s,
                                                    u"Όνομα"_s,
                                                    u"Μέγεθος"_s,
                                                    u"Τύπος"_s,
                                                    u"Ημερομηνία τροποποίησης"_s,
                                                    u"Φάκελος"_s,
                                                    u"Υπολογιστής"_s,
                                                    u"&Μετονομασία"_s,
                                                    u"&Διαγραφή"_s,
                                                    u"Εμφάνιση &κρυφών αρχείων"_s,
                                                    u"&Νέος φάκελος"_s,
                                                    u"Στήλη Μέγεθος"_s});
    QVERIFY2(missing.isEmpty(), qPrintable(Listed(missing) + u" not in "_s + Listed(texts)));
    // In menu texts a tab separates the label from its shortcut.
    QVERIFY2(texts.contains(u"Αντι&γραφή\tCtrl+C"_s), qPrintable(Listed(texts)));
    // Catches English texts that the list above does not name, such as a new entry without a
    // translation.
    QStringList left = EnglishLeft(texts, Names() + folder.Names());
    QVERIFY2(left.isEmpty(), qPrintable(Listed(left)));

    QVERIFY2(question.contains(u"Το records output.xls υπάρχει ήδη.\nΘέλετε να αντικατασταθεί;"_s),
             qPrintable(Listed(question)));
    // The two buttons are looked up without regard to their order.
    QCOMPARE(questionButtons.size(), 2);
    QVERIFY(questionButtons.contains(u"Ναι"_s));
    QVERIFY(questionButtons.contains(u"Όχι"_s));
    left = EnglishLeft(question, Names() + folder.Names());
    QVERIFY2(left.isEmpty(), qPrintable(Listed(left)));
  }

  // The parameters dialog: the context menus of its fields, and the dialog that opens a database
  // file.
  void parametersDialogReadsGreek() {
    // Declared before the dialog, so it is in place when the dialog is built and is destroyed
    // after it.
    ScratchSettings settings;
    Folder folder;
    GeneralSettingsFrm parameters;
    parameters.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parameters));
    QStringList menus;
    for (QLineEdit* field : parameters.findChildren<QLineEdit*>()) {
      if (!field->isVisibleTo(&parameters)) continue;
      // A disabled field gets no context menu event, so each visible one is enabled first,
      // whatever option the dialog has selected.
      field->setEnabled(true);
      field->setText(u"1234"_s);
      const QStringList menu = ContextMenuTexts(field);
      QVERIFY2(!menu.isEmpty(), qPrintable(field->objectName()));
      menus << menu;
    }
    QVERIFY2(menus.contains(u"&Επικόλληση\tCtrl+V"_s), qPrintable(Listed(menus)));
    QVERIFY2(menus.contains(u"Επιλογή όλων\tCtrl+A"_s), qPrintable(Listed(menus)));
    // No folder names are permitted here, since no file dialog has been opened yet.
    QStringList left = EnglishLeft(menus, Names());
    QVERIFY2(left.isEmpty(), qPrintable(Listed(left)));

    QStringList texts;
    ModalScript script({[&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (!dialog) return modal->close(), void();
      texts = FileDialogTexts(dialog, folder);
      dialog->reject();
    }});
    // The Access option is chosen first, then the button opens the file dialog. The second click
    // returns only after the step has rejected that dialog.
    parameters.AccessOption()->click();
    parameters.Command1->click();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);

    const QStringList missing =
        MissingFrom(texts, {u"Ά&νοιγμα"_s, u"Άκυρο"_s, u"Όνομα"_s, u"Τύπος"_s, u"Φάκελος"_s});
    QVERIFY2(missing.isEmpty(), qPrintable(Listed(missing) + u" not in "_s + Listed(texts)));
    left = EnglishLeft(texts, Names() + folder.Names());
    QVERIFY2(left.isEmpty(), qPrintable(Listed(left)));
  }

  // The code entry field hides what is typed: its menu offers no copy.
  void codeFieldMenuReadsGreek() {
    Passwordfrm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Typed key by key, because setText() would clear the field's undo history.
    QTest::keyClicks(dialog.txtPassword, u"1234"_s);
    const QStringList menu = ContextMenuTexts(dialog.txtPassword);
    QVERIFY2(menu.contains(u"&Αναίρεση\tCtrl+Z"_s), qPrintable(Listed(menu)));
    const QStringList left = EnglishLeft(menu, Names());
    QVERIFY2(left.isEmpty(), qPrintable(Listed(left)));
  }

  // The graph window: its scroll bars and its read-only text.
  void graphMenusReadGreek() {
    // The 121 values run from 5 to 24 and start over every 20 records: record 0 gives 5, record 19
    // gives 24 and record 20 gives 5 again.
    RecordsState records = RecordsOf(
        MinuteRecords(MakeMoment(2024, 3, 1, 10, 0), 121, [](int i) { return 5.0f + (i % 20); }),
        u"22,5"_s);
    GraphState graph;
    const int count = static_cast<int>(records.recordRows.size());
    // Selects from 1 to the record count. std::get throws if the check returns anything but a
    // plan, so a refused selection ends the test here. The view is started before the window is
    // built on it.
    StartGraphView(graph.view,
                   std::get<GraphPlan>(CheckGraphSelection(records.recordRows, 1, count)));
    GraphFrm window(records, graph);
    window.Redraw();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList menus;
    // Both bars are needed: the horizontal one speaks of left and right, the vertical one of up
    // and down. The entry checked inside the loop must be in both menus, the list further down in
    // either of them.
    for (const char* name : {"HScroll1", "VScroll1"}) {
      QScrollBar* bar = window.findChild<QScrollBar*>(QLatin1String(name));
      QVERIFY(bar);
      const QStringList menu = ContextMenuTexts(bar);
      QVERIFY2(menu.contains(u"Κύλιση εδώ"_s), qPrintable(Listed(menu)));
      menus << menu;
    }
    for (const QString& expected : {u"Αριστερό άκρο"_s, u"Σελίδα δεξιά"_s, u"Κύλιση αριστερά"_s,
                                    u"Αρχή"_s, u"Τέλος"_s, u"Σελίδα πάνω"_s, u"Κύλιση κάτω"_s})
      QVERIFY2(menus.contains(expected), qPrintable(expected + u" not in "_s + Listed(menus)));
    auto* text1 = window.findChild<QPlainTextEdit*>(u"Text1"_s);
    QVERIFY(text1);
    text1->setPlainText(u"1"_s);
    const QStringList textMenu = ContextMenuTexts(text1->viewport());
    // The whole menu is compared: a read-only text offers just copy and select all, while an
    // editable one would add undo, cut and paste.
    QCOMPARE(textMenu, (QStringList{u"Αντι&γραφή\tCtrl+C"_s, u"Επιλογή όλων\tCtrl+A"_s}));
    menus << textMenu;
    const QStringList left = EnglishLeft(menus, Names());
    QVERIFY2(left.isEmpty(), qPrintable(Listed(left)));
  }

  // The program's message boxes and their buttons.
  void messageBoxesReadGreek_data() {
    // Each row pairs a button set with the button texts in the order in which the box must list
    // them.
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("OK") << MessageButtons::Ok << QStringList{u"OK"_s};
    QTest::newRow("OK, Άκυρο") << MessageButtons::OkCancel << QStringList{u"OK"_s, u"Άκυρο"_s};
    QTest::newRow("Ναι, Όχι") << MessageButtons::YesNo << QStringList{u"Ναι"_s, u"Όχι"_s};
  }
  void messageBoxesReadGreek() {
    QFETCH(MessageButtons, buttons);
    QFETCH(QStringList, expected);
    QStringList shownButtons;
    QStringList texts;
    ModalScript script({[&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return modal->close(), void();
      for (QAbstractButton* b : box->buttons()) shownButtons << b->text();
      texts = ShownTexts(box);
      // Clicking the last button ends the box in every row: OK in the first, Άκυρο in the second
      // and Όχι in the third.
      box->buttons().constLast()->click();
    }});
    ShowMessage(nullptr, QMessageBox::Warning, AppTitle(), u"Λάθος κωδικός !"_s, buttons);
    QVERIFY(script.AllPlayed());
    // Unlike the export question, the order of the buttons counts here.
    QCOMPARE(shownButtons, expected);
    const QStringList left = EnglishLeft(texts, Names());
    QVERIFY2(left.isEmpty(), qPrintable(Listed(left)));
  }
};

// Creates the QApplication that initTestCase then sets up.
QTEST_MAIN(TestQtTexts)
#include "tst_qt_texts.moc"
