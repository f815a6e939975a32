#include "messages/Msgsfrm.h"

#include "messages/MessagesTexts.h"

Msgsfrm::Msgsfrm(QWidget* parent)
    : MainWindowBase(
          WindowKind::Messages, MessagesTexts::kWindowSubject.toString(),
          {WindowKind::Messages, WindowKind::Events, WindowKind::Records, WindowKind::Main},
          parent) {
  setObjectName(QStringLiteral("Msgsfrm"));
  resize(900, 600);
}
