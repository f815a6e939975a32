#pragma once

class QWidget;

// The main window's "Παράμετροι εφαρμογής", also offered when the connection cannot be opened:
// asks for the protection code, shows the parameters dialog and, once valid parameters are
// saved, tells the operator that the program ends. Returns true then: the caller closes the
// shared connection and ends the program, so that the new parameters take effect at the next
// start. Returns false when nothing was changed (no code, a wrong code, the dialog cancelled).
bool ChangeParameters(QWidget* parent);
