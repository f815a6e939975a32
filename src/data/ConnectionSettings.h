#pragma once

#include <QString>
#include <optional>

#include "data/CallBound.h"
#include "data/DbError.h"
#include "data/Dialect.h"

// The settings that say which database the program opens, as they stand in the settings store.
struct ConnectionSettings {
  QString dbType;        // "AppSettings"/"DBType": "0" a database file, anything else a server
  QString dbFile;        // "AppSettings"/"DBFile": full path of the database file
  QString dbDataSource;  // "AppSettings"/"DBDataSource": net service name, SID, or database name
  QString dbServerIp;    // "AppSettings"/"DBServerIP": empty means connect by data source name
  QString dbServerPort;  // "AppSettings"/"DBServerPORT"
  QString dbUser;        // "AppSettings"/"DBUser"
  QString dbPassword;    // from the keychain, or its installed default
  QString dbDriver;      // "AppSettings"/"DBDriver": "QPSQL" puts a server kind on PostgreSQL
  QString odbcDriver;    // "AppSettings"/"DBOdbcDriver": the ODBC driver that reads Access files
};

// The database kind for the run: "DBType" as a 16-bit integer. The program only ever writes "0" or
// "1"; a text that is not a number (empty included) is taken as 0, the database file, which is
// what the first run writes; a number outside 16 bits is a server kind, as any non-zero value.
qint16 DatabaseKind(const QString& dbType);

// The "DBDriver" that puts a server kind on PostgreSQL, compared without regard to case.
inline constexpr char kPostgresDriver[] = "QPSQL";
bool IsPostgresDriver(const QString& dbDriver);

// A server port as the settings may hold it: ASCII digits only (it goes into a connection text,
// where other scripts' digits, a sign or a space mean nothing or something else) and a TCP port,
// 1 to 65535.
bool IsServerPort(const QString& text);

// What a database file is, judged by its first bytes. `Unreadable`: the file, or a folder on its
// way, is there but the operator's account may not read it.
enum class DatabaseFileKind { Missing, Unreadable, Sqlite, Jet, NotADatabase };
DatabaseFileKind ProbeDatabaseFile(const QString& path);

// How one database is opened through Qt SQL. The password is not part of it, so that a form can be
// shown, logged and compared; `usesPassword` says whether the password is given to the driver.
struct ConnectionForm {
  QString driver;  // QSQLITE, QODBC, QOCI or QPSQL
  Dialect dialect = Dialect::Sqlite;
  QString databaseName;
  QString hostName;
  int port = -1;  // -1: the driver's default
  QString userName;
  QString connectOptions;
  bool usesPassword = false;
  // How long one call on the connection may take (see kDatabaseCallBoundMs).
  int callBoundMs = kDatabaseCallBoundMs;
  // The database file the form opens (SQLite or Access); empty for a server.
  QString filePath;
  // Set when the open is known to fail before any driver is asked (a missing file, a file that is
  // not a database).
  std::optional<DbError> failure;
};

ConnectionForm BuildConnectionForm(const ConnectionSettings& settings, DatabaseFileKind fileKind);

// The form of a SQLite file; `Create` lets the tools make a new file, which the client never does.
enum class SqliteOpen { Existing, Create };
ConnectionForm SqliteForm(const QString& path, SqliteOpen open = SqliteOpen::Existing);

// The form of a PostgreSQL database given as libpq keywords ("host=… port=… dbname=… user=…
// password=…"); the password, when one is given, goes to `password`.
ConnectionForm PostgresForm(const QString& keywords, QString* password);

// The text shown in the please-wait window while the connection opens.
QString ConnectionWaitText(const ConnectionSettings& settings);
