#include "status/StatusRefresh.h"

#include <algorithm>
#include <limits>

#include "app/MessageChecks.h"
#include "data/DateTexts.h"
#include "data/Firmware.h"
#include "data/MonitoringPoint.h"
#include "data/Units.h"
#include "status/StatusTexts.h"

namespace {

// Controllers from this firmware number on report a power input's supply state apart from its
// fault.
constexpr qint32 SupplyStateFirmware = 122;

bool IsAbove0(std::optional<qint32> value) {
  return value && *value > 0;
}

// The system's row with what the header and the messages button show beside it: the
// controller's state row (NULL columns when it has none), whether the system has an open fault,
// and the messages check over all systems. One statement, for the server answers each after a
// round trip; the state and the fault are read for a system that is not connected too, and then
// not shown.
struct SystemHeader {
  SystemRow row;
  bool hasState = false;
  std::optional<qint32> alarmCondition;
  std::optional<qint32> relayCondition;
  std::optional<Moment> rtc;
  bool faults = false;
  Rgb messagesBackground{};
};

std::optional<SystemHeader> ReadSystemHeader(const Database& db, const QString& serial) {
  static const QString sql =
      QStringLiteral(
          "SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Online, "
          "SyI_Softver, SyCC_SyI_Serialnumber, SyCC_Alarmcondition, "
          "SyCC_RelayBcondition, SyCC_Rtc, (SELECT MIN(SyF_SyI_Serialnumber) "
          "FROM Systems_Faults WHERE SyF_SyI_Serialnumber=SyI_Serialnumber) "
          "AS OwnFaultSerial") +
      MessagesButtonColumns::Columns() +
      QStringLiteral(
          " FROM Systems_Info LEFT JOIN Systems_Current_Condition "
          "ON (SyCC_SyI_Serialnumber=SyI_Serialnumber) WHERE SyI_Serialnumber=?");
  Query q = db.Select(sql, {serial});
  const int serialColumn = q.Column(u"SyI_Serialnumber");
  const int locationColumn = q.Column(u"SyI_Locationnumber");
  const int nameColumn = q.Column(u"SyI_Systemname");
  const int onlineColumn = q.Column(u"SyI_Online");
  const int softverColumn = q.Column(u"SyI_Softver");
  const int stateColumn = q.Column(u"SyCC_SyI_Serialnumber");
  const int alarmColumn = q.Column(u"SyCC_Alarmcondition");
  const int relayColumn = q.Column(u"SyCC_RelayBcondition");
  const int rtcColumn = q.Column(u"SyCC_Rtc");
  const int faultColumn = q.Column(u"OwnFaultSerial");
  const MessagesButtonColumns messages(q);
  if (!q.Next()) return std::nullopt;
  SystemHeader h;
  h.row = SystemRow{q.Text(serialColumn), q.Int(locationColumn), q.Text(nameColumn),
                    q.Int(onlineColumn), q.Text(softverColumn)};
  // The state row's key is never NULL in a row that exists.
  h.hasState = !q.Value(stateColumn).isNull();
  h.alarmCondition = q.Int(alarmColumn);
  h.relayCondition = q.Int(relayColumn);
  h.rtc = q.DateTime(rtcColumn);
  h.faults = !q.Value(faultColumn).isNull();
  h.messagesBackground = messages.Background(q);
  return h;
}

// --- points grid ---

// A point's current condition, as its row in Sensors_Current_Condition gives it.
struct PointCondition {
  std::optional<double> value;
  std::optional<qint32> outOfBounds;
  std::optional<qint32> alarm;
  std::optional<qint32> notPowered;
};

struct PointAndCondition {
  MonitoringPoint point;
  std::optional<PointCondition> condition;  // empty: the point has no condition row
};

// Every point in use with its condition, in one query: a remote server answers each query after a
// round trip, so the rows are matched by the server rather than asked for one by one. A point and
// its condition row share their key, so each point comes once.
std::vector<PointAndCondition> ReadPointsAndConditions(const Database& db, const QString& serial) {
  Query q = db.Select(
      QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Maxlimit, "
                     "SeI_Minlimit, SeI_Maxlimitused, SeI_Minlimitused, SeI_Sensorname, SeI_Used, "
                     "SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, SeCC_Alarmcondition, "
                     "SeCC_Notpowered FROM Sensors_Info LEFT JOIN Sensors_Current_Condition "
                     "ON (SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber AND "
                     "SeCC_Sensornumber=SeI_Sensornumber) "
                     "WHERE SeI_SyI_Serialnumber=? AND SeI_Used=1"),
      {serial});
  const MonitoringPointColumns pointColumns(q);
  const int conditionColumn = q.Column(u"SeCC_Sensornumber");
  const int valueColumn = q.Column(u"SeCC_Currvalue");
  const int outColumn = q.Column(u"SeCC_Outofbounds");
  const int alarmColumn = q.Column(u"SeCC_Alarmcondition");
  const int notPoweredColumn = q.Column(u"SeCC_Notpowered");
  std::vector<PointAndCondition> points;
  while (q.Next()) {
    PointAndCondition p{pointColumns.Read(q), std::nullopt};
    // The key column is never NULL in a row that exists.
    if (!q.Value(conditionColumn).isNull())
      p.condition = PointCondition{q.Double(valueColumn), q.Int(outColumn), q.Int(alarmColumn),
                                   q.Int(notPoweredColumn)};
    points.push_back(std::move(p));
  }
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    return NumberBefore(a.point.pointNumber, b.point.pointNumber);
  });
  return points;
}

PointRow BuildPointRow(const PointAndCondition& entry) {
  const MonitoringPoint& point = entry.point;
  const qint16 type = SensorType(point.pointType);
  PointRow row;
  row.number = point.pointNumber.value_or(0);
  row.label = PointEntryText(point);
  row.maxLimit = LimitText(type, point.maxLimitUsed, point.maxLimit);
  row.minLimit = LimitText(type, point.minLimitUsed, point.minLimit);
  if (!entry.condition) {
    // Without its state row nothing is known of the point: an empty reading, never a made-up one.
    row.background = Colours::kLightGrey;
    return row;
  }
  const PointCondition& c = *entry.condition;
  const bool inAlarm = IsAbove0(c.alarm);
  // A NULL flag is taken as not raised.
  if (c.notPowered.value_or(0) == 0) {
    row.reading = ReadingText(type, c.value);
    row.background = inAlarm                   ? Colours::kLightBlue
                     : IsAbove0(c.outOfBounds) ? Colours::kLightRed
                                               : Colours::kLightGrey;
  } else {
    row.reading = kNotPoweredText.toString();
    row.background = inAlarm ? Colours::kLightBlue : Colours::kLightRed;
  }
  return row;
}

std::vector<PointRow> BuildPointRows(const Database& db, const QString& serial) {
  std::vector<PointRow> rows;
  for (const PointAndCondition& entry : ReadPointsAndConditions(db, serial))
    rows.push_back(BuildPointRow(entry));
  return rows;
}

// --- power grid ---

struct PowerInfo {
  std::optional<qint32> number;
  QString name;
  bool hasCondition = false;  // whether the input has its condition row
  std::optional<qint32> fault;
  std::optional<qint32> condition;
};

// Every power input in use with its condition, in one query, as for the points.
std::vector<PowerInfo> ReadPowerInputs(const Database& db, const QString& serial) {
  Query q = db.Select(
      QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, PmI_Used, "
                     "PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition "
                     "FROM Powermonitoring_Info LEFT JOIN Powermonitoring_Current_Condit "
                     "ON (PmCC_SyI_Serialnumber=PmI_SyI_Serialnumber AND "
                     "PmCC_Powernumber=PmI_Powernumber) "
                     "WHERE PmI_SyI_Serialnumber=? AND PmI_Used=1"),
      {serial});
  const int numberColumn = q.Column(u"PmI_Powernumber");
  const int nameColumn = q.Column(u"PmI_Powername");
  const int conditionNumberColumn = q.Column(u"PmCC_Powernumber");
  const int faultColumn = q.Column(u"PmCC_Powerfault");
  const int conditionColumn = q.Column(u"PmCC_Powercondition");
  std::vector<PowerInfo> inputs;
  while (q.Next())
    inputs.push_back({q.Int(numberColumn), q.Text(nameColumn),
                      !q.Value(conditionNumberColumn).isNull(), q.Int(faultColumn),
                      q.Int(conditionColumn)});
  std::stable_sort(inputs.begin(), inputs.end(), [](const PowerInfo& a, const PowerInfo& b) {
    return NumberBefore(a.number, b.number);
  });
  return inputs;
}

QString PowerLabel(const PowerInfo& input) {
  if (input.number == 1) return kSystemSupplyText.toString();
  // The inputs after the system's own supply are numbered from 1.
  return PointLabel(input.number ? std::optional<qint32>(*input.number - 1) : std::nullopt,
                    input.name);
}

PowerRow BuildPowerRow(const PowerInfo& input, bool separateSupplyState) {
  PowerRow row;
  row.number = input.number.value_or(0);
  row.label = PowerLabel(input);
  if (!input.hasCondition) {
    row.background = Colours::kLightGrey;
    return row;
  }
  const bool fault = IsAbove0(input.fault);
  const bool cut = separateSupplyState ? IsAbove0(input.condition) : fault;
  row.state = cut ? kPowerCutText.toString() : kPowerOkText.toString();
  row.background = fault ? Colours::kLightRed : Colours::kLightGrey;
  return row;
}

std::vector<PowerRow> BuildPowerRows(const Database& db, const QString& serial,
                                     const QString& softver) {
  // A version text without a number is taken for an older controller, whose fault flag is the
  // only supply state it reports.
  const bool separateSupplyState = FirmwareNumber(softver).value_or(0) >= SupplyStateFirmware;
  std::vector<PowerRow> rows;
  for (const PowerInfo& input : ReadPowerInputs(db, serial))
    rows.push_back(BuildPowerRow(input, separateSupplyState));
  return rows;
}

// --- header and buttons ---

void DisableCommands(StatusView& view) {
  view.command4.enabled = false;
  view.command5.enabled = false;
  view.command7Enabled = false;
}

ButtonView NotificationButton(std::optional<qint32> mode) {
  if (mode == 0) return {kNotificationOffText.toString(), Colours::kLightGrey, true};
  if (mode == 1) return {kNotificationOnText.toString(), Colours::kLightRed, true};
  if (mode == 2) return {kNotificationAutoText.toString(), Colours::kLightGrey, true};
  // A mode the client does not know is shown as automatic, highlighted.
  return {kNotificationAutoText.toString(), Colours::kLightRed, true};
}

ButtonView RelayButton(std::optional<qint32> relay) {
  if (relay == 1) return {kRelayOnText.toString(), Colours::kLightRed, true};
  return {kRelayOffText.toString(), Colours::kLightGrey, true};
}

QString ClockText(std::optional<Moment> rtc) {
  // The zero date-time is how an unset clock was stored.
  if (!rtc || !rtc->isValid() || *rtc == MakeMoment(1899, 12, 30)) return QString();
  return LongDateText(*rtc, DateLayout::TimeBelow);
}

// The controller's state: notification mode, relay, clock. Without its state row nothing is known
// of the controller, so no command may be sent to it.
void ShowControllerState(const SystemHeader& header, StatusView& view) {
  if (!header.hasState) {
    DisableCommands(view);
    view.systemDateTimeLabel = QString();
    return;
  }
  view.command4 = NotificationButton(header.alarmCondition);
  view.command5 = RelayButton(header.relayCondition);
  view.command7Enabled = true;
  view.systemDateTimeLabel = ClockText(header.rtc);
}

}  // namespace

TextAndColour ConnectionLabel(std::optional<qint32> online) {
  // NULL reads as no connection.
  switch (online.value_or(0)) {
    case 0:
      return {kNotConnectedText.toString(), Colours::kRed};
    case 1:
      return {kConnectedText.toString(), Colours::kGreen};
    default:
      return {kProgrammingText.toString(), Colours::kRed};
  }
}

StatusView BuildStatusView(const Database& db, const QString& serial) {
  StatusView view;
  const std::optional<SystemHeader> header = ReadSystemHeader(db, serial);
  if (header) view.system = header->row;
  const bool connected = view.system && view.system->online == 1;
  if (connected) {
    view.pointRows = BuildPointRows(db, view.system->serial);
    view.powerRows = BuildPowerRows(db, view.system->serial, view.system->softver);
  }
  if (header) {
    view.label6 = ConnectionLabel(view.system->online);
    if (connected) {
      ShowControllerState(*header, view);
      view.systemStatus = header->faults
                              ? TextAndColour{kFaultsText.toString(), Colours::kLightRed}
                              : TextAndColour{kSystemOkText.toString(), Colours::kLightGrey};
    } else {
      DisableCommands(view);
      view.systemDateTimeLabel = QString();
      view.systemStatus = TextAndColour{QString(), Colours::kLightGrey};
    }
    view.command3Background = header->messagesBackground;
  } else {
    // Without the system's row the messages button is still asked about.
    view.command3Background = MessagesButtonBackground(db);
  }
  return view;
}
