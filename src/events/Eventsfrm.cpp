#include "events/Eventsfrm.h"

#include "app/ShellTexts.h"

Eventsfrm::Eventsfrm(QWidget* parent)
    : MainWindowBase(
          WindowKind::Events, ShellTexts::kEventsArchive.toString(),
          {WindowKind::Messages, WindowKind::Events, WindowKind::Records, WindowKind::Main},
          parent) {
  setObjectName(QStringLiteral("Eventsfrm"));
  resize(900, 600);
}
