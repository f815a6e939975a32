#include "records/Recordsfrm.h"

#include "app/ShellTexts.h"
#include "graph/GraphState.h"
#include "records/RecordsState.h"

Recordsfrm::Recordsfrm(RecordsState& records, GraphState& graph, QWidget* parent)
    : MainWindowBase(
          WindowKind::Records, ShellTexts::kRecordsArchive.toString(),
          {WindowKind::Main, WindowKind::Records, WindowKind::Events, WindowKind::Messages},
          parent),
      records_(records),
      graph_(graph) {
  setObjectName(QStringLiteral("Recordsfrm"));
  resize(900, 600);
}
