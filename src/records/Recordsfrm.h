#pragma once

#include "app/MainWindowBase.h"

struct GraphState;
struct RecordsState;

// The records window: the recorded values of one point by month and year.
class Recordsfrm : public MainWindowBase {
  Q_OBJECT
 public:
  Recordsfrm(RecordsState& records, GraphState& graph, QWidget* parent = nullptr);

 private:
  RecordsState& records_;
  GraphState& graph_;
};
