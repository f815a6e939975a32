#pragma once

#include <QString>
#include <functional>

class MainWindowBase;

// The program from its start to a connected, shown main window, in the order operators know:
// the first-run parameters, the caption, the connection behind the please-wait window, a failed
// open explained (with the parameters offered), the refresh timer, the selector and its first
// refresh. Returns the main window, or nullptr when the program is to end. The database password
// comes from the keychain, read while the please-wait window is up (the keychain may take
// seconds to answer); `readPassword` stands in for it in the tests.
MainWindowBase* StartUp(const std::function<MainWindowBase*()>& createWindows);
MainWindowBase* StartUp(const std::function<MainWindowBase*()>& createWindows,
                        const std::function<QString()>& readPassword);
