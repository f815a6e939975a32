#pragma once

#include <QString>
#include <functional>

class QWidget;
struct GraphState;
struct RecordsState;

// What the records window hands over when the operator asks for a graph: the two ends of the
// grid's selection (data rows counted from 1, in either order), the chosen system's and point's
// entry texts, and how to scroll the grid to a row and select it alone.
struct GraphRequest {
  int anchorRow = 0;
  int otherRow = 0;
  QString systemText;
  QString pointText;
  std::function<void(int row)> scrollToAndSelectRow;
};

// Checks the selection, tells the operator why it cannot be plotted (and shows the offending row),
// or sets the graph's state for it and shows the graph window modally over `owner`.
void BuildGraph(QWidget* owner, const GraphRequest& request, const RecordsState& records,
                GraphState& graph);
