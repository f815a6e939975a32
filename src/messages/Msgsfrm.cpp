#include "messages/Msgsfrm.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include "app/ErrorReporting.h"
#include "app/WidgetColours.h"
#include "data/SharedConnection.h"
#include "messages/MessagesTexts.h"
#include "status/MessageChecks.h"

namespace {

QPushButton* ListButton(const char* name, QStringView caption, QWidget* parent) {
  auto* button = new QPushButton(caption.toString(), parent);
  button->setObjectName(QString::fromLatin1(name));
  SetButtonBackground(button, Colours::kLightGrey);
  return button;
}

// The whole text is painted by the text box at once; the wait cursor tells the operator that a
// long archive is being read, without disabling the window.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

Msgsfrm::Msgsfrm(QWidget* parent)
    : MainWindowBase(
          WindowKind::Messages, MessagesTexts::kWindowCaption.toString(),
          {WindowKind::Messages, WindowKind::Events, WindowKind::Records, WindowKind::Main},
          parent) {
  setObjectName(QStringLiteral("Msgsfrm"));
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  setFont(font);
  QWidget* central = centralWidget();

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
  text1_ = new QPlainTextEdit(frame2_);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setUndoRedoEnabled(false);
  QFont textFont(QStringLiteral("Arial"));
  textFont.setPointSizeF(9.75);
  text1_->setFont(textFont);
  frameLayout->addWidget(text1_);
  ContentArea()->addWidget(frame2_);

  // The report prints what the list shows; it is always offered.
  printmsgs_ =
      AddManagementEntry(QStringLiteral("Printmsgs"), MessagesTexts::kPrintEntry.toString());

  resize(1000, 700);

  ShowNewMessages();
  // On a failure the button keeps its colour; the list has already told of it.
  GuardPeriodicRead(
      [&] { SetMessagesBackground(MessagesButtonBackground(SharedConnection::Get())); },
      [](const DbError&) {});
}

void Msgsfrm::ShowNewMessages() {
  ShowList(MessageView::New);
}

void Msgsfrm::ShowMessageArchive() {
  ShowList(MessageView::Archive);
}

void Msgsfrm::ShowList(MessageView view) {
  view_ = view;
  const MessageViewRules& rules = RulesOf(view);
  command4_->setEnabled(view != MessageView::New);
  command5_->setEnabled(view != MessageView::Archive);
  frame2_->setTitle(rules.frameCaption.toString());

  const WaitCursor wait;
  const bool read = GuardPeriodicRead(
      [&] {
        if (connectionInDoubt_) SharedConnection::Reopen();
        MessageListText list = BuildMessageList(SharedConnection::Get(), view);
        connectionInDoubt_ = false;
        list_ = std::move(list);
      },
      [&](const DbError& e) {
        connectionInDoubt_ = true;
        list_ = MessageListText{};
        SetText(MessageListErrorText(e), TextAlignment::Left);
        // Both lists stay within reach, the one that failed included.
        command4_->setEnabled(true);
        command5_->setEnabled(true);
      });
  if (read) SetText(list_.text, list_.alignment);
}

void Msgsfrm::SetText(const QString& text, TextAlignment alignment) {
  // The text is set once, whole; the box shows it from its first line.
  QTextDocument* document = text1_->document();
  QTextOption option = document->defaultTextOption();
  option.setAlignment(alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
  document->setDefaultTextOption(option);
  text1_->setPlainText(text);
  text1_->verticalScrollBar()->setValue(0);
}
