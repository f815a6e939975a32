#include "app/ParameterChecks.h"

#include <QDir>
#include <QFileInfo>

#include "app/ParametersTexts.h"
#include "app/ProtectionCode.h"
#include "app/SettingsStore.h"
#include "data/ConnectionSettings.h"

namespace {

QString ReadAppSetting(const QString& key) {
  return SettingsStore::Read(SettingsKeys::AppSettings, key, QString());
}

}  // namespace

DatabaseChoice ChoiceOfDBType(const QString& dbType) {
  return dbType == u"0" ? DatabaseChoice::Access : DatabaseChoice::Oracle;
}

ParameterValues LoadParameters() {
  ParameterValues values;
  values.choice = ChoiceOfDBType(ReadAppSetting(SettingsKeys::DBType));
  values.dbFile = ReadAppSetting(SettingsKeys::DBFile);
  values.dataSource = ReadAppSetting(SettingsKeys::DBDataSource);
  values.serverIp = ReadAppSetting(SettingsKeys::DBServerIP);
  values.serverPort = ReadAppSetting(SettingsKeys::DBServerPORT);
  return values;
}

std::optional<QString> FirstFailingCheck(const ParameterValues& values) {
  if (values.choice == DatabaseChoice::Oracle) {
    if (values.dataSource.isEmpty()) return ParametersTexts::kMissingDataSource.toString();
    // Without an address the data source is a net service name, which brings its own port.
    if (!values.serverIp.isEmpty()) {
      if (values.serverPort.isEmpty()) return ParametersTexts::kMissingServerPort.toString();
      if (!IsServerPort(values.serverPort)) return ParametersTexts::kServerPortNotNumber.toString();
    }
  } else if (values.dbFile.isEmpty()) {
    return ParametersTexts::kMissingDatabaseFile.toString();
  }
  if (values.code.isEmpty() && values.confirmation.isEmpty())
    return ParametersTexts::kMissingCodes.toString();
  if (values.code != values.confirmation) return ParametersTexts::kCodesDiffer.toString();
  return std::nullopt;
}

SettingsStore::WriteResult SaveParameters(const ParameterValues& values) {
  using namespace SettingsKeys;
  const QString storedCode = ProtectionCodeHash(values.code);
  return SettingsStore::WriteAll({
      {Sps, SP1, storedCode},
      {AppSettings, DBType,
       values.choice == DatabaseChoice::Access ? QStringLiteral("0") : QStringLiteral("1")},
      {AppSettings, DBFile, values.dbFile},
      {AppSettings, DBDataSource, values.dataSource},
      {AppSettings, DBServerIP, values.serverIp},
      {AppSettings, DBServerPORT, values.serverPort},
  });
}

QString SaveFailureText(const QString& settingsFile, const QString& reason) {
  return ParametersTexts::kSaveFailed + QDir::toNativeSeparators(settingsFile) +
         QStringLiteral("\r\n") + ParametersTexts::kSaveFailureReason + reason;
}

QString InitialDatabaseFile(const QString& programFolder) {
  const QString path = QDir::cleanPath(programFolder + u'/' +
                                       ParametersTexts::kServerDatabaseBesideProgram.toString());
  return QFileInfo(path).isFile() ? QDir::toNativeSeparators(path) : QString();
}
