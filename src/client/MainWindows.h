#pragma once

#include <QString>

struct ApplicationState;
class MainWindowBase;
class Mainfrm;

// The main window with the navigation to the other main windows registered; not yet filled.
// `state` is shared by the windows and outlives them.
Mainfrm* CreateMainWindows(ApplicationState& state);

// Shows the live status of `serial` in the main window, which comes forward (from behind another
// main window too) with the system selected in its selector. A serial no selector offers leaves
// the selection as it was.
void ShowLiveStatusOf(Mainfrm* main, const QString& serial);

// Opens the network overview over `main`, or brings it forward when it is open; it follows the
// watch's looks.
void OpenNetworkOverview(Mainfrm* main, ApplicationState& state);
