#pragma once

#include "app/MainWindowBase.h"

// The event log window: the events of one or all systems.
class Eventsfrm : public MainWindowBase {
  Q_OBJECT
 public:
  explicit Eventsfrm(QWidget* parent = nullptr);
};
