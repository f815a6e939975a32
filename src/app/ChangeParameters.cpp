/*
 * Asks for the code and then the settings in two modal dialogs, each step able to end the run with
 * false before anything is written here.
 */
#include "app/ChangeParameters.h"

#include <QLabel>

#include "app/AppTexts.h"
#include "app/GeneralSettingsFrm.h"
#include "app/MessageBoxes.h"
#include "app/ParametersTexts.h"
#include "app/Passwordfrm.h"
#include "app/ProtectionCode.h"
#include "app/SettingsStore.h"

namespace T = ParametersTexts;

bool ChangeParameters(QWidget* parent) {
  const QString title = AppTitle() + T::kChangeSubject.toString();

  // Copied out of the block, since the code dialog is destroyed before the next window opens.
  DialogResults answer;
  {
    Passwordfrm codeEntry(parent);
    codeEntry.Label1->setText(T::kCodePrompt.toString());
    codeEntry.setWindowTitle(title);
    codeEntry.exec();
    answer = codeEntry.Results();
  }
  // An empty code counts as a cancel and ends without a message; only a non-empty wrong one is
  // reported.
  if (answer.DialogResult != DialogResults::kOk || answer.DialogValue.isEmpty()) return false;

  const QString stored = SettingsStore::Read(SettingsKeys::Sps, SettingsKeys::SP1, QString());
  if (!ProtectionCodeAccepted(stored, answer.DialogValue)) {
    ShowMessage(parent, QMessageBox::Critical, title, T::kWrongCode.toString());
    return false;
  }

  {
    GeneralSettingsFrm settings(parent);
    settings.exec();
    if (settings.SettingsConfirmed() != T::kConfirmed.toString()) return false;
  }
  // Reached only after confirmation, so a cancelled dialog leaves this value as it was.
  SettingsStore::Write(SettingsKeys::AppSettings, SettingsKeys::Init, QStringLiteral("1"));

  ShowMessage(parent, QMessageBox::Information, title,
              T::kEndAfterChange.toString() + QStringLiteral("\r\n") +
                  T::kChangesAtNextStart.toString() + AppTitle());
  return true;
}
