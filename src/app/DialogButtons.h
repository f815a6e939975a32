#pragma once

class QDialog;
class QPushButton;

// The buttons of the program's dialogs: `cmdOK` "OK", the default that answers Enter, and
// `cmdCancel` "Άκυρο", which answers Escape through the dialog's reject().
struct OkCancelButtons {
  QPushButton* ok;
  QPushButton* cancel;
};
OkCancelButtons MakeOkCancelButtons(QDialog* dialog);
