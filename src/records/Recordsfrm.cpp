/*
 * Lists the recorded values of one monitoring point for a chosen month and year, and hands the
 * highlighted rows to the graph, the Excel or CSV export and the printed report. A new system
 * refills the point list, a new point or period rereads the database, and a read that finds
 * records moves them into the shared RecordsState, whose rows the grid's model is given to show.
 * The highlighted run is kept as two row numbers counted from 1, anchorRow_ and otherRow_. The
 * flags selecting_ and loading_ stop the window's own changes from being taken for the operator's.
 */
#include "records/Recordsfrm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppTexts.h"
#include "app/DatabaseCall.h"
#include "app/ErrorReporting.h"
#include "app/InstalledFiles.h"
#include "app/MessageBoxes.h"
#include "app/ShellTexts.h"
#include "app/StatusNotes.h"
#include "app/UiSetup.h"
#include "app/Waitfrm.h"
#include "app/WidgetColours.h"
#include "print/ReportRun.h"
#include "records/ExportFile.h"
#include "records/RecordCells.h"
#include "records/RecordsExport.h"
#include "records/RecordsModel.h"
#include "records/RecordsReport.h"
#include "records/RecordsState.h"
#include "records/RecordsTexts.h"

namespace {

// Adding `content` to the layout makes the group box its parent, so the parent it was created with
// holds it just until then.
QGroupBox* Frame(const char* name, QStringView caption, QWidget* content, QWidget* parent) {
  auto* frame = new QGroupBox(caption.toString(), parent);
  frame->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(content);
  return frame;
}

// Starts disabled: SetChoiceLists enables the lists once SystemChanged has found points to choose
// from.
QComboBox* List(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEnabled(false);
  return list;
}

QLabel* BoundLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumHeight(24);
  label->setFrameShape(QFrame::StyledPanel);
  return label;
}

// The picture of GraphBut: a small line chart.
QIcon GraphButtonIcon() {
  QPixmap pixmap(48, 32);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(4, 2, 4, 28);
  p.drawLine(4, 28, 46, 28);
  p.setPen(QPen(QColor(192, 0, 0), 2));
  // Pixmap rows count downwards, so the line peaks at its right end with y = 5, above the dashed
  // line at y = 10.
  const QPointF line[] = {{6, 22}, {13, 14}, {20, 18}, {27, 8}, {34, 12}, {42, 5}};
  p.drawPolyline(line, int(std::size(line)));
  p.setPen(QPen(QColor(0, 0, 255), 1, Qt::DashLine));
  p.drawLine(5, 10, 45, 10);
  return QIcon(pixmap);
}

}  // namespace

// `records` is kept by reference and must outlive the window. The lists are connected late, after
// the grid, the model and the actions exist, because their handlers use them all.
Recordsfrm::Recordsfrm(SystemSerials& serials, RecordsState& records, QWidget* parent)
    : MainWindowBase(
          WindowKind::Records, serials, ShellTexts::kRecordsArchive.toString(),
          {WindowKind::Main, WindowKind::Records, WindowKind::Events, WindowKind::Messages},
          parent),
      records_(records),
      templatePath_(InstalledDataPath(RecordsTexts::kTemplateName.toString())) {
  using namespace RecordsTexts;
  setObjectName(QStringLiteral("Recordsfrm"));
  QWidget* central = Content();

  sensorSelect_ = List("SensorSelect", central);
  sensorSelect_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  SideColumn()->addWidget(Frame("Frame9", kPointFrame, sensorSelect_, central));

  monthSelect_ = List("MonthSelect", central);
  for (QStringView month : kMonthEntries) monthSelect_->addItem(month.toString());
  yearSelect_ = List("YearSelect", central);
  // Entry y stands for the year 2000 + y, so the last of the 256 entries is 2255.
  for (int y = 0; y < kYearCount; ++y) yearSelect_->addItem(QString::number(kFirstYear + y));
  auto* period = new QGroupBox(kPeriodFrame.toString(), central);
  period->setObjectName(QStringLiteral("Frame7"));
  auto* periodLayout = new QHBoxLayout(period);
  periodLayout->addWidget(Frame("Frame10", kMonthFrame, monthSelect_, period), 3);
  periodLayout->addWidget(Frame("Frame11", kYearFrame, yearSelect_, period), 2);
  SideColumn()->addWidget(period);

  recsMinbound_ = BoundLabel("RecsMinbound", central);
  recsMaxbound_ = BoundLabel("RecsMaxbound", central);
  auto* info = new QGroupBox(kPointInfoFrame.toString(), central);
  info->setObjectName(QStringLiteral("Frame2"));
  auto* infoLayout = new QHBoxLayout(info);
  infoLayout->addWidget(Frame("Frame5", kMinLimitFrame, recsMinbound_, info));
  infoLayout->addWidget(Frame("Frame4", kMaxLimitFrame, recsMaxbound_, info));
  SideColumn()->addWidget(info);

  graphBut_ = new QPushButton(central);
  graphBut_->setObjectName(QStringLiteral("GraphBut"));
  graphBut_->setIcon(GraphButtonIcon());
  graphBut_->setIconSize(QSize(48, 32));
  graphBut_->setMinimumHeight(44);
  graphBut_->setAccessibleName(kGraphFrame.toString());
  SideColumn()->addWidget(Frame("Frame3", kGraphFrame, graphBut_, central));
  SideColumn()->addStretch();
  connect(graphBut_, &QPushButton::clicked, this, &Recordsfrm::GraphRequested);

  model_ = new RecordsModel(this);
  grid_ = new QTableView(central);
  grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
  grid_->setModel(model_);
  // Tab goes on to the next control; the arrows move within the grid.
  grid_->setTabKeyNavigation(false);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid_->horizontalHeader()->setHighlightSections(false);
  // Whole rows in one contiguous run: this is what lets two row numbers describe the selection.
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  grid_->setCornerButtonEnabled(false);
  // Each column as wide as its header with its leading spaces, and never narrower than the
  // widest reading, so that neither is cut.
  const QFontMetrics metrics(grid_->horizontalHeader()->font());
  const QFontMetrics cellMetrics(grid_->font());
  grid_->setColumnWidth(
      RecordsModel::DateColumn,
      std::max(metrics.horizontalAdvance(kDateHeader.toString()),
               cellMetrics.horizontalAdvance(QStringLiteral("00/00/0000 - 00:00"))) +
          kGridCellPadding);
  grid_->setColumnWidth(RecordsModel::ReadingColumn,
                        std::max(metrics.horizontalAdvance(kReadingHeader.toString()),
                                 cellMetrics.horizontalAdvance(QStringLiteral("-00000,0 kJ/mol"))) +
                            kGridCellPadding);
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &Recordsfrm::FollowSelection);
  // Both signals are needed. Qt may change the selection before it moves the current cell, and
  // FollowSelection reads the current row to tell which end the operator moved; the second call
  // works the ends out again with the new current row.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &Recordsfrm::FollowSelection);
  connect(grid_, &QTableView::doubleClicked, this, [this] {
    if (!graphBut_->isEnabled()) return;
    SelectAllRows();
    allOnRelease_ = true;
  });
  // Mouse events go to the viewport and key events to the table view itself, so eventFilter has to
  // watch both.
  grid_->viewport()->installEventFilter(this);
  grid_->installEventFilter(this);
  auto* recordsFrame = Frame("Frame8", kRecordsFrame, grid_, central);
  recordsFrame->setMinimumWidth(grid_->columnWidth(0) + grid_->columnWidth(1) + 48);
  ContentArea()->addWidget(recordsFrame);

  saverecords_ = AddManagementEntry(QStringLiteral("Saverecords"), kSaveEntry, u'Α');
  printrecords_ = AddManagementEntry(QStringLiteral("Printrecords"), kPrintEntry, u'Ε');
  saverecords_->setShortcut(QKeySequence::Save);
  printrecords_->setShortcut(QKeySequence::Print);
  AddRereadKey([this] { RefreshRecords(); });
  connect(saverecords_, &QAction::triggered, this, &Recordsfrm::SaveRecords);
  connect(printrecords_, &QAction::triggered, this, &Recordsfrm::PrintRecords);
  SetRecordActions(false);

  // The list sends index -1 when it is left without a current entry; there is no point to read
  // then.
  connect(sensorSelect_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) PointChanged(index);
  });
  connect(monthSelect_, &QComboBox::currentIndexChanged, this, &Recordsfrm::PeriodChanged);
  connect(yearSelect_, &QComboBox::currentIndexChanged, this, &Recordsfrm::PeriodChanged);

  // The current month and year, without reading: the records are read once the opener has
  // filled the system selector.
  loading_ = true;
  const QDate today = QDate::currentDate();
  monthSelect_->setCurrentIndex(today.month() - 1);
  // The clamp keeps a clock outside the listed years on a valid entry: 2024 gives entry 24, 1999
  // gives entry 0 and 2300 gives entry 255.
  yearSelect_->setCurrentIndex(std::clamp(today.year() - kFirstYear, 0, kYearCount - 1));
  loading_ = false;

  resize(1000, 720);
}

QString Recordsfrm::Title() const {
  return AppTitle() + QStringLiteral(" / ") + ShellTexts::kRecordsArchive.toString();
}

// The graph button's state also serves as the sign that records are listed: the double-click
// handler and the queued reselection in eventFilter test it before they select rows.
void Recordsfrm::SetRecordActions(bool enabled) {
  graphBut_->setEnabled(enabled);
  saverecords_->setEnabled(enabled);
  printrecords_->setEnabled(enabled);
}

void Recordsfrm::SetChoiceLists(bool enabled) {
  sensorSelect_->setEnabled(enabled);
  monthSelect_->setEnabled(enabled);
  yearSelect_->setEnabled(enabled);
}

// Empties everything that belongs to the old system, loads the new system's points and then
// selects the first one, which reads its records.
void Recordsfrm::SystemChanged(int) {
  // Element 0 is a placeholder without an entry in the list, so list entry n belongs to
  // pointChoices_[n + 1]. With the placeholder alone the list stays empty, which is also the state
  // after a failed load.
  pointChoices_.assign(1, MonitoringPoint{});
  {
    // Clearing or filling the list, or setting its current entry, would otherwise send
    // currentIndexChanged and start a read halfway through the change.
    const QSignalBlocker block(sensorSelect_);
    sensorSelect_->clear();
  }
  SetRecordActions(false);
  recsMaxbound_->clear();
  recsMinbound_->clear();

  const QString serial = SelectedSerial();
  PointChoiceList choices;
  // The choices are taken over only if the guarded load succeeds; otherwise the placeholder stays
  // alone and the window ends up with its lists disabled and an empty grid.
  if (GuardOperatorAction(this, Title(), [&] {
        choices = RunOnDatabase([&](const Database& db) { return LoadPointChoices(db, serial); });
      }))
    pointChoices_ = std::move(choices);
  {
    const QSignalBlocker block(sensorSelect_);
    for (std::size_t k = 1; k < pointChoices_.size(); ++k)
      sensorSelect_->addItem(PointEntryText(pointChoices_[k]));
  }
  if (sensorSelect_->count() > 0) {
    SetChoiceLists(true);
    {
      const QSignalBlocker block(sensorSelect_);
      sensorSelect_->setCurrentIndex(0);
    }
    // Called directly because the signal was blocked above, so the first point is read exactly
    // once.
    PointChanged(0);
  } else {
    SetChoiceLists(false);
    model_->Clear();
    anchorRow_ = otherRow_ = 0;
  }
}

// Reads the records first, then publishes the point and its limit texts. The limits are set even
// if the period holds no record, since they depend on the point and not on what was read.
void Recordsfrm::PointChanged(int index) {
  RefreshRecords();
  if (index < 0 || std::size_t(index) + 1 >= pointChoices_.size()) return;
  const MonitoringPoint& point = pointChoices_[std::size_t(index) + 1];
  const PointLimits limits = LimitsOf(point);
  records_.currentPoint = point;
  records_.maxLimitText = limits.maxLimitText;
  records_.minLimitText = limits.minLimitText;
  recsMaxbound_->setText(limits.maxCaption);
  recsMinbound_->setText(limits.minCaption);
}

// While the constructor sets the current month and year, loading_ is true and the two changes
// cause no read.
void Recordsfrm::PeriodChanged() {
  if (!loading_) RefreshRecords();
}

void Recordsfrm::RefreshRecords() {
  const int entry = sensorSelect_->currentIndex();
  if (entry < 0 || std::size_t(entry) + 1 >= pointChoices_.size()) return;
  // A copy, so the read and the model work with the same point even if pointChoices_ is replaced
  // in the meantime.
  const MonitoringPoint point = pointChoices_[std::size_t(entry) + 1];
  const RecordsPeriod period = PeriodOf(monthSelect_->currentIndex(), yearSelect_->currentIndex());

  // The grid keeps its header alone until the new records are in, whatever happens on the way.
  model_->Clear();
  // Row 0 means that nothing is selected; SaveRecords and PrintRecords return at once on it.
  anchorRow_ = otherRow_ = 0;
  SetRecordActions(false);
  std::vector<RecordSample> rows;
  // The guard's result needs no test: after a failure `rows` is still empty and takes the same way
  // out as a period without records.
  GuardOperatorAction(this, Title(), [&] {
    BusyScope busy(this, RecordsTexts::kRecordsWait.toString());
    rows = RunOnDatabase([&](const Database& db) { return ReadRecords(db, point, period); });
  });
  // No record: the records rows keep what the last refill that found records put there.
  if (rows.empty()) {
    ShowRowCount(this, 0);
    return;
  }
  // The model was cleared above, so the grid lists nothing while the vector it was given earlier
  // gets new contents. The model receives the address of the shared vector, which therefore must
  // not be changed while the grid shows it.
  records_.recordRows = std::move(rows);
  model_->Show(&records_.recordRows, point);
  ShowRowCount(this, model_->rowCount());
  SetRecordActions(true);
  // Row 1 is the newest record, so a refill starts with a valid selection for the graph, the
  // export and the report.
  SelectRows(1, 1);
}

// Takes rows counted from 1 in either order and clamps both to the listed rows. SelectRows(5, 2)
// highlights model rows 1 to 4, makes model row 1 current and leaves anchorRow_ = 5 and otherRow_
// = 2. While selecting_ is set FollowSelection does nothing, so it cannot overwrite the ends from
// a half-made selection.
void Recordsfrm::SelectRows(int anchor, int other) {
  const int count = model_->rowCount();
  if (count == 0) return;
  anchor = std::clamp(anchor, 1, count);
  other = std::clamp(other, 1, count);
  selecting_ = true;
  QItemSelectionModel* selection = grid_->selectionModel();
  const QModelIndex top = model_->index(std::min(anchor, other) - 1, 0);
  const QModelIndex bottom =
      model_->index(std::max(anchor, other) - 1, RecordsModel::ColumnCount - 1);
  // NoUpdate moves the current cell without touching the highlight, which the next call sets as a
  // whole.
  selection->setCurrentIndex(model_->index(other - 1, 0), QItemSelectionModel::NoUpdate);
  selection->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
  selecting_ = false;
  anchorRow_ = anchor;
  otherRow_ = other;
}

void Recordsfrm::SelectAllRows() {
  // Selected without moving the view: the operator stays where the double-click was.
  const int count = model_->rowCount();
  if (count == 0) return;
  selecting_ = true;
  grid_->selectionModel()->select(
      QItemSelection(model_->index(0, 0), model_->index(count - 1, RecordsModel::ColumnCount - 1)),
      QItemSelectionModel::ClearAndSelect);
  selecting_ = false;
  // Set here rather than by FollowSelection, which would turn the ends round if the current row
  // happened to be the first one.
  anchorRow_ = 1;
  otherRow_ = count;
}

bool Recordsfrm::eventFilter(QObject* watched, QEvent* event) {
  // Shift+Ctrl+End and Shift+Ctrl+Home highlight from the anchor to the last or the first record,
  // as in a spreadsheet; the view alone would move to that row and highlight it alone.
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int count = model_->rowCount();
    if (count > 0 && key->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier) &&
        (key->key() == Qt::Key_End || key->key() == Qt::Key_Home)) {
      const int end = key->key() == Qt::Key_End ? count : 1;
      // With the anchor at row 7 of 40, End highlights 7 to 40 and Home 7 to 1. Without an anchor
      // the target row is selected alone.
      SelectRows(anchorRow_ > 0 ? anchorRow_ : end, end);
      grid_->scrollTo(model_->index(end - 1, 0));
      // Consumes the key, so the view does not apply its own handling on top of this selection.
      return true;
    }
  }
  // The view applies a click's selection when the button comes up, which would undo the
  // double-click's: all rows are selected again once the release has been handled.
  if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      allOnRelease_) {
    // Reset first, so one double-click causes one reselection and later releases keep their usual
    // effect.
    allOnRelease_ = false;
    // The filter sees the release before the view does. A queued call runs after the view has
    // dealt with it, so the selection made here is the one that stays.
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Tested again because the records may have been cleared between the release and this
          // call.
          if (graphBut_->isEnabled()) SelectAllRows();
        },
        Qt::QueuedConnection);
  }
  return MainWindowBase::eventFilter(watched, event);
}

// Turns the operator's selection in the grid into anchorRow_ and otherRow_. Changes made by
// SelectRows and SelectAllRows are skipped, as those set the two rows themselves.
void Recordsfrm::FollowSelection() {
  if (selecting_) return;
  const QItemSelection selection = grid_->selectionModel()->selection();
  // An invalid index has row -1, so having no current cell gives 0 here.
  const int current = grid_->selectionModel()->currentIndex().row() + 1;
  if (selection.isEmpty()) {
    anchorRow_ = otherRow_ = current > 0 ? current : 0;
    return;
  }
  // The selection may consist of several ranges in no particular order, so the outermost rows are
  // searched for over the whole of it.
  int top = selection.front().top() + 1, bottom = top;
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top() + 1);
    bottom = std::max(bottom, range.bottom() + 1);
  }
  // The highlighted run is what the graph, the export and the report take. The end the operator
  // moved is the current row; a selection that leaves the current row inside (Ctrl+A) runs from
  // the top to the bottom.
  if (current == top && current != bottom) {
    // Rows 3 to 8 with row 3 current were extended upwards: the anchor is 8 and the other end 3.
    // With row 8 current the branch below gives 3 and 8, and a single row gives the same number
    // twice.
    otherRow_ = top;
    anchorRow_ = bottom;
  } else {
    anchorRow_ = top;
    otherRow_ = bottom;
  }
}

int Recordsfrm::SelectionAnchorRow() const {
  return anchorRow_;
}

int Recordsfrm::SelectionOtherRow() const {
  return otherRow_;
}

void Recordsfrm::ScrollToAndSelectRow(int row) {
  if (model_->rowCount() == 0) return;
  SelectRows(row, row);
  // Uses otherRow_ instead of `row`, because SelectRows has clamped it to a row that exists.
  grid_->scrollTo(model_->index(otherRow_ - 1, 0), QAbstractItemView::PositionAtTop);
}

QString Recordsfrm::SystemText() const {
  return SystemSelect()->currentText();
}

QString Recordsfrm::PointText() const {
  return sensorSelect_->currentText();
}

void Recordsfrm::SaveRecords() {
  if (model_->rowCount() == 0 || anchorRow_ == 0) return;
  const ExportChoice choice = ChooseExportFile(this, RecordsTexts::kExportDefaultName.toString());
  // Without a path nothing is written, but the window still comes to the front again below.
  if (!choice.path.isEmpty()) Export(choice.path, choice.format);
  raise();
  activateWindow();
}

void Recordsfrm::PrintRecords() {
  if (model_->rowCount() == 0 || anchorRow_ == 0) return;
  RecordsReportSource source;
  source.systemText = SystemText();
  source.pointText = PointText();
  source.monthText = monthSelect_->currentText();
  source.yearText = yearSelect_->currentText();
  source.currentRow = otherRow_;
  source.selectionEndRow = anchorRow_;
  // The report counts rows from 1 and the model from 0. The texts are fetched from the model when
  // the report asks for them, so the grid must keep its records until the report is done.
  source.cellText = [this](int row, int column) { return model_->CellText(row - 1, column); };
  // The report reads nothing; the guard tells whatever else goes wrong under the window's title.
  GuardOperatorAction(this, Title(), [&] {
    RunReport(this, kRecordsReportOrientation, AppTitle(), [&](PageModel& page) {
      RunAwayFromTheWindow([&] { PrintRecordsReport(page, source); });
    });
  });
}

void Recordsfrm::Export(const QString& path, ExportFormat format) {
  const bool csv = format == ExportFormat::Csv;
  // The anchor may lie below the other end. With the ends 12 and 5 the file gets rows 5 to 12,
  // which makes 8 rows, and its row 0 is model row 4.
  const int first = std::min(anchorRow_, otherRow_);
  const int last = std::max(anchorRow_, otherRow_);
  ExportSheet sheet;
  sheet.system = SystemText();
  sheet.point = PointText();
  sheet.period = monthSelect_->currentText() + u'/' + yearSelect_->currentText();
  sheet.maxBound = recsMaxbound_->text();
  sheet.minBound = recsMinbound_->text();
  sheet.rowCount = last - first + 1;
  sheet.cell = [this, first](qsizetype row, int column) {
    return model_->CellText(first - 1 + int(row), column);
  };
  sheet.reading = [this, first](qsizetype row) {
    return model_->CellReading(first - 1 + int(row));
  };
  ExportResult result;
  if (!csv && sheet.rowCount > kXlsMaxDataRows) {
    // Told before anything is written: a cut file would pass for a whole one.
    result.failure = ExportFailure::TooManyRows;
  } else {
    // The busy scope closes with this block, before the outcome is told.
    BusyScope busy(this, RecordsTexts::kExportWait.toString());
    result = csv ? WriteCsvExport(path, sheet) : WriteXlsExport(templatePath_, path, sheet);
  }
  if (result.Ok()) {
    TellFileWritten(this, path);
    return;
  }
  // Too many rows is something the operator can change, hence a warning; the other failures are
  // shown as critical.
  ShowMessage(
      this,
      result.failure == ExportFailure::TooManyRows ? QMessageBox::Warning : QMessageBox::Critical,
      Title(), ExportFailureMessage(result, path, templatePath_, sheet.rowCount));
}
