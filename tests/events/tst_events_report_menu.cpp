// "Εκτύπωση αρχείου συμβάντων" of the event log window, played through the printer dialog with
// the report printer pointed at a PDF file: the rows printed are those from the current row to
// the far end of the selection, and the choices paragraph is the controls' texts.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/SystemList.h"
#include "data/SharedConnection.h"
#include "events/EventListModel.h"
#include "events/EventsFixture.h"
#include "events/Eventsfrm.h"
#include "print/PrinterSelection.h"
#include "support/ModalScript.h"
#include "support/PdfReading.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;
using namespace events_fixture;

namespace {

const QString kFirst = u"S-1"_s;

void ClickOk(QWidget* dialog) {
  QVERIFY(qobject_cast<QPrintDialog*>(dialog));
  qobject_cast<QDialog*>(dialog)->accept();
}

}  // namespace

class TestEventsReportMenu : public QObject {
  Q_OBJECT
  SystemSerials serials_;

 private:
  std::unique_ptr<ScratchDatabase> scratch_;
  std::unique_ptr<Eventsfrm> window_;
  QTemporaryDir dir_;
  QString pdf_;

  // The dates of the listed rows, newest first.
  QStringList Dates() const {
    QStringList out;
    for (const EventListRow& row : window_->Model()->Rows()) out << row.dateText;
    return out;
  }
  QString PrintNow() {
    ModalScript script({ClickOk});
    window_->Printrecords()->trigger();
    if (!script.AllPlayed() || script.unexpected != 0) return QString();
    return PdfText(pdf_);
  }

 private slots:
  void init() {
    scratch_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    const Database& db = scratch_->Db();
    AddSystem(db, kFirst, u"ΑΠΟΘΗΚΗ"_s, 1);
    AddPoint(db, kFirst, 2, u"ΨΥΓΕΙΟ"_s);
    for (int i = 1; i <= 5; ++i)
      AddEvent(db, kFirst, {i, MakeMoment(2024, 3, i, 10, 0), 2, 1, 9.5});
    SharedConnection::OpenForm(scratch_->Form(), scratch_->Password());
    window_ = std::make_unique<Eventsfrm>(serials_);
    window_->show();
    window_->MonthSelect()->setCurrentIndex(2);
    window_->YearSelect()->setCurrentIndex(24);
    window_->FillSystemSelector(0, SystemsOffered::EachAndAll);
    window_->Option1(1)->click();
    pdf_ = dir_.filePath(u"events.pdf"_s);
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

  // Right after a rebuild only the first row is selected: only the newest event is printed.
  void afterARebuild() {
    QCOMPARE(Dates().size(), 5);
    QVERIFY(window_->Printrecords()->isEnabled());
    const QString text = PrintNow();
    QVERIFY(text.contains(u"ΣΥΣΤΗΜΑ:ΑΠΟΘΗΚΗ [1] (S-1) , ΠΡΟΕΛΕΥΣΗ/ΤΥΠΟΣ ΣΥΜΒΑΝΤΩΝ:ΟΛΑ/"_s));
    QVERIFY(text.contains(u"ΜΗΝΑΣ/ΕΤΟΣ:Μαρτιος/2024"_s));
    QVERIFY(text.contains(u"ΟΛΑ ΤΑ ΣΥΜΒΑΝΤΑ ΤΗΣ ΧΡΟΝΙΚΗΣ ΠΕΡΙΟΔΟΥ"_s));
    QVERIFY(text.contains(u"Σελίδα 1/1"_s));
    QVERIFY(text.contains(Dates()[0]));
    for (int r = 1; r < 5; ++r) QVERIFY(!text.contains(Dates()[r]));
  }

  // The double-click selects every row: the whole list is printed.
  void wholeList() {
    window_->SelectAllRows();
    const QString text = PrintNow();
    for (const QString& date : Dates()) QVERIFY2(text.contains(date), qPrintable(date));
  }

  // Selected from the bottom up (the current row below the selection's other end).
  void bottomUpSelection() {
    QTableView* grid = window_->Grid();
    const QAbstractItemModel* model = grid->model();
    grid->setCurrentIndex(model->index(3, 0));
    grid->selectionModel()->select(QItemSelection(model->index(1, 0), model->index(3, 1)),
                                   QItemSelectionModel::ClearAndSelect);
    const QString text = PrintNow();
    const QStringList dates = Dates();
    QVERIFY(!text.contains(dates[0]));
    QVERIFY(text.contains(dates[1]));
    QVERIFY(text.contains(dates[2]));
    QVERIFY(text.contains(dates[3]));
    QVERIFY(!text.contains(dates[4]));
    // In the grid's order: newest first.
    QVERIFY(text.indexOf(dates[1]) < text.indexOf(dates[3]));
  }

  void cancelPrintsNothing() {
    ModalScript script({[](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
    window_->Printrecords()->trigger();
    QVERIFY(script.AllPlayed());
    QVERIFY(!QFile::exists(pdf_));
  }
};

QTEST_MAIN(TestEventsReportMenu)
#include "tst_events_report_menu.moc"
