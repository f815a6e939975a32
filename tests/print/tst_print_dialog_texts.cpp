#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/UiSetup.h"
#include "support/KeptOutput.h"
#include "support/ModalScript.h"
#include "support/ShownTexts.h"

// Qt's printer dialog, its options and its printer properties read Greek with the program's own
// translation: every text the operator sees there, apart from names (PDF, paper sizes, printers).
// SENTARIX_DIALOG_SHOT=FILE saves a picture of the dialog with its options open.

using namespace Qt::StringLiterals;

namespace {

QPushButton* ButtonNamed(QWidget* root, const QString& name) {
  for (QPushButton* b : root->findChildren<QPushButton*>())
    if (b->objectName() == name) return b;
  return nullptr;
}

}  // namespace

class TestPrintDialogTexts : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  }

  void dialogReadsGreek() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), u"Εκτύπωση"_s);

    QStringList buttons;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->isVisibleTo(&dialog)) buttons << b->text();
    QVERIFY2(buttons.contains(u"&Εκτύπωση"_s), qPrintable(buttons.join(u", ")));
    QVERIFY(buttons.contains(u"Άκυρο"_s));
    QVERIFY(buttons.contains(u"Επι&λογές >>"_s));
    QVERIFY(buttons.contains(u"&Ιδιότητες"_s));

    auto* printers = dialog.findChild<QComboBox*>(u"printers"_s);
    QVERIFY(printers);
    QCOMPARE(printers->itemText(printers->count() - 1), u"Εκτύπωση σε αρχείο (PDF)"_s);
    QStringList installed;
    for (int i = 0; i < printers->count() - 1; ++i) installed << printers->itemText(i);
    // The file entry, whatever printers the spooler offers first: its location and type are ours.
    printers->setCurrentIndex(printers->count() - 1);

    // With the options open: the copies and options tabs as well.
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->text() == u"Επι&λογές >>") b->click();
    const QStringList texts = ShownTexts(&dialog);
    for (const QString& expected :
         {u"Εκτυπωτής"_s, u"Ό&νομα:"_s, u"Τοποθεσία:"_s, u"Τύπος:"_s, u"&Αρχείο εξόδου:"_s,
          u"Τοπικό αρχείο"_s, u"Εγγραφή αρχείου PDF"_s, u"Αντίτυπα"_s, u"Επιλογές"_s,
          u"Περιοχή εκτύπωσης"_s, u"Εκτύπωση όλων"_s, u"Ρυθμίσεις εξόδου"_s, u"Αντίτυπα:"_s,
          u"Επι&λογές <<"_s})
      QVERIFY2(texts.contains(expected), qPrintable(expected));
    const QStringList left = EnglishLeft(texts, installed + QStringList{u"PDF"_s});
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u" | ")));

    KeepShot("SENTARIX_DIALOG_SHOT", &dialog);
    dialog.reject();
  }

  // The printer properties: the page set-up and, with the spooler's options, the job's.
  void propertiesReadGreek() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer);
    QStringList texts;
    QString title;
    ModalScript script({[&](QWidget* shown) {
                          QPushButton* properties = ButtonNamed(shown, u"properties"_s);
                          QVERIFY(properties);
                          // Later: the properties dialog runs a modal loop of its own.
                          QTimer::singleShot(0, properties, &QPushButton::click);
                        },
                        [&](QWidget* propertiesDialog) {
                          title = propertiesDialog->windowTitle();
                          texts = ShownTexts(propertiesDialog);
                          qobject_cast<QDialog*>(propertiesDialog)->reject();
                          dialog.reject();
                        }});
    dialog.exec();
    QVERIFY(script.AllPlayed());
    QCOMPARE(title, u"Ιδιότητες εκτυπωτή"_s);
    for (const QString& expected :
         {u"Σελίδα"_s, u"Χαρτί"_s, u"Μέγεθος σελίδας:"_s, u"Προσανατολισμός"_s, u"Κατακόρυφος"_s,
          u"Οριζόντιος"_s, u"Περιθώρια"_s, u"OK"_s, u"Άκυρο"_s})
      QVERIFY2(texts.contains(expected), qPrintable(expected + u" in "_s + texts.join(u" | ")));
    // Paper names stay as the paper is called, units as they are written.
    const QStringList left =
        EnglishLeft(texts, PaperNames() + QStringList{u"OK"_s, u"PDF"_s, u"mm"_s, u"(in)"_s,
                                                      u"(pt)"_s, u"(DD)"_s, u"(CC)"_s});
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u" | ")));
  }
};

QTEST_MAIN(TestPrintDialogTexts)
#include "tst_print_dialog_texts.moc"
