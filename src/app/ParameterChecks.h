#pragma once

#include <QString>
#include <optional>

#include "app/SettingsStore.h"

// The database kind as the parameters dialog offers it; the value is the index of its option.
enum class DatabaseChoice { Access = 0, Oracle = 1 };

// What the parameters dialog holds.
struct ParameterValues {
  DatabaseChoice choice = DatabaseChoice::Oracle;
  QString dbFile;        // the path shown in `Label2`
  QString dataSource;    // `AppSetting` 0
  QString serverIp;      // `AppSetting` 1
  QString serverPort;    // `AppSetting` 2
  QString code;          // `AppSetting` 3
  QString confirmation;  // `AppSetting` 4
};

// The option a stored "DBType" selects: "0" is the database file, every other text (the empty one
// included) the server.
DatabaseChoice ChoiceOfDBType(const QString& dbType);

// The dialog's contents as it loads: the stored settings, and the code fields empty, since the
// stored code is never shown.
ParameterValues LoadParameters();

// The refusal of the first check that fails, in the order the operator meets them: the fields of
// the chosen database kind, then the two code fields. None when the values may be saved.
std::optional<QString> FirstFailingCheck(const ParameterValues& values);

// Writes the code in its hashed form and all six settings, whichever kind is chosen, so that the
// other kind's fields keep what was typed. The values must have passed FirstFailingCheck. The
// hash is made before anything is written, so a failure to make it leaves the store as it was.
// Says whether the values reached the file.
SettingsStore::WriteResult SaveParameters(const ParameterValues& values);

// The message of a save that did not reach the settings file: the file and the reason.
QString SaveFailureText(const QString& settingsFile, const QString& reason);

// The file offered first by the browse button: the server program's database in the sibling
// folder of `programFolder`, in the platform's form, when it exists; otherwise empty.
QString InitialDatabaseFile(const QString& programFolder);
