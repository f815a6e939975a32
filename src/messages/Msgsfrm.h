#pragma once

#include "app/MainWindowBase.h"

// The messages window: the new alarm messages and their archive.
class Msgsfrm : public MainWindowBase {
  Q_OBJECT
 public:
  explicit Msgsfrm(QWidget* parent = nullptr);
};
