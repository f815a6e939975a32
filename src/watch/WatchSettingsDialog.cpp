/*
 * Fills a dialog from a settings value, reads its widgets back into a new value, and runs that
 * exchange against the stored settings. EditWatchSettings reads the store, hands the result to the
 * constructor, and asks Chosen for the new values only after OK. While the dialog is open the
 * widgets alone hold the changes, so nothing is written before then. A further setting needs a
 * widget, a place in a layout and a line in Chosen; without that line each OK would put it back to
 * its default.
 */
#include "watch/WatchSettingsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "app/DialogButtons.h"
#include "app/MessageBoxes.h"
#include "watch/WatchTexts.h"

WatchSettingsDialog::WatchSettingsDialog(const WatchSettings& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("WatchSettingsDialog"));
  setWindowTitle(AppTitle() + QStringLiteral(" / ") + WatchTexts::kSettingsCaption.toString());
  const auto check = [this](const QString& name, QStringView text, bool on) {
    auto* box = new QCheckBox(text.toString(), this);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
  };
  newAlarms_ = check(QStringLiteral("NewAlarms"), WatchTexts::kNewAlarmsChoice, current.newAlarms);
  systemsUnavailable_ = check(QStringLiteral("SystemsUnavailable"),
                              WatchTexts::kSystemsUnavailableChoice, current.systemsUnavailable);
  newFaults_ = check(QStringLiteral("NewFaults"), WatchTexts::kNewFaultsChoice, current.newFaults);
  databaseLostBack_ = check(QStringLiteral("DatabaseLostBack"), WatchTexts::kDatabaseLostBackChoice,
                            current.databaseLostBack);
  alarmSound_ =
      check(QStringLiteral("AlarmSound"), WatchTexts::kAlarmSoundChoice, current.alarmSound);
  keepInTray_ =
      check(QStringLiteral("KeepInTray"), WatchTexts::kKeepInTrayChoice, current.keepInTray);
  staleMinutes_ = new QSpinBox(this);
  staleMinutes_->setObjectName(QStringLiteral("StaleMinutes"));
  // The range must be set before the value: a spin box starts with 0 to 99 and clamps what it is
  // given, so a stored 600 would become 99.
  staleMinutes_->setRange(WatchSettings::kMinStaleMinutes, WatchSettings::kMaxStaleMinutes);
  staleMinutes_->setValue(current.staleMinutes);

  auto* notices = new QGroupBox(WatchTexts::kNoticesFrame.toString(), this);
  auto* noticesLayout = new QVBoxLayout(notices);
  for (QCheckBox* box : {newAlarms_, systemsUnavailable_, newFaults_, databaseLostBack_})
    noticesLayout->addWidget(box);

  auto* stale = new QFormLayout;
  stale->addRow(WatchTexts::kStaleMinutesLabel.toString(), staleMinutes_);

  const OkCancelButtons okCancel = MakeOkCancelButtons(this);
  connect(okCancel.ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okCancel.ok);
  buttons->addWidget(okCancel.cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(notices);
  // Stands outside the frame of desktop notices because SoundsFor counts a new alarm whether or
  // not it is told on the desktop.
  layout->addWidget(alarmSound_);
  layout->addLayout(stale);
  layout->addWidget(keepInTray_);
  layout->addLayout(buttons);
}

WatchSettings WatchSettingsDialog::Chosen() const {
  WatchSettings s;
  s.newAlarms = newAlarms_->isChecked();
  s.systemsUnavailable = systemsUnavailable_->isChecked();
  s.newFaults = newFaults_->isChecked();
  s.databaseLostBack = databaseLostBack_->isChecked();
  s.alarmSound = alarmSound_->isChecked();
  s.staleMinutes = staleMinutes_->value();
  s.keepInTray = keepInTray_->isChecked();
  return s;
}

WatchSettings EditWatchSettings(QWidget* parent) {
  const WatchSettings stored = WatchSettings::Read();
  WatchSettingsDialog dialog(stored, parent);
  // Escape and closing the window also end as Rejected, so they leave the store untouched.
  if (dialog.exec() != QDialog::Accepted) return stored;
  const WatchSettings chosen = dialog.Chosen();
  const SettingsStore::WriteResult written = chosen.Write();
  if (!written.saved)
    ShowMessage(parent, QMessageBox::Critical, AppTitle(),
                WatchTexts::kNotSaved.toString() + written.reason);
  // Returned even after a failed write: the caller goes on with the new choices although they were
  // not saved.
  return chosen;
}
