#include "messages/Msgsfrm.h"

#include "app/ShellTexts.h"

Msgsfrm::Msgsfrm(QWidget* parent)
    : MainWindowBase(
          WindowKind::Messages, QStringLiteral("Μηνύματα"),
          {WindowKind::Messages, WindowKind::Events, WindowKind::Records, WindowKind::Main},
          parent) {
  setObjectName(QStringLiteral("Msgsfrm"));
  resize(900, 600);
}
