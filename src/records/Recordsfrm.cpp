#include "records/Recordsfrm.h"

#include "app/ShellTexts.h"

Recordsfrm::Recordsfrm(QWidget* parent)
    : MainWindowBase(WindowKind::Records, ShellTexts::kRecordsArchive.toString(), {WindowKind::Main, WindowKind::Records, WindowKind::Events, WindowKind::Messages}, parent) {
  setObjectName(QStringLiteral("Recordsfrm"));
  resize(900, 600);
}
