#pragma once

#include <functional>

class MainWindowBase;

// The program from its start to a connected, shown main window, in the order operators know:
// the first-run parameters, the caption, the connection behind the please-wait window, a failed
// open explained (with the parameters offered), the refresh timer, the selector and its first
// refresh. Returns the main window, or nullptr when the program is to end.
MainWindowBase* StartUp(const std::function<MainWindowBase*()>& createWindows);
