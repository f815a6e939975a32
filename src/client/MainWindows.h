#pragma once

struct ApplicationState;
class MainWindowBase;
class Mainfrm;

// The main window with the navigation to the other main windows registered; not yet filled.
// `state` is shared by the windows and outlives them.
Mainfrm* CreateMainWindows(ApplicationState& state);
