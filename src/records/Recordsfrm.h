#pragma once

#include "app/MainWindowBase.h"

// The records window: the recorded values of one point by month and year.
class Recordsfrm : public MainWindowBase {
  Q_OBJECT
 public:
  explicit Recordsfrm(QWidget* parent = nullptr);
};
