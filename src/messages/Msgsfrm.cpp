#include "messages/Msgsfrm.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DatabaseCall.h"
#include "app/ErrorReporting.h"
#include "app/ListSaving.h"
#include "app/MessageChecks.h"
#include "app/StatusNotes.h"
#include "app/WidgetColours.h"
#include "messages/MessageListBox.h"
#include "messages/MessagesCsv.h"
#include "messages/MessagesReportRun.h"
#include "messages/MessagesTexts.h"

namespace {

QPushButton* ListButton(const char* name, QStringView caption, QWidget* parent) {
  auto* button = new QPushButton(caption.toString(), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Plain like the navigation buttons; only the frame captions are bold.
  QFont plain = button->font();
  plain.setBold(false);
  button->setFont(plain);
  SetButtonBackground(button, Colours::kLightGrey);
  return button;
}

// A long archive takes a moment to read: the wait cursor says so, while the window stays enabled
// and no wait window is shown, as for every list.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

Msgsfrm::Msgsfrm(SystemSerials& serials, QWidget* parent)
    : MainWindowBase(
          WindowKind::Messages, serials, MessagesTexts::kWindowCaption.toString(),
          {WindowKind::Messages, WindowKind::Events, WindowKind::Records, WindowKind::Main},
          parent) {
  setObjectName(QStringLiteral("Msgsfrm"));
  QWidget* central = Content();

  command4_ = ListButton("Command4", MessagesTexts::kNewMessagesButton, central);
  command5_ = ListButton("Command5", MessagesTexts::kArchiveButton, central);
  connect(command4_, &QPushButton::clicked, this, &Msgsfrm::ShowNewMessages);
  connect(command5_, &QPushButton::clicked, this, &Msgsfrm::ShowMessageArchive);
  SideColumn()->addWidget(command4_);
  SideColumn()->addWidget(command5_);
  SideColumn()->addStretch();

  frame2_ = new QGroupBox(MessagesTexts::kNewMessagesFrame.toString(), central);
  frame2_->setObjectName(QStringLiteral("Frame2"));
  auto* frameLayout = new QVBoxLayout(frame2_);
  text1_ = new MessageListBox(frame2_);
  text1_->setObjectName(QStringLiteral("Text1"));
  QFont textFont(QStringLiteral("Arial"));
  textFont.setPointSizeF(9.75);
  textFont.setBold(false);
  text1_->setFont(textFont);
  frameLayout->addWidget(text1_);
  ContentArea()->addWidget(frame2_);

  // The file and the report take what the list shows; both are always offered.
  savemsgs_ = AddManagementEntry(QStringLiteral("Savemsgs"), MessagesTexts::kSaveEntry, u'Α');
  savemsgs_->setShortcut(QKeySequence::Save);
  connect(savemsgs_, &QAction::triggered, this, &Msgsfrm::SaveMessages);
  printmsgs_ = AddManagementEntry(QStringLiteral("Printmsgs"), MessagesTexts::kPrintEntry, u'Ε');
  printmsgs_->setShortcut(QKeySequence::Print);
  AddRereadKey([this] { ShowList(view_); });
  connect(printmsgs_, &QAction::triggered, this, [this] { RunMessagesReport(*this); });

  resize(1000, 700);

  ShowNewMessages();
  // On a failure the button keeps its colour; the list has already told of it.
  GuardPeriodicRead(
      [&] {
        SetMessagesBackground(
            RunOnDatabase([](const Database& db) { return MessagesButtonBackground(db); }));
      },
      [](const DbError&) {});
}

void Msgsfrm::ShowNewMessages() {
  ShowList(MessageView::New);
}

void Msgsfrm::ShowMessageArchive() {
  ShowList(MessageView::Archive);
}

void Msgsfrm::SaveMessages() {
  const MessageList& list = list_;
  SaveListAsCsv(this, windowTitle(), RulesOf(view_).frameCaption.toString(), list.PieceCount() + 1,
                [&list](qsizetype line) {
                  return line == 0 ? MessagesCsvHeader() : MessagesCsvFields(list.Pieces(line - 1));
                });
  raise();
  activateWindow();
}

void Msgsfrm::ShowList(MessageView view) {
  view_ = view;
  const MessageViewRules& rules = RulesOf(view);
  command4_->setEnabled(view != MessageView::New);
  command5_->setEnabled(view != MessageView::Archive);
  frame2_->setTitle(rules.frameCaption.toString());
  // A screen reader names the list by the caption of its frame.
  text1_->setAccessibleName(rules.frameCaption.toString());

  const WaitCursor wait;
  const bool read = GuardPeriodicRead(
      [&] {
        if (connectionInDoubt_) ReopenDatabase();
        MessageList list =
            RunOnDatabase([&](const Database& db) { return ReadMessageList(db, view); });
        connectionInDoubt_ = false;
        list_ = std::move(list);
      },
      [&](const DbError& e) {
        connectionInDoubt_ = true;
        list_ = MessageList();
        text1_->SetText(MessageListErrorText(e), TextAlignment::Left);
        // Both lists stay within reach, the one that failed included.
        command4_->setEnabled(true);
        command5_->setEnabled(true);
      });
  // The lines are set once, whole, and shared with the list kept for the report and the file.
  if (read) text1_->SetList(list_);
  ShowRowCount(this, list_.Entries());
}
