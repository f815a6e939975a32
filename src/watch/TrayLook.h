#pragma once

#include <QString>

#include "data/Colours.h"
#include "watch/WatchNotices.h"

// How the tray icon shows the state of the network: its colour, whether it carries the warning
// mark (the state is not known: no database, or data that no longer moves), and its tooltip.
struct TrayLook {
  Rgb background;
  bool warningMark;
  QString tooltip;
};

TrayLook TrayLookOf(NetworkState state);
