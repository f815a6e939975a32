/*
 * Turns a request for a graph into either a refusal message or a modal graph window; the check
 * runs first, so a refused selection leaves the graph's state untouched.
 */
#include "graph/GraphFrmBuild.h"

#include "app/MessageBoxes.h"
#include "graph/GraphBuild.h"
#include "graph/GraphFrm.h"
#include "graph/GraphState.h"
#include "graph/GraphTexts.h"
#include "records/RecordsState.h"

void BuildGraph(QWidget* owner, const GraphRequest& request, const RecordsState& records,
                GraphState& graph) {
  const GraphCheck check =
      CheckGraphSelection(records.recordRows, request.anchorRow, request.otherRow);
  if (const auto* refusal = std::get_if<GraphRefusal>(&check)) {
    ShowMessage(owner, QMessageBox::Warning, GraphTexts::kGraphTitle.toString(), refusal->text);
    if (refusal->row && request.scrollToAndSelectRow) request.scrollToAndSelectRow(*refusal->row);
    return;
  }
  // The window holds a reference to this state, so it is set before the window is built and first
  // drawn.
  StartGraphView(graph.view, std::get<GraphPlan>(check));
  GraphFrm window(records, graph, owner);
  window.Redraw();
  window.setWindowTitle(GraphCaption(request.systemText, request.pointText));
  window.SetReportTexts(request.systemText, request.pointText);
  window.exec();
}
