#pragma once

#include "app/MainWindowBase.h"
#include "messages/MessageList.h"

class QAction;
class QGroupBox;
class MessageListBox;
class QPushButton;

// The messages window: the new alarm messages with the open faults, or the archive of the handled
// ones, as one long read-only text. The system selector is there for the navigation alone; the
// lists cover every system in use.
class Msgsfrm : public MainWindowBase {
  Q_OBJECT
 public:
  // Loading the window reads the new messages and colours the messages button.
  explicit Msgsfrm(SystemSerials& serials, QWidget* parent = nullptr);

  // The two lists, on Command4 and Command5. Each rebuilds the text from the database; a database
  // failure puts one line in the text box instead and leaves both buttons usable for a new try.
  void ShowNewMessages();
  void ShowMessageArchive();
  // Saves the list shown into a .csv file the operator chooses, one line per message.
  void SaveMessages();

  // The list shown, exactly as built; no text after a failure.
  const MessageList& List() const { return list_; }
  // The same as one text (CR LF line breaks).
  MessageListText ListText() const { return list_.Whole(); }
  MessageView View() const { return view_; }

  QGroupBox* Frame2() const { return frame2_; }
  MessageListBox* Text1() const { return text1_; }
  QPushButton* Command4() const { return command4_; }
  QPushButton* Command5() const { return command5_; }
  QAction* Printmsgs() const { return printmsgs_; }
  QAction* Savemsgs() const { return savemsgs_; }

 private:
  void ShowList(MessageView view);

  QGroupBox* frame2_;
  MessageListBox* text1_;
  QPushButton* command4_;
  QPushButton* command5_;
  QAction* printmsgs_;
  QAction* savemsgs_;
  MessageList list_;
  MessageView view_ = MessageView::New;
  // After a failure the next list opens the shared connection again first: a lost server leaves
  // the old connection broken for good.
  bool connectionInDoubt_ = false;
};
