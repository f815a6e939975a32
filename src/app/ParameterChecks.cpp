/*
 * Loads, checks and saves the parameters: the kind of database, how to reach it and the protection
 * code. The kind is stored as two settings, DBType and DBDriver, which SaveParameters writes so
 * that ChoiceOfDBType reads the same choice back. PostgreSQL and Oracle share the settings for
 * source, address and port, though ParameterValues holds them apart. SaveParameters checks nothing
 * itself, so FirstFailingCheck has to pass before it is called. The last functions find where
 * browsing for a database file starts.
 */
#include "app/ParameterChecks.h"

#include <QDir>
#include <QFileInfo>

#include "app/ParametersTexts.h"
#include "app/ProtectionCode.h"
#include "app/SettingsStore.h"
#include "app/StoredSettings.h"
#include "data/ConnectionSettings.h"

namespace {

QString ReadAppSetting(const QString& key) {
  return SettingsStore::Read(SettingsKeys::AppSettings, key, QString());
}

}  // namespace

// Only "0" means Access, whatever the driver. A missing DBType reads as an empty text and so
// counts as a server, like "1", with the driver telling which.
DatabaseChoice ChoiceOfDBType(const QString& dbType, const QString& dbDriver) {
  if (dbType == u"0") return DatabaseChoice::Access;
  return IsPostgresDriver(dbDriver) ? DatabaseChoice::Postgres : DatabaseChoice::Oracle;
}

ParameterValues LoadParameters() {
  using namespace SettingsKeys;
  ParameterValues values;
  values.choice = ChoiceOfDBType(ReadAppSetting(DBType), ReadAppSetting(DBDriver));
  values.dbFile = ReadAppSetting(DBFile);
  values.dataSource = ReadAppSetting(DBDataSource);
  values.serverIp = ReadAppSetting(DBServerIP);
  values.serverPort = ReadAppSetting(DBServerPORT);
  // Filled whatever the stored choice is, from the same settings as the fields above, so both sets
  // start out equal.
  values.postgres.host = values.serverIp;
  values.postgres.port = values.serverPort;
  values.postgres.database = values.dataSource;
  // The one value with a fallback: a missing user gives the installed default, where the other
  // settings give an empty text.
  values.postgres.user = SettingsStore::Read(AppSettings, DBUser, InstalledDefault(DBUser));
  return values;
}

// Stops at the first rule broken and returns its text, the connection before the codes; nullopt
// means that all passed. Only the fields of the chosen kind are looked at.
std::optional<QString> FirstFailingCheck(const ParameterValues& values) {
  if (values.choice == DatabaseChoice::Postgres) {
    const PostgresValues& pg = values.postgres;
    if (pg.database.isEmpty()) return ParametersTexts::kMissingPostgresDatabase.toString();
    // Without a host the port still names the local server's socket: a port given must be one.
    if (!pg.host.isEmpty() && pg.port.isEmpty())
      return ParametersTexts::kMissingPostgresPort.toString();
    // Stands outside any test of the host: with both empty the check goes on, but a port that
    // IsServerPort rejects fails even without a host.
    if (!pg.port.isEmpty() && !IsServerPort(pg.port))
      return ParametersTexts::kPostgresPortNotNumber.toString();
    if (pg.user.isEmpty()) return ParametersTexts::kMissingPostgresUser.toString();
  } else if (values.choice == DatabaseChoice::Oracle) {
    if (values.dataSource.isEmpty()) return ParametersTexts::kMissingDataSource.toString();
    // Without an address the data source is a net service name, which brings its own port.
    if (!values.serverIp.isEmpty()) {
      if (values.serverPort.isEmpty()) return ParametersTexts::kMissingServerPort.toString();
      if (!IsServerPort(values.serverPort)) return ParametersTexts::kServerPortNotNumber.toString();
    }
  } else if (values.dbFile.isEmpty()) {
    return ParametersTexts::kMissingDatabaseFile.toString();
  }
  // Missing means both empty. With only one filled in, the comparison below reports them as
  // different, so a code that passes is never empty.
  if (values.code.isEmpty() && values.confirmation.isEmpty())
    return ParametersTexts::kMissingCodes.toString();
  if (values.code != values.confirmation) return ParametersTexts::kCodesDiffer.toString();
  return std::nullopt;
}

SettingsStore::WriteResult SaveParameters(const ParameterValues& values) {
  using namespace SettingsKeys;
  const QString storedCode = ProtectionCodeHash(values.code);
  const bool postgres = values.choice == DatabaseChoice::Postgres;
  // DBFile is written for every choice, so the path outlasts a time on a server. Source, address
  // and port have one place each, where the chosen kind's values replace the other's.
  std::vector<SettingsStore::Entry> entries = {
      {Sps, SP1, storedCode},
      {AppSettings, DBType,
       values.choice == DatabaseChoice::Access ? QStringLiteral("0") : QStringLiteral("1")},
      {AppSettings, DBFile, values.dbFile},
      {AppSettings, DBDataSource, postgres ? values.postgres.database : values.dataSource},
      {AppSettings, DBServerIP, postgres ? values.postgres.host : values.serverIp},
      {AppSettings, DBServerPORT, postgres ? values.postgres.port : values.serverPort},
  };
  // Access leaves the stored driver as it is, since ChoiceOfDBType does not look at it while
  // DBType is "0"; a later change to Oracle clears it below.
  if (postgres) {
    entries.push_back({AppSettings, DBDriver, QString::fromLatin1(kPostgresDriver)});
    entries.push_back({AppSettings, DBUser, values.postgres.user});
  } else if (values.choice == DatabaseChoice::Oracle &&
             IsPostgresDriver(ReadAppSetting(DBDriver))) {
    // Left by an earlier PostgreSQL choice, it would still put the server on PostgreSQL.
    entries.push_back({AppSettings, DBDriver, QString()});
  }
  return SettingsStore::WriteAll(entries);
}

QString SaveFailureText(const QString& settingsFile, const QString& reason) {
  return ParametersTexts::kSaveFailed + QDir::toNativeSeparators(settingsFile) +
         QStringLiteral("\r\n") + ParametersTexts::kSaveFailureReason + reason;
}

QString InitialDatabaseFile(const QString& programFolder) {
  // cleanPath also removes the doubled separator that a folder ending in "/" would leave.
  const QString path = QDir::cleanPath(programFolder + u'/' +
                                       ParametersTexts::kServerDatabaseBesideProgram.toString());
  // A folder of that name does not count: the answer is then empty, as when nothing is there.
  return QFileInfo(path).isFile() ? QDir::toNativeSeparators(path) : QString();
}

BrowseStart BrowseStartFor(const QString& currentFile, const QString& programFolder) {
  if (!currentFile.isEmpty()) {
    const QFileInfo current(QDir::fromNativeSeparators(currentFile));
    if (current.absoluteDir().exists())
      return {QDir::toNativeSeparators(current.absolutePath()),
              current.isFile() ? QDir::toNativeSeparators(current.absoluteFilePath()) : QString()};
  }
  const QString initial = InitialDatabaseFile(programFolder);
  if (initial.isEmpty()) return {};
  return {QDir::toNativeSeparators(QFileInfo(initial).absolutePath()), initial};
}
