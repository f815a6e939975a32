/*
 * Holds the database reads, list entries and attribute texts behind the remote commands, without
 * touching any window. The reads return an empty optional or an empty vector when nothing matches,
 * and the dialogs turn that into a message. The numbers attached to the list entries are the ones
 * written into the attribute text, so entries and builders must change together.
 */
#include "status/Commands.h"

#include "status/CommandTexts.h"
#include "status/OperatorCode.h"

namespace {

// Fields are joined without escaping, so none may contain ";". The operator code meets this
// because it is checked to be 4 to 8 digits before it gets here.
QString Joined(std::initializer_list<QString> fields) {
  return QStringList(fields).join(u';');
}

}  // namespace

std::optional<NotificationSystem> ReadNotificationSystem(const Database& db,
                                                         const QString& serial) {
  Query q = db.Select(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Softver, "
                                     "SyI_Model FROM Systems_Info WHERE SyI_Serialnumber=?"),
                      {serial});
  const int serialColumn = q.Column(u"SyI_Serialnumber");
  const int softverColumn = q.Column(u"SyI_Softver");
  const int modelColumn = q.Column(u"SyI_Model");
  if (!q.Next()) return std::nullopt;
  // The model and firmware are reduced to one flag here; prompt, mode list, delay question and
  // attribute format all follow from it.
  return NotificationSystem{q.Text(serialColumn),
                            SupportsAutoNotification(q.Text(modelColumn), q.Text(softverColumn))};
}

std::optional<QString> ReadRelaySystem(const Database& db, const QString& serial) {
  Query q = db.Select(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber FROM "
                                     "Systems_Info WHERE SyI_Serialnumber=?"),
                      {serial});
  const int serialColumn = q.Column(u"SyI_Serialnumber");
  if (!q.Next()) return std::nullopt;
  return q.Text(serialColumn);
}

std::vector<MonitoringPoint> ReadBypassPoints(const Database& db, const QString& serial) {
  // Unused points are filtered out by the query, so a system whose points are all unused looks the
  // same as one with none.
  Query q = db.Select(
      QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensorname, SeI_Used "
                     "FROM Sensors_Info WHERE SeI_SyI_Serialnumber=? AND SeI_Used=1"),
      {serial});
  std::vector<MonitoringPoint> points = ReadMonitoringPoints(q);
  for (MonitoringPoint& point : points) point.pointNumber = point.pointNumber.value_or(0);
  return points;
}

std::vector<ChoiceEntry> NotificationModeEntries(bool supportsAuto) {
  using namespace CommandTexts;
  std::vector<ChoiceEntry> entries{{kModeOffEntry.toString(), 0}, {kModeOnEntry.toString(), 1}};
  if (supportsAuto) entries.push_back({kModeAutomaticEntry.toString(), 2});
  return entries;
}

std::vector<ChoiceEntry> BypassStateEntries() {
  using namespace CommandTexts;
  return {{kPointActiveEntry.toString(), 0}, {kPointBypassedEntry.toString(), 1}};
}

QString NotificationCodePrompt(bool supportsAuto) {
  return (supportsAuto ? CommandTexts::kSecurityCodePrompt : CommandTexts::kEntryCodePrompt)
      .toString();
}

// Asked by both the dialog and NotificationAttributes, so the question and the written field
// cannot disagree.
bool AsksNotificationDelay(bool supportsAuto, qint32 mode) {
  return !supportsAuto && mode != 0;
}

QString NotificationAttributes(const QString& code, qint32 mode, bool supportsAuto,
                               const QString& delay) {
  // Two fields here, three below: code 1234 with mode 2 gives "1234;2", while an older controller
  // switched off gets "1234;0;0".
  if (supportsAuto) return Joined({code, QString::number(mode)});
  return Joined({code, QString::number(mode),
                 AsksNotificationDelay(supportsAuto, mode) ? delay : QStringLiteral("0")});
}

QString RelayAttributes(const QString& code, qint32 state) {
  return Joined({code, QString::number(state)});
}

QString BypassAttributes(const QString& code, qint32 point, qint32 state) {
  // Bypassing point 7 with code 1234 gives "1234;7;1".
  return Joined({code, QString::number(point), QString::number(state)});
}

qint32 RequestedRelayState(const QString& command5Caption) {
  return command5Caption == kRelayOnText ? 0 : 1;
}
