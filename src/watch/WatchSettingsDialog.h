#pragma once

#include <QDialog>

#include "watch/WatchSettings.h"

class QCheckBox;
class QSpinBox;

// The operator's choices for the watch: each kind of notice, the sound on new alarms, the
// minutes after which data counts as stale, and staying in the tray. OK keeps them, Άκυρο and
// Escape leave them as they were.
class WatchSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit WatchSettingsDialog(const WatchSettings& current, QWidget* parent = nullptr);

  WatchSettings Chosen() const;

 private:
  QCheckBox* newAlarms_;
  QCheckBox* systemsUnavailable_;
  QCheckBox* newFaults_;
  QCheckBox* databaseLostBack_;
  QCheckBox* alarmSound_;
  QSpinBox* staleMinutes_;
  QCheckBox* keepInTray_;
};

// Shows the dialog over `parent` with the stored settings and stores what OK keeps (a failed
// write is told to the operator). The settings now in force: the stored ones when cancelled.
WatchSettings EditWatchSettings(QWidget* parent);
