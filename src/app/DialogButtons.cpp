#include "app/DialogButtons.h"

#include <QDialog>
#include <QPushButton>

#include "app/MessageBoxes.h"

OkCancelButtons MakeOkCancelButtons(QDialog* dialog) {
  auto* ok = new QPushButton(ButtonTexts::kOk, dialog);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(ButtonTexts::kCancel, dialog);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return {ok, cancel};
}
