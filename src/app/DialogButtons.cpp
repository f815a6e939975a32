/*
 * Builds the button pair as children of the dialog, which owns them; OK is left unconnected, for
 * the caller to wire.
 */
#include "app/DialogButtons.h"

#include <QDialog>
#include <QPushButton>

#include "app/MessageBoxes.h"

OkCancelButtons MakeOkCancelButtons(QDialog* dialog) {
  auto* ok = new QPushButton(ButtonTexts::kOk.toString(), dialog);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(ButtonTexts::kCancel.toString(), dialog);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  // Otherwise Cancel, once focused, would take Enter from OK.
  cancel->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return {ok, cancel};
}
