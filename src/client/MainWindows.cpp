#include "client/MainWindows.h"

#include "app/ChangeParameters.h"
#include "app/DatabaseCall.h"
#include "app/MessageChecks.h"
#include "app/Navigator.h"
#include "client/ApplicationState.h"
#include "events/Eventsfrm.h"
#include "graph/GraphFrmBuild.h"
#include "messages/Msgsfrm.h"
#include "records/Recordsfrm.h"
#include "status/Mainfrm.h"

Mainfrm* CreateMainWindows(ApplicationState& state) {
  MainWindowBase::SetMessagesCheck([] {
    return RunOnDatabase([](const Database& db) { return MessagesButtonBackground(db); });
  });
  auto* main = new Mainfrm(state.serials);
  Navigator::SetMainWindow(main);
  Navigator::RegisterWindow(WindowKind::Records, [&state] {
    auto* records = new Recordsfrm(state.serials, state.records);
    // The graph of the rows selected in the records window, over it and modal.
    QObject::connect(records, &Recordsfrm::GraphRequested, records, [records, &state] {
      BuildGraph(records,
                 GraphRequest{records->SelectionAnchorRow(), records->SelectionOtherRow(),
                              records->SystemText(), records->PointText(),
                              [records](int row) { records->ScrollToAndSelectRow(row); }},
                 state.records, state.graph);
    });
    return records;
  });
  Navigator::RegisterWindow(WindowKind::Events, [&state] { return new Eventsfrm(state.serials); });
  Navigator::RegisterWindow(WindowKind::Messages, [&state] { return new Msgsfrm(state.serials); });
  QObject::connect(main, &Mainfrm::ParametersRequested, main, [main] {
    if (ChangeParameters(main)) Navigator::EndProgram();
  });
  return main;
}
