// The event log window on the offscreen platform over a SQLite fixture: its start state, the
// enabling rules, the mark button's caption, a system without stored events, the double-click,
// the selection after a rebuild, marking, and database failures while listing and marking.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/ShellTexts.h"
#include "app/StatusNotes.h"
#include "app/SystemList.h"
#include "app/Waitfrm.h"
#include "data/FileErrors.h"
#include "data/SharedConnection.h"
#include "events/EventListModel.h"
#include "events/EventsFixture.h"
#include "events/Eventsfrm.h"
#include "support/CsvReading.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/TestDatabases.h"

using namespace events_fixture;

namespace {

// Sorted by name in the selector: ΑΠΟΘΗΚΗ, ΒΙΤΡΙΝΑ (never stored events), ΓΡΑΦΕΙΟ, then "ΟΛΑ".
const QString kFirst = QStringLiteral("S-1");
const QString kNever = QStringLiteral("S-2");
const QString kThird = QStringLiteral("S'3");

Moment ThisMonth(int hour, int minute = 0) {
  const QDate today = CurrentMoment().date();
  return MakeMoment(today.year(), today.month(), 1, hour, minute);
}

bool WaitfrmShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<Waitfrm*>(w) && w->isVisible()) return true;
  return false;
}

QList<int> SelectedRows(const QTableView* grid) {
  QList<int> rows;
  for (const QModelIndex& i : grid->selectionModel()->selectedRows()) rows << i.row();
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The row count in the window's status bar, empty before any.
QString RowCount(Eventsfrm& w) {
  const QLabel* label = RowCountLabel(&w);
  return label == nullptr ? QString() : label->text();
}

// Plays the operator in the save dialog of the list: saves as `path`, or cancels for an empty one.
ModalScript::Step SaveAs(const QString& path) {
  return [path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    QCOMPARE(dialog->nameFilters(), QStringList{u"CSV (*.csv)"_qs});
    if (path.isEmpty()) {
      QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
      return;
    }
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  };
}

QStringList Entries(const QComboBox* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
  return out;
}

}  // namespace

class TestEventsWindow : public QObject {
  Q_OBJECT
  SystemSerials serials_;

 private:
  std::unique_ptr<ScratchDatabase> scratch_;
  std::unique_ptr<Eventsfrm> window_;

  const Database& Db() const { return scratch_->Db(); }

 private slots:
  void init() {
    scratch_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    const Database& db = Db();
    AddSystem(db, kFirst, QStringLiteral("ΑΠΟΘΗΚΗ"), 1);
    AddSystem(db, kNever, QStringLiteral("ΒΙΤΡΙΝΑ"), 2, 0, 0);
    AddSystem(db, kThird, QStringLiteral("ΓΡΑΦΕΙΟ"), 3);
    AddPoint(db, kFirst, 2, QStringLiteral("ΨΥΓΕΙΟ"));
    // The first system: point 2 out of and back within limits, a power failure, a fault, a
    // bypass, one event already read, and a long description.
    AddEvent(db, kFirst, {1, ThisMonth(1), 2, 1, 9.5});
    AddEvent(db, kFirst, {2, ThisMonth(2), 2, 0, 5.0});
    AddEvent(db, kFirst, {3, ThisMonth(3), 21, 1, QVariant()});
    AddEvent(db, kFirst,
             {4, ThisMonth(4), 23, 0, QVariant(), 0, QStringLiteral("0;1;2;3;4;5;6;7;8")});
    AddEvent(db, kFirst, {5, ThisMonth(5), 25, 0, QVariant(), 0, QStringLiteral("2;2;4")});
    AddEvent(db, kFirst, {6, ThisMonth(6), 2, 1, 9.9, 0, QVariant(), 1});
    AddEvent(db, kThird, {1, ThisMonth(7), 22, 0, QVariant(), 0, QStringLiteral("4")});
    AddEvent(db, kThird, {2, ThisMonth(8), 1, 1, 3.0});
    AddEvent(db, kNever, {1, ThisMonth(9), 1, 1, 3.0});

    SharedConnection::OpenForm(scratch_->Form(), scratch_->Password());
    window_ = std::make_unique<Eventsfrm>(serials_);
    window_->show();
  }

  void cleanup() {
    window_.reset();
    SharedConnection::Close();
    scratch_.reset();
  }

  void startState() {
    Eventsfrm& w = *window_;
    QCOMPARE(w.windowTitle(), AppTitle() + u" / Αρχείο συμβάντων"_qs);
    QCOMPARE(
        Entries(w.MonthSelect()),
        (QStringList{u"Ιανουάριος"_qs, u"Φεβρουάριος"_qs, u"Μαρτιος"_qs, u"Απρίλιος"_qs,
                     u"Μάιος"_qs, u"Ιούνιος"_qs, u"Ιούλιος"_qs, u"Αύγουστος"_qs, u"Σεπτέμβριος"_qs,
                     u"Οκτώβριος"_qs, u"Νοέμβριος"_qs, u"Δεκέμβριος"_qs, u"ΟΛΟΙ"_qs}));
    QCOMPARE(w.YearSelect()->count(), 256);
    QCOMPARE(w.YearSelect()->itemText(0), u"2000"_qs);
    QCOMPARE(w.YearSelect()->itemText(255), u"2255"_qs);
    const QDate today = CurrentMoment().date();
    QCOMPARE(w.MonthSelect()->currentIndex(), today.month() - 1);
    QCOMPARE(w.YearSelect()->currentIndex(), today.year() - 2000);
    QVERIFY(w.Option1(0)->isChecked());
    QCOMPARE(w.Option1(0)->text(), u"Νέα συμβάντα"_qs);
    QCOMPARE(w.Option1(1)->text(), u"Όλα"_qs);
    QVERIFY(w.Option2(0)->isChecked());
    QCOMPARE(w.Option2(1)->text(), u"Αποκατάσταση"_qs);
    QCOMPARE(w.EventsMarkCmd()->text(), u"Μαρκάρισμα ως διαβασμένα"_qs);
    QCOMPARE(WithoutAccessKey(w.Printrecords()->text()), u"Εκτύπωση αρχείου συμβάντων"_qs);
    QVERIFY(!w.EventsMarkCmd()->isEnabled());
    QVERIFY(!w.Printrecords()->isEnabled());
    QCOMPARE(w.SensorSelect()->count(), 0);
    QCOMPARE(w.Grid()->model()->rowCount(), 0);
    QCOMPARE(w.Grid()->model()->columnCount(), 2);
    // Nothing listed yet, nothing counted.
    QCOMPARE(RowCount(w), QString());
  }

  // Ctrl+S saves the whole list as the grid shows it, a point's reading also as its number and
  // unit, and tells the file in the status bar; a cancel writes nothing, and a file that cannot be
  // written is told with its reason, without a note.
  void saveList_data() {
    QTest::addColumn<QString>("target");  // "" cancels; "gone/" is a missing folder
    QTest::newRow("saved") << u"Αρχείο συμβάντων.csv"_qs;
    QTest::newRow("cancelled") << QString();
    QTest::newRow("missing folder") << u"gone/Αρχείο συμβάντων.csv"_qs;
  }
  void saveList() {
    QFETCH(QString, target);
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(kept); });
    Eventsfrm& w = *window_;
    MessageLog log;
    QVERIFY(!w.Saveevents()->isEnabled());
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    w.Option2(2)->click();
    QCOMPARE(WithoutAccessKey(w.Saveevents()->text()), u"Αποθήκευση αρχείου συμβάντων"_qs);
    QVERIFY(w.Saveevents()->isEnabled());
    const QAbstractItemModel* m = w.Grid()->model();
    QCOMPARE(m->rowCount(), 5);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTemporaryDir dir;
    const QString path = target.isEmpty() ? QString() : dir.filePath(target);
    {
      ModalScript script({SaveAs(path)});
      QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
      QVERIFY(script.AllPlayed());
      QCOMPARE(script.unexpected, 0);
    }
    const QString note = w.statusBar()->currentMessage();
    if (target.isEmpty() || target.startsWith(u"gone/")) {
      QCOMPARE(note, QString());
      QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
      if (target.isEmpty()) {
        QCOMPARE(log.requests.size(), size_t(0));
      } else {
        QCOMPARE(log.requests.size(), size_t(1));
        QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
        QVERIFY(log.requests[0].text.contains(path));
        QVERIFY(log.requests[0].text.contains(FileErrorText(ENOENT)));
      }
      return;
    }
    QCOMPARE(log.requests.size(), size_t(0));
    QCOMPARE(note, ShellTexts::kFileWrittenNote.arg(path));
    const QList<QStringList> lines = csv_reading::ReadWithPython(path);
    QCOMPARE(lines.size(), 1 + 5);
    QCOMPARE(lines[0], (QStringList{u"ΗΜΕΡΟΜΗΝΙΑ"_qs, u"ΠΕΡΙΓΡΑΦΗ"_qs, u"ΤΙΜΗ"_qs, u"ΜΟΝΑΔΑ"_qs}));
    for (int r = 0; r < 5; ++r) {
      QCOMPARE(lines[1 + r].size(), 4);
      QCOMPARE(lines[1 + r][0], m->index(r, 0).data().toString());
      QCOMPARE(lines[1 + r][1], m->index(r, 1).data().toString());
    }
    // Newest first: the bypass, the faults and the power failure have no reading; the point's
    // restoration and alarm have theirs apart, with the decimal comma.
    for (int r = 0; r < 3; ++r) QCOMPARE(lines[1 + r].mid(2), (QStringList{QString(), QString()}));
    QCOMPARE(lines[4].mid(2), (QStringList{u"5,0"_qs, u"°C"_qs}));
    QCOMPARE(lines[5].mid(2), (QStringList{u"9,5"_qs, u"°C"_qs}));
    QVERIFY(lines[5][1].endsWith(u"9,5 °C"_qs));
  }

  void firstSystemListsItsNewAlarms() {
    Eventsfrm& w = *window_;
    MessageLog log;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    QCOMPARE(log.requests.size(), size_t(0));
    QCOMPARE(w.SystemSelect()->count(), 4);
    QCOMPARE(Entries(w.SensorSelect()),
             (QStringList{u"Ζώνες παρακολούθησης"_qs, u"[2] ΨΥΓΕΙΟ"_qs, u"Δίκτυο ρεύματος"_qs,
                          u"Βλάβες συστήματος"_qs, u"Παράκαμψη ζώνης"_qs, u"ΟΛΑ"_qs}));
    QCOMPARE(w.SensorSelect()->currentIndex(), 5);
    // "ΟΛΑ" sources, alarms, new only: the fault, the power failure and the point alarm.
    const QAbstractItemModel* m = w.Grid()->model();
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(RowCount(w), u"3 εγγραφές"_qs);
    QCOMPARE(m->index(0, 1).data().toString(),
             u"ΒΛΑΒΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10, ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 20, "
             u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 30, ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ, ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ "
             u"ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ, ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 40, ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 60, "
             u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 70, ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50"_qs);
    QCOMPARE(m->index(1, 1).data().toString(), u"ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ"_qs);
    QCOMPARE(m->index(2, 1).data().toString(),
             u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 2 (ΨΥΓΕΙΟ) ΕΚΤΟΣ ΟΡΙΩΝ: 9.5 °C"_qs);
    QCOMPARE(m->index(2, 0).data().toString(), ListMomentTextOf(ThisMonth(1)));
    QCOMPARE(m->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(192, 0, 0));
    QCOMPARE(m->index(2, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(w.EventsMarkCmd()->isEnabled());
    QVERIFY(w.Printrecords()->isEnabled());
    QVERIFY(w.isEnabled());
    QVERIFY(!WaitfrmShown());

    // Right after a rebuild only the first row is selected, with the current cell on its date.
    QCOMPARE(SelectedRows(w.Grid()), QList<int>{0});
    QCOMPARE(w.Grid()->currentIndex(), m->index(0, 0));

    // The long description is given more lines than a short one; the date never wraps.
    QVERIFY(w.Grid()->rowHeight(0) > w.Grid()->rowHeight(1));
    const QFontMetrics metrics(w.Grid()->font());
    QVERIFY(w.Grid()->columnWidth(0) > metrics.horizontalAdvance(m->index(0, 0).data().toString()));

    // All types: the bypass in blue, the restoration in the list's own colour.
    w.Option2(2)->click();
    QCOMPARE(m->rowCount(), 5);
    QCOMPARE(RowCount(w), u"5 εγγραφές"_qs);
    QCOMPARE(m->index(0, 1).data().toString(),
             u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ 2 (ΨΥΓΕΙΟ) ΓΙΑ 4 ΩΡΕΣ, ΜΕΣΩ ΤΗΣ ΕΦΑΡΜΟΓΗΣ "
             u"SENTARIX ZOZODOV"_qs);
    QCOMPARE(m->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    QVERIFY(!m->index(3, 1).data(Qt::ForegroundRole).isValid());
  }

  // A long list: a row is given its lines when it comes into view, not before; then the rows in
  // view at the top, the middle and the end (Ctrl+End, Page Up) all have their heights, the last
  // row is seen whole at the end, and Ctrl+A selects every row.
  void longListRowsSizedWhenSeen() {
    Eventsfrm& w = *window_;
    {
      // The third system's newest 500 events: long fault lists and short power failures in turn.
      Transaction t(Db());
      for (int n = 0; n < 500; ++n)
        AddEvent(Db(), kThird,
                 n % 2 == 0 ? Event{100 + n, ThisMonth(9), 21, 1, QVariant()}
                            : Event{100 + n, ThisMonth(9), 23, 0, QVariant(), 0,
                                    QStringLiteral("0;1;2;3;4;5;6;7;8")});
      t.Commit();
    }
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    w.SystemSelect()->setCurrentIndex(2);
    w.Option1(1)->click();
    w.Option2(2)->click();
    QTableView* grid = w.Grid();
    const QAbstractItemModel* m = grid->model();
    QCOMPARE(m->rowCount(), 502);
    const auto isLong = [&](int row) {
      return m->index(row, 1).data().toString().startsWith(u"ΒΛΑΒΕΣ ΣΥΣΤΗΜΑΤΟΣ"_qs);
    };
    QVERIFY(isLong(0));
    QVERIFY(!isLong(1));
    grid->viewport()->repaint();
    const int tall = grid->rowHeight(0);
    const int single = grid->rowHeight(1);
    QVERIFY(tall > single);
    // Far below the first screen and above the last, a long row is not measured yet.
    QVERIFY(isLong(250));
    QCOMPARE(grid->rowHeight(250), single);

    const auto checkRowsInView = [&](const char* where) {
      const int top = grid->rowAt(0);
      int bottom = grid->rowAt(grid->viewport()->height() - 1);
      if (bottom < 0) bottom = m->rowCount() - 1;
      QVERIFY2(top >= 0 && bottom > top, where);
      for (int r = top; r <= bottom; ++r)
        QVERIFY2(grid->rowHeight(r) == (isLong(r) ? tall : single),
                 qPrintable(QStringLiteral("%1, row %2").arg(QLatin1String(where)).arg(r)));
    };
    grid->verticalScrollBar()->setValue(250);
    grid->viewport()->repaint();
    QCOMPARE(grid->rowAt(0), 250);
    checkRowsInView("middle");

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    grid->viewport()->repaint();
    QCOMPARE(grid->currentIndex().row(), 501);
    QCOMPARE(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    checkRowsInView("end");
    // The last long row and the last row are seen whole, top to bottom.
    QVERIFY(isLong(498));
    for (const int r : {498, 501}) {
      const QRect cell = grid->visualRect(m->index(r, 1));
      QVERIFY(cell.top() >= 0);
      QVERIFY(cell.bottom() < grid->viewport()->height());
    }

    QTest::keyClick(grid, Qt::Key_PageUp);
    grid->viewport()->repaint();
    QVERIFY(grid->currentIndex().row() < 501);
    checkRowsInView("a page up from the end");

    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(grid->selectionModel()->selectedRows().size(), 502);
  }

  // F5 lists the events again, Ctrl+P opens the printer dialog of the report and Ctrl+Q asks
  // the exit question, refused here.
  void keys() {
    Eventsfrm& w = *window_;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    const QAbstractItemModel* m = w.Grid()->model();
    QCOMPARE(m->rowCount(), 3);
    AddEvent(Db(), kFirst, {7, ThisMonth(10), 2, 1, 9.7});
    // The wait window of each reading takes the activation on this platform: given back here.
    const auto activate = [&w] {
      w.activateWindow();
      return QTest::qWaitForWindowActive(&w);
    };
    QVERIFY(activate());
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(m->rowCount(), 4);
    QVERIFY(activate());

    bool printDialog = false;
    ModalScript script({[&](QWidget* dialog) {
      printDialog = qobject_cast<QPrintDialog*>(dialog) != nullptr;
      qobject_cast<QDialog*>(dialog)->reject();
    }});
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(script.AllPlayed());
    QVERIFY(printDialog);
    QCOMPARE(script.unexpected, 0);

    QVERIFY(activate());
    MessageLog log;
    log.rule = Refuse;
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(log.requests[0].text,
             u"Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή "_qs + AppTitle() + u" ;"_qs);
    QVERIFY(w.isVisible());
  }

  void typeOptionsOnlyForPointsAndPower() {
    Eventsfrm& w = *window_;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    w.Option2(1)->click();
    for (int i = 0; i < w.SensorSelect()->count(); ++i) {
      w.SensorSelect()->setCurrentIndex(i);
      const qint16 code = w.Choices()[size_t(i)].code;
      const bool expected = code >= -1 && code <= 21;
      for (int o = 0; o < 3; ++o)
        QVERIFY2(w.Option2(o)->isEnabled() == expected, qPrintable(w.SensorSelect()->itemText(i)));
      // The chosen option stays chosen, also while disabled.
      QVERIFY(w.Option2(1)->isChecked());
    }
  }

  void markCaptionFollowsTheView() {
    Eventsfrm& w = *window_;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    w.Option2(2)->click();
    QCOMPARE(w.Grid()->model()->rowCount(), 5);
    w.Option1(1)->click();
    QCOMPARE(w.EventsMarkCmd()->text(), u"Μαρκάρισμα ως νέα"_qs);
    QCOMPARE(w.Grid()->model()->rowCount(), 6);
    w.Option1(0)->click();
    QCOMPARE(w.EventsMarkCmd()->text(), u"Μαρκάρισμα ως διαβασμένα"_qs);
    QCOMPARE(w.Grid()->model()->rowCount(), 5);
  }

  void systemWithoutStoredEvents() {
    Eventsfrm& w = *window_;
    MessageLog log;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    QVERIFY(w.Grid()->model()->rowCount() > 0);
    w.SystemSelect()->setCurrentIndex(1);
    QCOMPARE(log.requests.size(), size_t(0));
    QCOMPARE(w.SensorSelect()->count(), 0);
    QVERIFY(!w.SensorSelect()->isEnabled());
    QVERIFY(!w.MonthSelect()->isEnabled());
    QVERIFY(!w.YearSelect()->isEnabled());
    for (int o = 0; o < 2; ++o) QVERIFY(!w.Option1(o)->isEnabled());
    for (int o = 0; o < 3; ++o) QVERIFY(!w.Option2(o)->isEnabled());
    QCOMPARE(w.Grid()->model()->rowCount(), 0);
    QVERIFY(!w.EventsMarkCmd()->isEnabled());
    QVERIFY(!w.Printrecords()->isEnabled());
    // Back to a system with events: everything comes back.
    w.SystemSelect()->setCurrentIndex(2);
    QVERIFY(w.SensorSelect()->isEnabled());
    QVERIFY(w.Option1(1)->isEnabled());
    QCOMPARE(w.Grid()->model()->rowCount(), 2);
  }

  void doubleClickSelectsAllOnlyWhileMarkingIsPossible() {
    Eventsfrm& w = *window_;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    w.Option2(2)->click();
    QTest::mouseDClick(w.Grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(SelectedRows(w.Grid()), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(w.Grid()->currentIndex().row(), 0);

    w.Option2(0)->click();
    QCOMPARE(SelectedRows(w.Grid()), QList<int>{0});
    w.EventsMarkCmd()->setEnabled(false);
    QTest::mouseDClick(w.Grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(SelectedRows(w.Grid()), QList<int>{0});

    // An empty list: nothing to select and nothing breaks.
    w.SystemSelect()->setCurrentIndex(1);
    QTest::mouseDClick(w.Grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(SelectedRows(w.Grid()), QList<int>{});
  }

  void markingAsReadEmptiesTheNewView() {
    Eventsfrm& w = *window_;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    w.Option2(2)->click();
    const auto before = AllEventRows(Db());
    QTest::mouseDClick(w.Grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseClick(w.EventsMarkCmd(), Qt::LeftButton);
    QCOMPARE(w.Grid()->model()->rowCount(), 0);
    QVERIFY(!w.EventsMarkCmd()->isEnabled());
    QVERIFY(w.isEnabled());
    QVERIFY(!WaitfrmShown());
    // Exactly the five listed rows changed, and only in Event_Ack.
    auto expected = before;
    for (QStringList& row : expected)
      if (row[0] == kFirst && row[1].toInt() <= 5) row[8] = u"1"_qs;
    QCOMPARE(AllEventRows(Db()), expected);

    // In the view of all, marking as new without a selection of one's own marks the newest.
    w.Option1(1)->click();
    QCOMPARE(w.Grid()->model()->rowCount(), 6);
    QTest::mouseClick(w.EventsMarkCmd(), Qt::LeftButton);
    QCOMPARE(AckOf(Db(), kFirst, 6), 0);
    for (int n = 1; n <= 5; ++n) QCOMPARE(AckOf(Db(), kFirst, n), 1);
  }

  void markingFailureMarksNothing() {
    Eventsfrm& w = *window_;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    w.Option2(2)->click();
    Db().Execute(
        QStringLiteral("CREATE TRIGGER fail_mark BEFORE UPDATE ON Events_1 "
                       "WHEN NEW.Event_SystemEventSN = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    const auto before = AllEventRows(Db());
    MessageLog log;
    w.SelectAllRows();
    QTest::mouseClick(w.EventsMarkCmd(), Qt::LeftButton);
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QCOMPARE(log.requests[0].title, AppTitle() + u" / Αρχείο συμβάντων"_qs);
    QVERIFY(log.requests[0].text.startsWith(
        u"Σφάλμα βάσης δεδομένων. Κανένα συμβάν δεν μαρκαρίστηκε.\r\n"_qs));
    QVERIFY(log.requests[0].text.contains(u"disk I/O error"_qs));
    QCOMPARE(AllEventRows(Db()), before);
    QVERIFY(w.isEnabled());
    QVERIFY(!WaitfrmShown());
    // The list is rebuilt as it was.
    QCOMPARE(w.Grid()->model()->rowCount(), 5);
    QVERIFY(w.EventsMarkCmd()->isEnabled());
  }

  void listingFailureLeavesOnlyTheHeader() {
    Eventsfrm& w = *window_;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    QVERIFY(w.Grid()->model()->rowCount() > 0);
    Db().Execute(QStringLiteral("ALTER TABLE Events_1 RENAME TO Events_gone"));
    MessageLog log;
    w.Option2(2)->click();
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QVERIFY(log.requests[0].text.contains(u"Events_1"_qs));
    QCOMPARE(w.Grid()->model()->rowCount(), 0);
    QCOMPARE(RowCount(w), u"0 εγγραφές"_qs);
    QVERIFY(!w.EventsMarkCmd()->isEnabled());
    QVERIFY(!w.Printrecords()->isEnabled());
    QVERIFY(w.isEnabled());
    QVERIFY(!WaitfrmShown());
  }

  void allSystemsOneAfterAnother() {
    Eventsfrm& w = *window_;
    MessageLog log;
    w.FillSystemSelector(0, SystemsOffered::EachAndAll);
    w.SystemSelect()->setCurrentIndex(3);
    QCOMPARE(serials_.list[3], u"*"_qs);
    QCOMPARE(Entries(w.SensorSelect()),
             (QStringList{u"Ζώνες παρακολούθησης"_qs, u"Δίκτυο ρεύματος"_qs,
                          u"Βλάβες αισθητηρίων"_qs, u"Βλάβες συστήματος"_qs,
                          u"Παράδοση μηνυμάτων"_qs, u"Παράκαμψη ζώνης"_qs, u"ΟΛΑ"_qs}));
    for (const SourceChoice& c : w.Choices()) QCOMPARE(c.systemIndex, qint16(-1));
    const QAbstractItemModel* m = w.Grid()->model();
    // New alarms of the three systems in selector order; the one that never stored events is
    // asked too, and its row is listed under its prefix.
    QCOMPARE(m->rowCount(), 6);
    QCOMPARE(m->index(0, 1).data().toString().left(24), u"ΑΠΟΘΗΚΗ [1] (S-1) -> ΒΛΑ"_qs);
    QCOMPARE(m->index(3, 1).data().toString(),
             u"ΒΙΤΡΙΝΑ [2] (S-2) -> ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 1 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: 3.0 °C"_qs);
    QCOMPARE(m->index(4, 1).data().toString(),
             u"ΓΡΑΦΕΙΟ [3] (S'3) -> ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 1 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: 3.0 °C"_qs);
    QCOMPARE(m->index(5, 1).data().toString(),
             u"ΓΡΑΦΕΙΟ [3] (S'3) -> ΒΛΑΒΗ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ΤΟΥ ΣΗΜΕΙΟΥ 4 (Ανώνυμη ζώνη)"_qs);

    // Marking across systems: each row is found under its own system's serial.
    w.SelectAllRows();
    QTest::mouseClick(w.EventsMarkCmd(), Qt::LeftButton);
    QCOMPARE(log.requests.size(), size_t(0));
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(AckOf(Db(), kThird, 1), 1);
    QCOMPARE(AckOf(Db(), kThird, 2), 1);
    QCOMPARE(AckOf(Db(), kNever, 1), 1);
    QCOMPARE(AckOf(Db(), kFirst, 2), 0);
  }

  void modelUnderTester() {
    EventListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::vector<EventListRow> rows(3);
    rows[0].description = u"Α"_qs;
    rows[1].highlight = EventHighlight::Bypass;
    model.SetRows(rows);
    QCOMPARE(model.rowCount(), 3);
    model.SetRows({});
    QCOMPARE(model.rowCount(), 0);

    // The window's own model, through a whole flow.
    auto* own = window_->findChild<EventListModel*>();
    QVERIFY(own);
    QAbstractItemModelTester ownTester(own, QAbstractItemModelTester::FailureReportingMode::QtTest);
    window_->FillSystemSelector(0, SystemsOffered::EachAndAll);
    window_->Option2(2)->click();
    window_->SystemSelect()->setCurrentIndex(3);
    QVERIFY(own->rowCount() > 0);
  }

 private:
  static QString ListMomentTextOf(const Moment& m) { return m.toString(u"dd/MM/yyyy - HH:mm"_qs); }
};

QTEST_MAIN(TestEventsWindow)
#include "tst_events_window.moc"
