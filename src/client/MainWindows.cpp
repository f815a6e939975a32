#include "client/MainWindows.h"

#include "app/ChangeParameters.h"
#include "app/MessageChecks.h"
#include "app/Navigator.h"
#include "client/ApplicationState.h"
#include "data/SharedConnection.h"
#include "events/Eventsfrm.h"
#include "graph/BuildGraph.h"
#include "messages/Msgsfrm.h"
#include "records/Recordsfrm.h"
#include "status/Mainfrm.h"

ApplicationState& TheApplicationState() {
  static ApplicationState state;
  return state;
}

Mainfrm* CreateMainWindows() {
  MainWindowBase::SetMessagesCheck(
      [] { return MessagesButtonBackground(SharedConnection::Get()); });
  auto* main = new Mainfrm;
  Navigator::SetMainWindow(main);
  Navigator::RegisterWindow(WindowKind::Records, [] {
    ApplicationState& state = TheApplicationState();
    auto* records = new Recordsfrm(state.records, state.graph);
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
  Navigator::RegisterWindow(WindowKind::Events, [] { return new Eventsfrm; });
  Navigator::RegisterWindow(WindowKind::Messages, [] { return new Msgsfrm; });
  QObject::connect(main, &Mainfrm::ParametersRequested, main, [main] {
    if (ChangeParameters(main)) Navigator::EndProgram();
  });
  return main;
}

MainWindowBase* CreateProgramWindows() {
  return CreateMainWindows();
}
