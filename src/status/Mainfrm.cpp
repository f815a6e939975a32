#include "status/Mainfrm.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/DatabaseCall.h"
#include "app/ErrorReporting.h"
#include "app/MessageBoxes.h"
#include "app/Navigator.h"
#include "app/ShellTexts.h"
#include "app/UiSetup.h"
#include "app/WidgetColours.h"
#include "print/ReportRun.h"
#include "print/RowHeights.h"
#include "status/CommandDialogs.h"
#include "status/StatusRefresh.h"
#include "status/StatusReport.h"
#include "status/StatusReportTexts.h"
#include "status/StatusTexts.h"
#include "status/StatusView.h"

namespace {

constexpr int kRefreshIntervalMs = 10000;
// A label wraps onto at most this many lines; what does not fit ends in "…" and stays whole in
// the cell's tooltip.
constexpr int kMaxLabelLines = 4;
// A value column grows with its widest text up to this width (a reading of 1e38 has 39 digits);
// a longer text ends in "…" and stays whole in the cell's tooltip.
constexpr QStringView kWidestValueShown = u"-0000000000,0 mbar";

class FontMeasure : public PageMeasure {
 public:
  explicit FontMeasure(const QFont& font) : metrics_(font) {}
  double TextWidth(QStringView text) const override {
    return metrics_.horizontalAdvance(text.toString());
  }
  double TextHeight(QStringView) const override { return metrics_.height(); }

 private:
  QFontMetricsF metrics_;
};

QTableWidget* MakeGrid(const QString& objectName, const QStringList& headers, QWidget* parent) {
  auto* grid = new QTableWidget(0, int(headers.size()), parent);
  grid->setObjectName(objectName);
  grid->setHorizontalHeaderLabels(headers);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  // Tab goes on to the next control; the arrows move within the grid.
  grid->setTabKeyNavigation(false);
  grid->setWordWrap(true);
  grid->setTextElideMode(Qt::ElideRight);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Each column as wide as its header text: the leading spaces make the first one the widest.
  const QFontMetrics metrics(grid->horizontalHeader()->font());
  for (int c = 0; c < headers.size(); ++c)
    grid->setColumnWidth(c, metrics.horizontalAdvance(headers[c]) + kGridCellPadding);
  grid->horizontalHeader()->setStretchLastSection(false);
  return grid;
}

void SetRow(QTableWidget* grid, int row, const QStringList& texts, const Rgb& colour) {
  for (int c = 0; c < texts.size(); ++c) {
    QTableWidgetItem* item = grid->item(row, c);
    if (!item) {
      item = new QTableWidgetItem;
      grid->setItem(row, c, item);
    }
    item->setText(texts[c]);
    item->setBackground(ToQColor(colour));
    item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                  : Qt::Alignment(Qt::AlignCenter));
  }
}

// The value columns are as wide as their header and never narrower than their widest text, so a
// reading such as "1016,3 mbar" is never cut; the label column keeps its header's width and wraps.
void FitValueColumns(QTableWidget* grid) {
  const QFontMetrics metrics(grid->font());
  const QFontMetrics headerMetrics(grid->horizontalHeader()->font());
  const int widest = metrics.horizontalAdvance(kWidestValueShown.toString());
  for (int c = 1; c < grid->columnCount(); ++c) {
    const int header = headerMetrics.horizontalAdvance(grid->horizontalHeaderItem(c)->text());
    int width = header;
    for (int r = 0; r < grid->rowCount(); ++r)
      if (const QTableWidgetItem* item = grid->item(r, c))
        width = std::max(width, std::min(widest, metrics.horizontalAdvance(item->text())));
    grid->setColumnWidth(c, width + kGridCellPadding);
  }
}

void SetRowHeight(QTableWidget* grid, int row, const QString& label) {
  const FontMeasure measure(grid->font());
  const auto height = LabelRowHeight(measure, label, grid->columnWidth(0));
  const int highest = kMaxLabelLines * QFontMetrics(grid->font()).height();
  grid->setRowHeight(
      row, height ? std::min(*height, highest) + 4 : grid->verticalHeader()->defaultSectionSize());
}

// The whole text of every cell cut short, in its tooltip (a tooltip wraps only rich text).
void ShowCutTextsInTooltips(QTableWidget* grid) {
  const QFontMetrics metrics(grid->font());
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) {
      QTableWidgetItem* item = grid->item(r, c);
      if (!item) continue;
      const int lines = std::max(1, (grid->rowHeight(r) - 4) / std::max(1, metrics.height()));
      const bool cut = metrics.horizontalAdvance(item->text()) >
                       (c == 0 ? lines : 1) * (grid->columnWidth(c) - kGridCellPadding);
      item->setToolTip(cut ? Qt::convertFromPlainText(item->text(), Qt::WhiteSpaceNormal)
                           : QString());
    }
}

QPushButton* CommandButton(const char* name, QStringView caption, QWidget* parent) {
  auto* button = new QPushButton(caption.toString(), parent);
  button->setObjectName(QString::fromLatin1(name));
  SetButtonBackground(button, Colours::kLightGrey);
  return button;
}

// A command button alone in its frame. The button is made inside the frame: a button with a style
// sheet of its own that is moved into another parent keeps the font it had, not the window's.
QPushButton* FramedCommandButton(const char* name, QStringView caption, QStringView frameCaption,
                                 QWidget* parent) {
  auto* frame = new QGroupBox(frameCaption.toString(), parent);
  auto* layout = new QVBoxLayout(frame);
  QPushButton* button = CommandButton(name, caption, frame);
  layout->addWidget(button);
  return button;
}

}  // namespace

Mainfrm::Mainfrm(SystemSerials& serials, QWidget* parent)
    : MainWindowBase(
          WindowKind::Main, serials, ShellTexts::kCurrentStatus.toString(),
          {WindowKind::Main, WindowKind::Records, WindowKind::Events, WindowKind::Messages},
          parent) {
  setObjectName(QStringLiteral("Mainfrm"));
  QWidget* central = Content();

  // The system header.
  auto* info = new QGroupBox(kSystemInfoFrameText.toString(), central);
  auto* infoLayout = new QVBoxLayout(info);
  systemDateTimeLabel_ = new QLabel(info);
  systemDateTimeLabel_->setObjectName(QStringLiteral("Systemdatetimelabel"));
  systemStatus_ = new QLabel(info);
  systemStatus_->setObjectName(QStringLiteral("Systemstatus"));
  label6_ = new QLabel(kNotConnectedText.toString(), info);
  label6_->setObjectName(QStringLiteral("Label6"));
  for (QLabel* l : {systemDateTimeLabel_, systemStatus_, label6_}) {
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setMinimumHeight(36);
    infoLayout->addWidget(l);
  }
  SetBackground(systemStatus_, Colours::kLightGrey);
  SideColumn()->addWidget(info);

  command4_ =
      FramedCommandButton("Command4", kNotificationOffText, kNotificationFrameText, central);
  command5_ = FramedCommandButton("Command5", kRelayOffText, kRelayFrameText, central);
  command7_ = FramedCommandButton("Command7", kBypassCaptionText, kBypassFrameText, central);
  command7_->setText(WithAccessKey(kBypassCaptionText, u'Λ'));
  connect(command4_, &QPushButton::clicked, this,
          [this] { ChangeNotificationMode(*this, WindowClock(*this)); });
  connect(command5_, &QPushButton::clicked, this,
          [this] { SwitchRelay(*this, WindowClock(*this)); });
  connect(command7_, &QPushButton::clicked, this,
          [this] { ChangePointBypass(*this, WindowClock(*this)); });
  for (QPushButton* command : {command4_, command5_, command7_})
    SideColumn()->addWidget(command->parentWidget());
  SideColumn()->addStretch();

  // The readings.
  auto* readings = new QGroupBox(kReadingsFrameText.toString(), central);
  auto* readingsLayout = new QVBoxLayout(readings);
  errorLine_ = new QLabel(readings);
  errorLine_->setObjectName(QStringLiteral("DatabaseErrorLine"));
  errorLine_->setWordWrap(true);
  SetBackground(errorLine_, Colours::kLightRed);
  errorLine_->hide();
  msFlexGrid1_ = MakeGrid(QStringLiteral("MSFlexGrid1"),
                          {kPointHeaderText.toString(), kReadingHeaderText.toString(),
                           kMinLimitHeaderText.toString(), kMaxLimitHeaderText.toString()},
                          readings);
  msFlexGrid2_ =
      MakeGrid(QStringLiteral("MSFlexGrid2"),
               {kPowerHeaderText.toString(), kPowerStateHeaderText.toString()}, readings);
  readingsLayout->addWidget(errorLine_);
  readingsLayout->addWidget(msFlexGrid1_, 3);
  readingsLayout->addWidget(msFlexGrid2_, 1);
  ContentArea()->addWidget(readings);

  // The current status report, read afresh for the selected system.
  QAction* printCurrent =
      AddManagementEntry(QStringLiteral("Printcurrent"), kPrintCurrentEntryText, u'Ε');
  printCurrent->setShortcut(QKeySequence::Print);
  connect(printCurrent, &QAction::triggered, this, [this] {
    const QString serial = SelectedSerial();
    GuardOperatorAction(this, AppTitle(), [&] {
      RunReport(this, kStatusReportOrientation, AppTitle(), [&](PageModel& page) {
        const Moment now = CurrentMoment();
        RunOnDatabase([&](const Database& db) { PrintStatusReport(page, db, serial, now); });
      });
    });
  });
  // Menus: "Διαχείριση" ends with "Έξοδος"; "Διάφορα" holds the about box, the parameters, the
  // guide and the network overview.
  QMenu* various = menuBar()->addMenu(WithAccessKey(ShellTexts::kVariousMenu, u'Φ'));
  various->setObjectName(QStringLiteral("VariousMenu"));
  QAction* about = various->addAction(WithAccessKey(ShellTexts::kAboutEntry, u'Π'));
  about->setObjectName(QStringLiteral("ShowSoftInfo"));
  connect(about, &QAction::triggered, this, [this] {
    ShowMessage(this, QMessageBox::Information, ShellTexts::kAboutEntry.toString(),
                ShellTexts::kAboutFirstLine.toString() + QStringLiteral("\r\n") + AppTitle() +
                    QStringLiteral(" V%1.%2%3")
                        .arg(kVersionMajor)
                        .arg(kVersionMinor)
                        .arg(kVersionRevision));
  });
  QAction* parameters = various->addAction(WithAccessKey(ShellTexts::kParametersEntry, u'Ρ'));
  parameters->setObjectName(QStringLiteral("ChangeAppSettings"));
  connect(parameters, &QAction::triggered, this, [this] {
    // A saved change ends the program: not while a command waits for the server.
    if (!Navigator::Waiting()) emit ParametersRequested();
  });
  various->addAction(GuideAction());
  QAction* overview = various->addAction(WithAccessKey(ShellTexts::kOverviewEntry, u'Ε'));
  overview->setObjectName(QStringLiteral("NetworkOverview"));
  connect(overview, &QAction::triggered, this, &Mainfrm::OverviewRequested);
  QAction* watchSettings = various->addAction(WithAccessKey(ShellTexts::kWatchSettingsEntry, u'Δ'));
  watchSettings->setObjectName(QStringLiteral("WatchSettings"));
  connect(watchSettings, &QAction::triggered, this, &Mainfrm::WatchSettingsRequested);

  updateMainfrm_ = new QTimer(this);
  updateMainfrm_->setObjectName(QStringLiteral("UpdateMainfrm"));
  connect(updateMainfrm_, &QTimer::timeout, this, &Mainfrm::RefreshWhenIdle);
  // Queued: the operation whose call ended goes on first, up to its next wait.
  connect(
      &DatabaseThread::Shared(), &DatabaseThread::Idle, this,
      [this] {
        if (refreshDeferred_) RefreshWhenIdle();
      },
      Qt::QueuedConnection);
  // The refresh the timer would run next, at once; a stopped timer (a command under way) stays so.
  AddRereadKey([this] {
    if (updateMainfrm_->isActive()) RefreshStatus();
  });
  generalDelayTimer_ = new QTimer(this);
  generalDelayTimer_->setObjectName(QStringLiteral("GeneralDelayTimer"));
  generalDelayTimer_->setInterval(500);
  generalDelayTimer_->setSingleShot(true);

  EmptyGrids();
  resize(1100, 700);
}

void Mainfrm::SystemChanged(int) {
  label6_->clear();
  systemStatus_->clear();
  systemDateTimeLabel_->clear();
  EmptyGrids();
  RefreshStatus();
}

void Mainfrm::EmptyGrids() {
  msFlexGrid1_->setRowCount(0);
  msFlexGrid2_->setRowCount(0);
}

void Mainfrm::RefreshStatus() {
  updateMainfrm_->stop();
  refreshDeferred_ = false;
  if (selectorRetry_) {
    RetrySelector();
    return;
  }
  const QString serial = SelectedSerial();
  GuardPeriodicRead(
      [&] {
        if (connectionInDoubt_) ReopenDatabase();
        const StatusView view =
            RunOnDatabase([&](const Database& db) { return BuildStatusView(db, serial); });
        connectionInDoubt_ = false;
        errorLine_->hide();
        ApplyView(view);
      },
      [&](const DbError& e) {
        connectionInDoubt_ = true;
        ShowUnknownState(DatabaseErrorLine(e));
      });
  updateMainfrm_->start(kRefreshIntervalMs);
}

void Mainfrm::RefreshWhenIdle() {
  refreshDeferred_ = DatabaseCallInFlight();
  if (refreshDeferred_) {
    // Held as a refresh holds it: the next tick counts from the end of the refresh to come.
    updateMainfrm_->stop();
    return;
  }
  RefreshStatus();
}

void Mainfrm::SelectorReadFailed(const DbError& error, int preselected, SystemsOffered offered) {
  connectionInDoubt_ = true;
  selectorRetry_ = SelectorRetry{preselected, offered};
  ShowUnknownState(DatabaseErrorLine(error));
  updateMainfrm_->start(kRefreshIntervalMs);
}

void Mainfrm::RetrySelector() {
  const SelectorRetry retry = *selectorRetry_;
  selectorRetry_.reset();
  const bool reopened = GuardPeriodicRead(
      [&] {
        if (connectionInDoubt_) ReopenDatabase();
      },
      [&](const DbError& e) { SelectorReadFailed(e, retry.preselected, retry.offered); });
  if (!reopened) return;
  // A fill that reads the systems selects one, and that selection runs the refresh; a failed one
  // comes back through SelectorReadFailed.
  FillSystemSelector(retry.preselected, retry.offered);
  if (!selectorRetry_ && SystemSelect()->count() == 0) {
    // No system in use: the window as designed, and no refresh to run.
    connectionInDoubt_ = false;
    errorLine_->hide();
    label6_->setText(kNotConnectedText.toString());
    label6_->setPalette(QPalette());
  }
}

void Mainfrm::ShowUnknownState(const QString& text) {
  errorLine_->setText(text);
  errorLine_->show();
  // No command may be sent on what the window shows, and nothing in it may look current: the
  // connection text says that the state is unknown, the clock, the fault summary and the
  // readings are taken away until the next good refresh brings them back.
  command4_->setEnabled(false);
  command5_->setEnabled(false);
  command7_->setEnabled(false);
  label6_->setText(kStateUnknownText.toString());
  SetTextColour(label6_, Colours::kGrey);
  systemDateTimeLabel_->clear();
  systemStatus_->clear();
  SetBackground(systemStatus_, Colours::kLightGrey);
  EmptyGrids();
}

void Mainfrm::ApplyView(const StatusView& view) {
  const int points = int(view.pointRows.size());
  msFlexGrid1_->setRowCount(points);
  for (int r = 0; r < points; ++r) {
    const PointRow& row = view.pointRows[r];
    SetRow(msFlexGrid1_, r, {row.label, row.reading, row.minLimit, row.maxLimit}, row.background);
    SetRowHeight(msFlexGrid1_, r, row.label);
  }
  FitValueColumns(msFlexGrid1_);
  ShowCutTextsInTooltips(msFlexGrid1_);
  const int inputs = int(view.powerRows.size());
  msFlexGrid2_->setRowCount(inputs);
  for (int r = 0; r < inputs; ++r) {
    const PowerRow& row = view.powerRows[r];
    SetRow(msFlexGrid2_, r, {row.label, row.state}, row.background);
    SetRowHeight(msFlexGrid2_, r, row.label);
  }
  FitValueColumns(msFlexGrid2_);
  ShowCutTextsInTooltips(msFlexGrid2_);

  if (view.label6) {
    const std::optional<TextAndColour> stale =
        view.system && view.system->online == 1 && staleCheck_ ? staleCheck_(view.system->serial)
                                                               : std::nullopt;
    const TextAndColour label6 = stale ? *stale : *view.label6;
    label6_->setText(label6.text);
    SetTextColour(label6_, label6.colour);
  }
  if (view.systemDateTimeLabel) systemDateTimeLabel_->setText(*view.systemDateTimeLabel);
  if (view.systemStatus) {
    systemStatus_->setText(view.systemStatus->text);
    SetBackground(systemStatus_, view.systemStatus->colour);
  }
  auto applyButton = [](QPushButton* button, const ButtonView& b) {
    if (b.caption) button->setText(*b.caption);
    if (b.background) SetButtonBackground(button, *b.background);
    if (b.enabled) button->setEnabled(*b.enabled);
  };
  applyButton(command4_, view.command4);
  applyButton(command5_, view.command5);
  if (view.command7Enabled) command7_->setEnabled(*view.command7Enabled);
  SetMessagesBackground(view.command3Background);
}

void Mainfrm::Pause(int ms) {
  // A loop of its own, woken by the one-shot timer: window events (the refresh timer among them)
  // go on being handled, and the wait costs no processor time.
  QEventLoop loop;
  connect(generalDelayTimer_, &QTimer::timeout, &loop, &QEventLoop::quit);
  generalDelayTimer_->start(ms);
  loop.exec();
}
