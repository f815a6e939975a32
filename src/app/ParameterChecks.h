#pragma once

#include <QString>
#include <optional>

#include "app/SettingsStore.h"

// The database kind as the parameters dialog offers it; the value is the index of its option.
enum class DatabaseChoice { Access = 0, Oracle = 1, Postgres = 2 };

// A PostgreSQL server as the dialog's fields describe it. It is kept in the same settings as the
// Oracle server (host in "DBServerIP", port in "DBServerPORT", database in "DBDataSource"), with
// "DBDriver" "QPSQL" and the user in "DBUser"; the password goes to the keychain.
struct PostgresValues {
  QString host;
  QString port;
  QString database;
  QString user;
  QString password;  // empty: the stored password is kept
};

// What the parameters dialog holds.
struct ParameterValues {
  DatabaseChoice choice = DatabaseChoice::Oracle;
  QString dbFile;        // the path shown in `Label2`
  QString dataSource;    // `AppSetting` 0
  QString serverIp;      // `AppSetting` 1
  QString serverPort;    // `AppSetting` 2
  QString code;          // `AppSetting` 3
  QString confirmation;  // `AppSetting` 4
  PostgresValues postgres;
};

// The option a stored "DBType" selects: "0" is the database file, every other text (the empty one
// included) the server, on PostgreSQL when "DBDriver" says so (as the start-up opens it).
DatabaseChoice ChoiceOfDBType(const QString& dbType, const QString& dbDriver = QString());

// The dialog's contents as it loads: the stored settings, and the code fields empty, since the
// stored code is never shown.
ParameterValues LoadParameters();

// The refusal of the first check that fails, in the order the operator meets them: the fields of
// the chosen database kind, then the two code fields. None when the values may be saved.
std::optional<QString> FirstFailingCheck(const ParameterValues& values);

// Writes the code in its hashed form and all six settings, whichever kind is chosen, so that the
// other kind's fields keep what was typed. PostgreSQL fills the three server settings with its own
// fields and adds "DBDriver" and "DBUser"; Oracle takes back a "DBDriver" left by PostgreSQL. The
// password is not written here (it goes to the keychain). The values must have passed
// FirstFailingCheck. The hash is made before anything is written, so a failure to make it leaves
// the store as it was. Says whether the values reached the file.
SettingsStore::WriteResult SaveParameters(const ParameterValues& values);

// The message of a save that did not reach the settings file: the file and the reason.
QString SaveFailureText(const QString& settingsFile, const QString& reason);

// The file offered first by the browse button: the server program's database in the sibling
// folder of `programFolder`, in the platform's form, when it exists; otherwise empty.
QString InitialDatabaseFile(const QString& programFolder);

// Where the browse button's file dialog opens: in the folder of the file shown (`currentFile`)
// when that folder exists, with the file itself selected when it is there; otherwise on
// InitialDatabaseFile (folder empty: the dialog's own).
struct BrowseStart {
  QString folder;
  QString file;
};
BrowseStart BrowseStartFor(const QString& currentFile, const QString& programFolder);
