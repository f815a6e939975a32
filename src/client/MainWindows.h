#pragma once

struct ApplicationState;
class MainWindowBase;
class Mainfrm;

// The state shared by the windows, for the whole run.
ApplicationState& TheApplicationState();

// The main window with the navigation to the other main windows registered; not yet filled.
Mainfrm* CreateMainWindows();

// The same, as the start-up takes it.
MainWindowBase* CreateProgramWindows();
