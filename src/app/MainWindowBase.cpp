#include "app/MainWindowBase.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/DatabaseCall.h"
#include "app/ElidingComboBox.h"
#include "app/ErrorReporting.h"
#include "app/MessageBoxes.h"
#include "app/Navigator.h"
#include "app/OperatorGuide.h"
#include "app/ScreenFit.h"
#include "app/ShellTexts.h"
#include "app/SystemList.h"
#include "app/WidgetColours.h"
#include "app/WindowMemory.h"
#include "data/SharedConnection.h"

namespace {

struct ButtonSpec {
  const char* objectName;
  QStringView caption;
  SystemsOffered offered;
  QChar accessKey;
};

ButtonSpec SpecOf(WindowKind kind) {
  switch (kind) {
    case WindowKind::Main:
      return {"Command1", ShellTexts::kCurrentStatus, SystemsOffered::Each, u'Τ'};
    case WindowKind::Records:
      return {"Command2", ShellTexts::kRecordsArchive, SystemsOffered::Each, u'Κ'};
    case WindowKind::Events:
      return {"Command6", ShellTexts::kEventsArchive, SystemsOffered::EachAndAll, u'Σ'};
    case WindowKind::Messages:
      return {"Command3", ShellTexts::kMessages, SystemsOffered::Each, u'M'};
  }
  return {"", {}, SystemsOffered::Each, QChar()};
}

// The name a window's place is kept under.
QString WindowName(WindowKind kind) {
  switch (kind) {
    case WindowKind::Main:
      return QStringLiteral("Mainfrm");
    case WindowKind::Records:
      return QStringLiteral("Recordsfrm");
    case WindowKind::Events:
      return QStringLiteral("Eventsfrm");
    case WindowKind::Messages:
      return QStringLiteral("Msgsfrm");
  }
  return QString();
}

// A long system name must not widen the window.
constexpr int kSelectorVisibleCharacters = 30;

// The fill blocks the list's signals: its tooltip is set here.
void ShowChosenEntryTip(QComboBox* select) {
  select->setToolTip(select->currentIndex() < 0 ? QString() : WrappedTip(select->currentText()));
}

}  // namespace

SystemsOffered OfferedIn(WindowKind kind) {
  return SpecOf(kind).offered;
}

QFont MainWindowFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  return font;
}

MainWindowBase::MainWindowBase(WindowKind kind, SystemSerials& serials,
                               const QString& captionSuffix,
                               const std::vector<WindowKind>& buttonOrder, QWidget* parent)
    : QMainWindow(parent), kind_(kind), serials_(serials) {
  setFont(MainWindowFont());
  setWindowTitle(AppTitle() + QStringLiteral(" / ") + captionSuffix);

  // The window may be smaller than its content on a small screen: the content then scrolls.
  auto* central = new QWidget;
  auto* outer = new QHBoxLayout(central);
  sideColumn_ = new QVBoxLayout;
  outer->addLayout(sideColumn_, 0);
  contentArea_ = new QVBoxLayout;
  outer->addLayout(contentArea_, 1);
  setCentralWidget(ScrollingArea(central, this));
  content_ = central;
  KeepWithinScreen(this);
  RememberPlace(this, WindowName(kind));

  auto* navigation = new QGroupBox(ShellTexts::kNavigation.toString(), central);
  navigation->setObjectName(QStringLiteral("Frame1"));
  auto* navLayout = new QVBoxLayout(navigation);
  for (WindowKind target : buttonOrder) {
    const ButtonSpec spec = SpecOf(target);
    auto* button = new QPushButton(WithAccessKey(spec.caption, spec.accessKey), navigation);
    button->setObjectName(QString::fromLatin1(spec.objectName));
    SetButtonBackground(button, Colours::kLightGrey);
    button->setEnabled(target != kind_);
    connect(button, &QPushButton::clicked, this,
            [this, target] { Navigator::NavigateTo(this, target); });
    navLayout->addWidget(button);
    navButtons_.emplace_back(target, button);
  }
  sideColumn_->addWidget(navigation);

  auto* choice = new QGroupBox(ShellTexts::kSystemChoice.toString(), central);
  choice->setObjectName(QStringLiteral("Frame6"));
  auto* choiceLayout = new QVBoxLayout(choice);
  systemSelect_ = new ElidingComboBox(kSelectorVisibleCharacters, choice);
  systemSelect_->setObjectName(QStringLiteral("SystemSelect"));
  systemSelect_->setAccessibleName(ShellTexts::kSystemChoice.toString());
  choiceLayout->addWidget(systemSelect_);
  sideColumn_->addWidget(choice);
  connect(systemSelect_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) SystemChanged(index);
  });

  // Access keys: Δ, Φ (the main window's "Διάφορα") and the navigation buttons' share the window;
  // an entry's are its menu's own.
  managementMenu_ = menuBar()->addMenu(WithAccessKey(ShellTexts::kManagementMenu, u'Δ'));
  managementMenu_->setObjectName(QStringLiteral("ManagementMenu"));
  exitAction_ = managementMenu_->addAction(WithAccessKey(ShellTexts::kExitEntry, u'Ξ'));
  exitAction_->setObjectName(QStringLiteral("Terminateprg"));
  // Spelt out: the keyboard scheme of some platforms has no quit key.
  exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exitAction_, &QAction::triggered, this, [this] {
    if (Navigator::AskExit(this)) Navigator::EndProgram();
  });

  guideAction_ = new QAction(WithAccessKey(ShellTexts::kGuideEntry, u'Ο'), this);
  guideAction_->setObjectName(QStringLiteral("ShowGuide"));
  guideAction_->setShortcut(QKeySequence(Qt::Key_F1));
  addAction(guideAction_);
  connect(guideAction_, &QAction::triggered, this, [] { ShowOperatorGuide(); });

  // Queued: the operation that reopened the connection (a refresh of the hidden main window, for
  // one) ends first; a window closed meanwhile is not told.
  reopenListener_ = SharedConnection::AddReopenListener([this] {
    QMetaObject::invokeMethod(this, &MainWindowBase::ConnectionRestored, Qt::QueuedConnection);
  });
}

MainWindowBase::~MainWindowBase() {
  SharedConnection::RemoveReopenListener(reopenListener_);
}

QPushButton* MainWindowBase::NavigationButton(WindowKind target) const {
  for (const auto& [kind, button] : navButtons_)
    if (kind == target) return button;
  return nullptr;
}

QAction* MainWindowBase::AddManagementEntry(const QString& objectName, QStringView text,
                                            QChar accessKey) {
  auto* action = new QAction(WithAccessKey(text, accessKey), this);
  action->setObjectName(objectName);
  managementMenu_->insertAction(exitAction_, action);
  return action;
}

void MainWindowBase::AddRereadKey(std::function<void()> reread) {
  // Not in a menu: the key alone reads the list again, as the desktop's other programs do.
  auto* action = new QAction(this);
  action->setObjectName(QStringLiteral("RereadKey"));
  action->setShortcut(QKeySequence(Qt::Key_F5));
  addAction(action);
  connect(action, &QAction::triggered, this, std::move(reread));
}

void MainWindowBase::FillSystemSelector(int preselected, SystemsOffered offered) {
  std::vector<SystemEntry> entries;
  failedFill_.reset();
  const bool read = GuardPeriodicRead(
      [&] {
        entries = RunOnDatabase([&](const Database& db) { return LoadSystemEntries(db, offered); });
      },
      [&](const DbError& error) { SelectorReadFailed(error, preselected, offered); });
  {
    const QSignalBlocker block(systemSelect_);
    systemSelect_->clear();
    for (const SystemEntry& entry : entries) AddEntry(systemSelect_, entry.text);
    serials_.Store(entries);
    ShowChosenEntryTip(systemSelect_);
  }
  if (kind_ != WindowKind::Main) {
    // The main window colours its messages button at every refresh; the others when filled.
    // On a failure the button keeps its colour; the window's own reads report it.
    GuardPeriodicRead(
        [&] {
          if (MessagesCheck()) SetMessagesBackground(MessagesCheck()());
        },
        [](const DbError&) {});
  }
  const int index = SelectorIndex(preselected, systemSelect_->count());
  if (!read || index < 0) return;
  {
    const QSignalBlocker block(systemSelect_);
    systemSelect_->setCurrentIndex(index);
    ShowChosenEntryTip(systemSelect_);
  }
  SystemChanged(index);
}

QString MainWindowBase::SelectedSerial() const {
  const int index = systemSelect_->currentIndex();
  if (index < 0 || index >= serials_.list.size()) return QString();
  return serials_.list[index];
}

void MainWindowBase::SetMessagesBackground(const Rgb& colour) {
  if (QPushButton* button = NavigationButton(WindowKind::Messages))
    SetButtonBackground(button, colour);
}

void MainWindowBase::CloseByProgram() {
  closingByProgram_ = true;
  close();
}

void MainWindowBase::SystemChanged(int) {}

void MainWindowBase::ConnectionRestored() {
  RefillFailedSelector();
}

bool MainWindowBase::RefillFailedSelector() {
  if (!failedFill_) return false;
  const Fill fill = *failedFill_;
  refilling_ = true;
  FillSystemSelector(fill.preselected, fill.offered);
  refilling_ = false;
  return true;
}

void MainWindowBase::SelectorReadFailed(const DbError& error, int preselected,
                                        SystemsOffered offered) {
  failedFill_ = Fill{preselected, offered};
  if (!refilling_) ShowDatabaseError(this, AppTitle(), error);
}

std::function<Rgb()>& MainWindowBase::MessagesCheck() {
  static std::function<Rgb()> check;
  return check;
}

void MainWindowBase::SetMessagesCheck(std::function<Rgb()> check) {
  MessagesCheck() = std::move(check);
}

void MainWindowBase::closeEvent(QCloseEvent* event) {
  // A window closed while a database call waits (the program ending, a navigation asked from
  // outside) may be the one whose slot waits for that call: deleted now, it would be gone when
  // the slot goes on. It goes once the calls have come back, unless it was shown again meanwhile.
  if (testAttribute(Qt::WA_DeleteOnClose) && DatabaseCallInFlight()) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(
        &DatabaseThread::Shared(), &DatabaseThread::Idle, this,
        [this] {
          if (isVisible())
            setAttribute(Qt::WA_DeleteOnClose);
          else
            deleteLater();
        },
        Qt::SingleShotConnection);
  }
  // The program's own closes (leaving for another window, the end of the program, the end of the
  // session) pass without a question; every other close is the operator's request.
  if (closingByProgram_ || Navigator::Ending()) {
    event->accept();
    return;
  }
  // A command is waiting for the server: its request row must be deleted first.
  if (Navigator::Waiting()) {
    event->ignore();
    return;
  }
  // Kept running in the tray: the main window only hides, another one closes as when it is left.
  if (Navigator::KeepsRunningOnClose()) {
    if (kind_ == WindowKind::Main) {
      event->ignore();
      hide();
    } else {
      event->accept();
    }
    return;
  }
  if (Navigator::AskExit(this)) {
    event->accept();
    Navigator::EndProgram();
  } else {
    event->ignore();
  }
}
