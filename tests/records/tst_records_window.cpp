#include <sys/stat.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "RecordsFixture.h"
#include "app/ShellTexts.h"
#include "app/StatusNotes.h"
#include "app/Waitfrm.h"
#include "data/SharedConnection.h"
#include "print/PrintPreviewFrm.h"
#include "print/PrinterSelection.h"
#include "records/RecordCells.h"
#include "records/RecordsModel.h"
#include "records/RecordsState.h"
#include "records/RecordsTexts.h"
#include "records/Recordsfrm.h"
#include "support/CsvReading.h"
#include "support/FileFaults.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/TestDatabases.h"

using namespace recordsfixture;

namespace {

const QString kSerial = QStringLiteral("SX-1");

// The current month, as the window selects it when it opens.
Moment MonthStart() {
  const QDate today = QDate::currentDate();
  return MakeMoment(today.year(), today.month(), 1);
}

// One system with an analog point that has `count` records this month, `spacingSeconds` apart
// (values from 0 to 9, limits 2 and 8) and a digital point without records this month.
void AddNetwork(const Database& db, int count, int spacingSeconds) {
  AddSystem(db, kSerial, QStringLiteral("ΑΠΟΘΗΚΗ"), 1);
  AddSystem(db, QStringLiteral("SX-2"), QStringLiteral("ΒΟΡΡΑΣ"), 2);
  AddPoint(db, kSerial, {.number = 1});
  AddPoint(db, kSerial, {.number = 2, .type = 2, .name = QVariant()});
  Transaction t(db);
  Statement insert(db, QStringLiteral("INSERT INTO Records (Rec_SyI_Serialnumber, "
                                      "Rec_SeI_Sensornumber, Rec_SensRecSN, Rec_Datetime, "
                                      "Rec_Value, Rec_Sensortype) VALUES (?, 1, ?, ?, ?, 0)"));
  for (int i = 0; i < count; ++i)
    insert.Run({kSerial, i + 1, MonthStart().addSecs(qint64(i) * spacingSeconds), double(i % 10)});
  t.Commit();
  AddRecord(db, kSerial, 2, 1, MonthStart().addMonths(-1), 1.0, 2);
}

bool ActionsEnabled(const Recordsfrm& w) {
  return w.GraphBut()->isEnabled() && w.SaveAction()->isEnabled() && w.PrintAction()->isEnabled();
}
bool ActionsDisabled(const Recordsfrm& w) {
  return !w.GraphBut()->isEnabled() && !w.SaveAction()->isEnabled() &&
         !w.PrintAction()->isEnabled();
}

bool WaitWindowShown() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<Waitfrm*>(top) && top->isVisible()) return true;
  return false;
}

void DoubleClick(Recordsfrm& w, int row) {
  QTableView* grid = w.Grid();
  const QRect cell = grid->visualRect(w.Model()->index(row, 0));
  // As the windowing system delivers a double-click: press, release, press, double-click,
  // release.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QCoreApplication::processEvents();
}

// Plays the operator in the save dialog: chooses the filter and the file, and saves.
ModalScript::Step SaveAs(const QString& path, QStringView filter) {
  return [path, filter = filter.toString()](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    QCOMPARE(dialog->nameFilters(), (QStringList{RecordsTexts::kExcelFilter.toString(),
                                                 RecordsTexts::kCsvFilter.toString()}));
    dialog->selectNameFilter(filter);
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  };
}

QList<QStringList> CsvLines(const QString& path) {
  return csv_reading::ReadWithPython(path);
}

// Saves the selected rows through the save dialog as CSV and reads the file back; nothing when
// the dialog did not come.
QList<QStringList> SaveCsv(Recordsfrm& w, const QString& path) {
  ModalScript script({SaveAs(path, RecordsTexts::kCsvFilter)});
  w.SaveRecords();
  if (!script.AllPlayed()) return {};
  return CsvLines(path);
}

// The lines the file holds before its first row: the information, an empty line, the header.
constexpr int kLinesBeforeRows = 5 + 1 + 1;

// A row of the file: the grid's two texts, and the reading's number and unit apart (the
// fixture's points are in °C).
QStringList CsvRow(const Recordsfrm& w, int row) {
  const QString reading = w.Model()->CellText(row, 1);
  return {w.Model()->CellText(row, 0), reading, reading.chopped(3), reading.right(2)};
}

// The status bar's note, as the window shows it once a file is written.
QString WrittenNote(const QString& path) {
  return ShellTexts::kFileWrittenNote.arg(path);
}

QString Note(Recordsfrm& w) {
  return w.statusBar()->currentMessage();
}

struct Opened {
  ScratchDatabase scratch;
  RecordsState records;
  SystemSerials serials;
  Recordsfrm window{serials, records};
  Opened(Dialect engine, int count, int spacingSeconds = 60) : scratch(engine) {
    AddNetwork(scratch.Db(), count, spacingSeconds);
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    window.show();
    window.FillSystemSelector(-1, SystemsOffered::Each);
  }
  ~Opened() { SharedConnection::Close(); }
};

}  // namespace

class TestRecordsWindow : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { SharedConnection::Close(); }

  // The window does not read while it sets its month and year: the first read comes with the
  // system selector's fill. Without a database a read would fail with a message.
  void noReadBeforeTheSelectorIsFilled() {
    MessageLog log;
    RecordsState records;
    SystemSerials serials;
    Recordsfrm w(serials, records);
    QCOMPARE(w.windowTitle(), u"SENTARIX Zozodov plus RV / Αρχείο καταγραφών"_qs);
    QCOMPARE(w.MonthSelect()->count(), 13);
    QCOMPARE(w.MonthSelect()->itemText(2), u"Μαρτιος"_qs);
    QCOMPARE(w.MonthSelect()->itemText(12), u"ΟΛΟΙ"_qs);
    QCOMPARE(w.YearSelect()->count(), 256);
    QCOMPARE(w.YearSelect()->itemText(255), u"2255"_qs);
    QCOMPARE(w.MonthSelect()->currentIndex(), QDate::currentDate().month() - 1);
    QCOMPARE(w.YearSelect()->currentText(), QString::number(QDate::currentDate().year()));
    QVERIFY(log.requests.empty());
    QCOMPARE(w.Model()->rowCount(), 0);
    QVERIFY(ActionsDisabled(w));
  }

  void firstFillListsNewestFirst_data() { AddEngineRows(); }
  void firstFillListsNewestFirst() {
    MessageLog log;
    Opened o(CurrentEngine(), 50);
    Recordsfrm& w = o.window;
    QVERIFY(log.requests.empty());
    QCOMPARE(w.SensorSelect()->count(), 2);
    QCOMPARE(w.SensorSelect()->itemText(1), u"[2] Ανώνυμη ζώνη"_qs);
    QCOMPARE(w.PointText(), u"[1] ΨΥΓΕΙΟ"_qs);
    QCOMPARE(w.SystemText(), u"ΑΠΟΘΗΚΗ [1] (SX-1)"_qs);
    QCOMPARE(w.Model()->rowCount(), 50);
    QCOMPARE(o.records.recordRows.size(), std::size_t(50));
    QCOMPARE(o.records.recordRows.front().moment, MonthStart().addSecs(49 * 60));
    QCOMPARE(w.Model()->CellText(0, 0), RecordDateText(MonthStart().addSecs(49 * 60)));
    QCOMPARE(w.Model()->CellText(0, 1), Local(u"9.0 °C"_qs));
    QCOMPARE(w.Model()->data(w.Model()->index(0, 1), Qt::ForegroundRole).value<QColor>(),
             QColor(192, 0, 0));
    QCOMPARE(w.Model()->data(w.Model()->index(9, 0), Qt::ForegroundRole).value<QColor>(),
             QColor(0, 0, 255));
    QVERIFY(!w.Model()->data(w.Model()->index(1, 0), Qt::ForegroundRole).isValid());  // 8.0
    QCOMPARE(w.RecsMaxbound()->text(), Local(u"8.0 °C"_qs));
    QCOMPARE(w.RecsMinbound()->text(), Local(u"2.0 °C"_qs));
    QCOMPARE(o.records.maxLimitText, Local(u"8.0"_qs));
    QCOMPARE(o.records.currentPoint.pointNumber, qint16(1));
    QVERIFY(ActionsEnabled(w));
    QCOMPARE(w.SelectionAnchorRow(), 1);
    QCOMPARE(w.SelectionOtherRow(), 1);
    QVERIFY(w.isEnabled());
    QVERIFY(!WaitWindowShown());
    QAbstractItemModelTester tester(w.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
  }

  // A point without records in the period: header alone, actions disabled, the records rows and
  // the graph's state as the last refill with records left them; the digital point's labels empty.
  void buttonsFollowTheRecords() {
    MessageLog log;
    Opened o(Dialect::Sqlite, 30);
    Recordsfrm& w = o.window;
    QVERIFY(ActionsEnabled(w));
    w.SensorSelect()->setCurrentIndex(1);
    QCOMPARE(w.Model()->rowCount(), 0);
    QVERIFY(ActionsDisabled(w));
    QCOMPARE(o.records.recordRows.size(), std::size_t(30));
    QCOMPARE(w.RecsMaxbound()->text(), QString());
    QCOMPARE(o.records.maxLimitText, QString());
    QCOMPARE(w.SelectionAnchorRow(), 0);
    DoubleClick(w, 0);
    QCOMPARE(w.SelectionOtherRow(), 0);
    // The previous month holds the digital point's record.
    const int month = w.MonthSelect()->currentIndex();
    if (month > 0) {
      w.MonthSelect()->setCurrentIndex(month - 1);
      QCOMPARE(w.Model()->rowCount(), 1);
      QCOMPARE(w.Model()->CellText(0, 1), u"ΚΛΕΙΣΤΗ"_qs);
      QVERIFY(!w.Model()->data(w.Model()->index(0, 1), Qt::ForegroundRole).isValid());
      QVERIFY(ActionsEnabled(w));
    }
    // Another system without points: the lists are disabled and the grid empty.
    w.SystemSelect()->setCurrentIndex(1);
    QCOMPARE(w.SensorSelect()->count(), 0);
    QVERIFY(!w.SensorSelect()->isEnabled() && !w.MonthSelect()->isEnabled());
    QCOMPARE(w.Model()->rowCount(), 0);
    QVERIFY(ActionsDisabled(w));
    QVERIFY(log.requests.empty());
  }

  // The headers as the grid's format string gives them, leading spaces and all.
  void headersKeepTheirSpaces() {
    Opened o(Dialect::Sqlite, 3);
    const QHeaderView* header = o.window.Grid()->horizontalHeader();
    QCOMPARE(header->model()->headerData(RecordsModel::DateColumn, Qt::Horizontal).toString(),
             QString(34, u' ') + u"ΗΜΕΡΟΜΗΝΙΑ"_qs);
    QCOMPARE(header->model()->headerData(RecordsModel::ReadingColumn, Qt::Horizontal).toString(),
             QString(42, u' ') + u"ΕΝΔΕΙΞΗ"_qs);
    // Each column as wide as its header text.
    const QFontMetrics metrics(header->font());
    QVERIFY(o.window.Grid()->columnWidth(RecordsModel::DateColumn) >
            metrics.horizontalAdvance(QString(34, u' ') + u"ΗΜΕΡΟΜΗΝΙΑ"_qs));
    QVERIFY(o.window.Grid()->columnWidth(RecordsModel::ReadingColumn) >
            metrics.horizontalAdvance(QString(42, u' ') + u"ΕΝΔΕΙΞΗ"_qs));
  }

  void doubleClickSelectsAllRows() {
    Opened o(Dialect::Sqlite, 40);
    Recordsfrm& w = o.window;
    DoubleClick(w, 3);
    QCOMPARE(w.SelectionAnchorRow(), 1);
    QCOMPARE(w.SelectionOtherRow(), 40);
    QCOMPARE(w.Grid()->selectionModel()->selectedRows().size(), 40);
    w.ScrollToAndSelectRow(7);
    QCOMPARE(w.SelectionAnchorRow(), 7);
    QCOMPARE(w.SelectionOtherRow(), 7);
    QCOMPARE(w.Grid()->selectionModel()->selectedRows().size(), 1);
  }

  // A refused row is shown as the grid's top row, from above or below it; near the end, where
  // the grid cannot scroll that far, it is at least in view.
  void refusedRowBecomesTheTopRow_data() {
    QTest::addColumn<int>("scrolledTo");  // top row before, from 1
    QTest::addColumn<int>("row");
    QTest::newRow("below the view") << 1 << 120;
    QTest::newRow("above the view") << 150 << 40;
    QTest::newRow("in the view") << 1 << 5;
  }
  void refusedRowBecomesTheTopRow() {
    QFETCH(int, scrolledTo);
    QFETCH(int, row);
    Opened o(Dialect::Sqlite, 200);
    Recordsfrm& w = o.window;
    QTableView* grid = w.Grid();
    grid->scrollTo(w.Model()->index(scrolledTo - 1, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(grid->rowAt(0) + 1, scrolledTo);
    w.ScrollToAndSelectRow(row);
    QCOMPARE(grid->rowAt(0) + 1, row);
    QCOMPARE(w.SelectionAnchorRow(), row);
    QCOMPARE(w.SelectionOtherRow(), row);

    // Right after a refill, before the grid has laid itself out again.
    w.RefreshRecords();
    w.ScrollToAndSelectRow(row);
    QCOMPARE(grid->rowAt(0) + 1, row);

    // The last row cannot be the top one: the grid scrolls to its end and shows it.
    w.ScrollToAndSelectRow(200);
    QCOMPARE(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(w.Model()->index(199, 0))));
  }

  void graphButtonAsks() {
    Opened o(Dialect::Sqlite, 5);
    QSignalSpy spy(&o.window, &Recordsfrm::GraphRequested);
    o.window.GraphBut()->click();
    QCOMPARE(spy.count(), 1);
  }

  // The database goes away between two reads.
  void lostDatabase_data() { AddEngineRows(); }
  void lostDatabase() {
    MessageLog log;
    Opened o(CurrentEngine(), 20);
    Recordsfrm& w = o.window;
    {
      Database other = o.scratch.OpenAnother(QStringLiteral("gone"));
      other.Execute(QStringLiteral("ALTER TABLE Records RENAME TO Records_gone"));
      other.Close();
    }
    w.MonthSelect()->setCurrentIndex(RecordsTexts::kWholeYearIndex);
    QCOMPARE(log.requests.size(), std::size_t(1));
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QCOMPARE(log.requests[0].title, w.windowTitle());
    QVERIFY(log.requests[0].text.contains(u"Records"_qs));
    QVERIFY(w.isEnabled());
    QVERIFY(!WaitWindowShown());
    QCOMPARE(w.Model()->rowCount(), 0);
    QVERIFY(ActionsDisabled(w));
  }

  // The status bar counts the records read, grouped as the locale groups digits; a month without
  // records counts none.
  void countsTheRows_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thousands") << 2697 << u"2.697 εγγραφές"_qs;
    QTest::newRow("one") << 1 << u"1 εγγραφή"_qs;
  }
  void countsTheRows() {
    QFETCH(int, records);
    QFETCH(QString, shown);
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(kept); });
    MessageLog log;
    Opened o(Dialect::Sqlite, records);
    QCOMPARE(o.window.Model()->rowCount(), records);
    QVERIFY(RowCountLabel(&o.window));
    QCOMPARE(RowCountLabel(&o.window)->text(), shown);
    // The month before holds only the digital point's record.
    o.window.MonthSelect()->setCurrentIndex((o.window.MonthSelect()->currentIndex() + 11) % 12);
    QCOMPARE(o.window.Model()->rowCount(), 0);
    QCOMPARE(RowCountLabel(&o.window)->text(), u"0 εγγραφές"_qs);
    QVERIFY(log.requests.empty());
  }

  // Rows from the smaller to the larger end of the selection, whichever end the operator began
  // at, newest first.
  void exportsSelectedRows_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("other");
    QTest::newRow("top down") << 3 << 6;
    QTest::newRow("bottom up") << 6 << 3;
  }
  void exportsSelectedRows() {
    QFETCH(int, anchor);
    QFETCH(int, other);
    MessageLog log;
    Opened o(Dialect::Sqlite, 30);
    Recordsfrm& w = o.window;
    QItemSelectionModel* selection = w.Grid()->selectionModel();
    selection->setCurrentIndex(w.Model()->index(anchor - 1, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->setCurrentIndex(w.Model()->index(other - 1, 0), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(w.Model()->index(std::min(anchor, other) - 1, 0),
                                     w.Model()->index(std::max(anchor, other) - 1, 1)),
                      QItemSelectionModel::ClearAndSelect);
    QCOMPARE(w.SelectionAnchorRow(), anchor);
    QCOMPARE(w.SelectionOtherRow(), other);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records output.csv"));
    QCOMPARE(Note(w), QString());
    const QList<QStringList> lines = SaveCsv(w, path);
    QVERIFY(log.requests.empty());
    QCOMPARE(Note(w), WrittenNote(path));
    QCOMPARE(lines.size(), kLinesBeforeRows + 4);
    QCOMPARE(lines[0],
             (QStringList{RecordsTexts::kSystemLabel.toString(), u"ΑΠΟΘΗΚΗ [1] (SX-1)"_qs}));
    QCOMPARE(lines[2],
             (QStringList{RecordsTexts::kPeriodLabel.toString(),
                          w.MonthSelect()->currentText() + u'/' + w.YearSelect()->currentText()}));
    QCOMPARE(lines[3], (QStringList{RecordsTexts::kMaxLimitLabel.toString(), Local(u"8.0 °C"_qs)}));
    QCOMPARE(lines[5], QStringList());
    QCOMPARE(lines[6], (QStringList{u"ΗΜΕΡΟΜΗΝΙΑ"_qs, u"ΕΝΔΕΙΞΗ"_qs, u"ΤΙΜΗ"_qs, u"ΜΟΝΑΔΑ"_qs}));
    for (int r = 0; r < 4; ++r) QCOMPARE(lines[kLinesBeforeRows + r], CsvRow(w, 2 + r));
    QVERIFY(w.isEnabled());
  }

  // F5 reads the records again, Ctrl+S opens the save dialog and Ctrl+P the printer dialog.
  void keys() {
    MessageLog log;
    Opened o(Dialect::Sqlite, 30);
    Recordsfrm& w = o.window;
    // The wait window of each reading takes the activation on this platform: given back here.
    const auto activate = [&w] {
      w.activateWindow();
      return QTest::qWaitForWindowActive(&w);
    };
    QVERIFY(activate());
    QCOMPARE(w.Model()->rowCount(), 30);
    o.scratch.Db().Execute(u"DELETE FROM Records WHERE Rec_Value > 8"_qs);
    QTest::keyClick(&w, Qt::Key_F5);
    QVERIFY(w.Model()->rowCount() > 0);
    QVERIFY(w.Model()->rowCount() < 30);
    QVERIFY(activate());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.csv"));
    {
      ModalScript script({SaveAs(path, RecordsTexts::kCsvFilter)});
      QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
      QVERIFY(script.AllPlayed());
      QCOMPARE(script.unexpected, 0);
    }
    QVERIFY(!CsvLines(path).isEmpty());
    QVERIFY(activate());

    bool printDialog = false;
    ModalScript script({[&](QWidget* modal) {
      printDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
      qobject_cast<QDialog*>(modal)->reject();
    }});
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(script.AllPlayed());
    QVERIFY(printDialog);
    QCOMPARE(script.unexpected, 0);
    QVERIFY(log.requests.empty());
  }

  // What the keyboard highlights after a click is what the graph and the export take, however
  // far the current row lies from the ends of the highlighted run.
  void keyboardSelectionIsExported_data() {
    QTest::addColumn<int>("clicked");  // data row, from 1
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("Ctrl+A") << 4 << int(Qt::Key_A) << int(Qt::ControlModifier) << 1 << 10;
    QTest::newRow("Shift+Ctrl+End")
        << 4 << int(Qt::Key_End) << int(Qt::ShiftModifier | Qt::ControlModifier) << 4 << 10;
    QTest::newRow("Shift+Ctrl+Home")
        << 4 << int(Qt::Key_Home) << int(Qt::ShiftModifier | Qt::ControlModifier) << 1 << 4;
  }
  void keyboardSelectionIsExported() {
    QFETCH(int, clicked);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, top);
    QFETCH(int, bottom);
    MessageLog log;
    Opened o(Dialect::Sqlite, 10);
    Recordsfrm& w = o.window;
    QTableView* grid = w.Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(w.Model()->index(clicked - 1, 0)).center());
    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid->selectionModel()->selectedRows().size(), bottom - top + 1);
    QCOMPARE(std::min(w.SelectionAnchorRow(), w.SelectionOtherRow()), top);
    QCOMPARE(std::max(w.SelectionAnchorRow(), w.SelectionOtherRow()), bottom);

    QTemporaryDir dir;
    const QList<QStringList> lines = SaveCsv(w, dir.filePath(QStringLiteral("highlighted.csv")));
    QVERIFY(log.requests.empty());
    QCOMPARE(lines.size(), kLinesBeforeRows + bottom - top + 1);
    for (int r = top; r <= bottom; ++r)
      QCOMPARE(lines[kLinesBeforeRows + r - top], CsvRow(w, r - 1));
  }

  // "Εκτύπωση αρχείου καταγραφών" prints the selected rows, made bottom up, in ascending order
  // through the printer dialog; cancelling the dialog prints nothing.
  void printsSelectedRows() {
    MessageLog log;
    Opened o(Dialect::Sqlite, 30);
    Recordsfrm& w = o.window;
    QItemSelectionModel* selection = w.Grid()->selectionModel();
    selection->setCurrentIndex(w.Model()->index(8, 0), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(w.Model()->index(2, 0), w.Model()->index(8, 1)),
                      QItemSelectionModel::ClearAndSelect);
    QCOMPARE(w.SelectionOtherRow(), 9);
    QCOMPARE(w.SelectionAnchorRow(), 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("records.pdf"));
    QPrinter& printer = ReportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    {
      ModalScript cancel({[](QWidget* modal) {
        QVERIFY(qobject_cast<QPrintDialog*>(modal));
        qobject_cast<QDialog*>(modal)->reject();
      }});
      w.PrintAction()->trigger();
      QVERIFY(cancel.AllPlayed());
      QVERIFY(!QFile::exists(pdf));
      QCOMPARE(Note(w), QString());
    }

    ModalScript script({[](QWidget* modal) {
      QVERIFY(qobject_cast<QPrintDialog*>(modal));
      qobject_cast<QDialog*>(modal)->accept();
    }});
    w.PrintAction()->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(log.requests.empty());
    QCOMPARE(Note(w), WrittenNote(pdf));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains(u"ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ"_qs), qPrintable(text));
    QVERIFY(text.contains(u"ΣΥΣΤΗΜΑ:ΑΠΟΘΗΚΗ [1] (SX-1)"_qs));
    QVERIFY(text.contains(u"Σελίδα 1/1"_qs));
    qsizetype at = -1;
    for (int row = 2; row <= 8; ++row) {
      const qsizetype next = text.indexOf(w.Model()->CellText(row, 0));
      QVERIFY2(next > at, qPrintable(w.Model()->CellText(row, 0)));
      at = next;
    }
    QVERIFY(!text.contains(w.Model()->CellText(1, 0)));
    QVERIFY(!text.contains(w.Model()->CellText(9, 0)));
    QVERIFY(w.isEnabled());
  }

  // The preview of the records report shows the pages that would come out; closing it prints
  // nothing.
  void previewShowsThePages() {
    MessageLog log;
    Opened o(Dialect::Sqlite, 600);
    Recordsfrm& w = o.window;
    w.Grid()->selectionModel()->setCurrentIndex(w.Model()->index(599, 0),
                                                QItemSelectionModel::NoUpdate);
    w.Grid()->selectionModel()->select(
        QItemSelection(w.Model()->index(0, 0), w.Model()->index(599, 1)),
        QItemSelectionModel::ClearAndSelect);
    QCOMPARE(w.SelectionOtherRow(), 600);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("records.pdf"));
    QPrinter& printer = ReportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    int pages = 0;
    ModalScript script({[](QWidget* modal) {
                          QVERIFY(qobject_cast<QPrintDialog*>(modal));
                          modal->findChild<QPushButton*>(QStringLiteral("PreviewButton"))->click();
                        },
                        [&pages](QWidget* modal) {
                          auto* preview = qobject_cast<PrintPreviewFrm*>(modal);
                          QVERIFY(preview);
                          pages = preview->PageCount();
                          preview->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
                        }});
    w.PrintAction()->trigger();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    // 600 records on A4 in 8 pt: two pages of four columns.
    QCOMPARE(pages, 2);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(Note(w), QString());
    QVERIFY(log.requests.empty());
  }

  // The workbook from the installed template, read back by xlrd: the window's texts in place.
  void exportsToTheWorkbook() {
    MessageLog log;
    Opened o(Dialect::Sqlite, 30);
    Recordsfrm& w = o.window;
    w.SetTemplatePath(QStringLiteral(SENTARIX_RECORDS_TEMPLATE));
    w.ScrollToAndSelectRow(5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records output.xls"));
    ModalScript script({SaveAs(path, RecordsTexts::kExcelFilter)});
    w.SaveRecords();
    QVERIFY(script.AllPlayed());
    QVERIFY(log.requests.empty());
    QCOMPARE(Note(w), WrittenNote(path));
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SENTARIX_XLS_READER), path});
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.exitCode(), 0);
    const QJsonArray cells =
        QJsonDocument::fromJson(reader.readAllStandardOutput()).object().value(u"cells").toArray();
    auto text = [&](int row, int column) {
      return cells.at(row - 1).toArray().at(column - 1).toArray().at(1).toString();
    };
    QCOMPARE(text(2, 5), w.SystemText());
    QCOMPARE(text(3, 5), w.PointText());
    QCOMPARE(text(4, 5), w.MonthSelect()->currentText() + u'/' + w.YearSelect()->currentText());
    QCOMPARE(text(5, 5), w.RecsMaxbound()->text());
    QCOMPARE(text(6, 5), w.RecsMinbound()->text());
    QCOMPARE(text(2, 1), w.Model()->CellText(4, 0));
    QCOMPARE(text(2, 2), w.Model()->CellText(4, 1));
    QCOMPARE(text(3, 1), QString());
  }

  // More rows than a worksheet holds: told before anything is written.
  void tooManyRowsForTheWorkbook() {
    MessageLog log;
    Opened o(Dialect::Sqlite, 65536, 20);
    QCOMPARE(o.window.Model()->rowCount(), 65536);
    Recordsfrm& w = o.window;
    DoubleClick(w, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records output.xls"));
    ModalScript script({SaveAs(path, RecordsTexts::kExcelFilter)});
    w.SaveRecords();
    QCOMPARE(log.requests.size(), std::size_t(1));
    QVERIFY2(log.requests[0].text.contains(u"65535"_qs), qPrintable(log.requests[0].text));
    QVERIFY(log.requests[0].text.contains(RecordsTexts::kCsvFilter.toString()));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(Note(w), QString());
    QVERIFY(w.isEnabled());
  }

  // An export onto a disk that takes no more is told in a message box naming the file and the
  // reason, and nothing is left under that name.
  void fullDiskIsTold_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<FullDisk::Kind>("disk");
    for (const QStringView filter : {RecordsTexts::kExcelFilter, RecordsTexts::kCsvFilter}) {
      const QByteArray name = filter.left(3).toUtf8();
      QTest::newRow(name + ", file size limit") << filter.toString() << FullDisk::Kind::SizeLimit;
      QTest::newRow(name + ", full tmpfs") << filter.toString() << FullDisk::Kind::Tmpfs;
    }
  }
  void fullDiskIsTold() {
    QFETCH(QString, filter);
    QFETCH(FullDisk::Kind, disk);
    MessageLog log;
    // A file larger than the disk's room and smaller than a write buffer: its writes fail only
    // when it is flushed at the end.
    Opened o(Dialect::Sqlite, 300);
    Recordsfrm& w = o.window;
    w.SetTemplatePath(QStringLiteral(SENTARIX_RECORDS_TEMPLATE));
    DoubleClick(w, 0);
    const FullDisk full(disk);
    SKIP_UNLESS_READY(full);
    const QString path =
        full.FilePath(filter == RecordsTexts::kCsvFilter ? QStringLiteral("records output.csv")
                                                         : QStringLiteral("records output.xls"));
    ModalScript script({SaveAs(path, filter)});
    {
      const auto filling = full.Filling();
      w.SaveRecords();
    }
    QVERIFY(script.AllPlayed());
    QCOMPARE(log.requests.size(), std::size_t(1));
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QVERIFY2(log.requests[0].text.contains(path), qPrintable(log.requests[0].text));
    QVERIFY2(log.requests[0].text.contains(FileErrorText(full.Error())),
             qPrintable(log.requests[0].text));
    QCOMPARE(LeftOver(full.Path(), {}), QStringList());
    QCOMPARE(Note(w), QString());
    QVERIFY(w.isEnabled());
  }

  // A template that is missing or no regular file (a FIFO would block the window for good, a
  // link to a device would be read without end) is told at once.
  void missingTemplateIsTold_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
  }
  void missingTemplateIsTold() {
    QFETCH(QString, kind);
    MessageLog log;
    Opened o(Dialect::Sqlite, 3);
    Recordsfrm& w = o.window;
    QTemporaryDir dir;
    const QString templ = dir.filePath(QStringLiteral("TEMPLATEv2.xls"));
    if (kind == u"fifo") QCOMPARE(::mkfifo(QFile::encodeName(templ).constData(), 0600), 0);
    if (kind == u"zero") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), templ));
    w.SetTemplatePath(templ);
    const QString path = dir.filePath(QStringLiteral("out.xls"));
    ModalScript script({SaveAs(path, RecordsTexts::kExcelFilter)});
    w.SaveRecords();
    QCOMPARE(log.requests.size(), std::size_t(1));
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QVERIFY(log.requests[0].text.contains(w.TemplatePath()));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(Note(w), QString());
    QVERIFY(w.isEnabled());
    QVERIFY(!WaitWindowShown());
  }
};

QTEST_MAIN(TestRecordsWindow)
#include "tst_records_window.moc"
