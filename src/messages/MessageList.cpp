#include "messages/MessageList.h"

#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "app/MessageChecks.h"
#include "data/BulkQuery.h"
#include "data/DateTexts.h"
#include "data/Units.h"
#include "messages/MessagesTexts.h"

using namespace MessagesTexts;

namespace {

constexpr MessageViewRules kNewRules{
    PendingMessagesMode,
    u"<>0",
    NamePlace::BeforeLocation,
    kUnnamedSystemNew,
    kPointHeadingNew,
    kSupplyLineNew,
    kInputLineNew,
    kUnnamedZone,
    FaultList::Shown,
    kNoNewMessages,
    kNewMessagesFrame,
};

constexpr MessageViewRules kArchiveRules{
    ArchivedMessagesMode,
    u"=0",
    NamePlace::AfterLocation,
    kUnnamedSystemArchive,
    kPointHeadingArchive,
    kSupplyLineArchive,
    kInputLineArchive,
    QStringView(),
    FaultList::Hidden,
    kArchiveEmpty,
    kArchiveFrame,
};

// The texts of the system faults by code, and whether the code calls for the service notice.
struct SystemFault {
  QStringView text;
  bool callsService;
};
constexpr std::array<SystemFault, 9> kSystemFaults = {{
    {u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10", true},
    {u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 20", true},
    {u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 30", true},
    {u"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ", false},
    {u"ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ", false},
    {u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 40", true},
    {u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 60", true},
    {u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 70", true},
    {u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50", true},
}};

constexpr int kSensorFaultType = 1;
constexpr int kSystemFaultType = 0;
// Bits 4 and 5 of a power condition count the inputs the message reports.
constexpr qint32 kInputCountMask = 48;
constexpr qint32 kInputCountShift = 4;
constexpr int kLineBreaksAfterSystem = 6;

// NULL sorts first, as the client sorts every list.
bool Before(const std::optional<qint32>& a, const std::optional<qint32>& b) {
  if (!a || !b) return !a && b;
  return *a < *b;
}

QString NumberOrEmpty(const std::optional<qint32>& number) {
  return number ? QString::number(*number) : QString();
}

struct SystemRow {
  QString serial;
  std::optional<qint32> location;
  QString name;
};

// A message's moment, or its age in seconds when it has none.
struct When {
  std::optional<Moment> moment;
  qint32 secondsBefore = 0;
};

struct PointMessage {
  std::optional<qint32> point;
  std::optional<qint32> number;
  bool withinLimits = false;
  std::optional<double> value;
  When when;
};

struct PowerMessage {
  std::optional<qint32> number;
  qint32 condition = 0;
  When when;
};

struct PointInfo {
  QString name;
  qint16 type = kUnknownSensorType;
};

struct Fault {
  qint32 type = 0;
  std::optional<qint32> info;
};

std::vector<SystemRow> ReadSystems(const Database& db) {
  BulkQuery q(db, QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, "
                                 "SyI_Used FROM Systems_Info WHERE SyI_Used=1"));
  const int serial = q.Column(u"SyI_Serialnumber");
  const int location = q.Column(u"SyI_Locationnumber");
  const int name = q.Column(u"SyI_Systemname");
  std::vector<SystemRow> systems;
  while (q.Next()) systems.push_back({q.Text(serial), q.Int(location), q.Text(name)});
  std::stable_sort(systems.begin(), systems.end(), [](const SystemRow& a, const SystemRow& b) {
    return Before(a.location, b.location);
  });
  return systems;
}

When ReadWhen(const BulkQuery& q, int momentColumn, int beforeColumn) {
  // A moment the engine gives but that cannot be read as one counts as no moment.
  return {q.DateTime(momentColumn), q.Int(beforeColumn).value_or(0)};
}

std::vector<PointMessage> ReadPointMessages(const Database& db, const MessageViewRules& rules,
                                            const QString& serial) {
  BulkQuery q(db,
              QStringLiteral("SELECT SeE_SyI_Serialnumber, SeE_Sensornumber, "
                             "SeE_Eventtype, SeE_Recordedvalue, SeE_Recordeddatetime, "
                             "SeE_Recipients, SeE_BeforeCounter, SeE_Eventnumber "
                             "FROM Sensors_Events WHERE SeE_SyI_Serialnumber=? "
                             "AND SeE_Recipients") %
                  rules.recipientsCondition,
              {serial});
  const int point = q.Column(u"SeE_Sensornumber");
  const int type = q.Column(u"SeE_Eventtype");
  const int value = q.Column(u"SeE_Recordedvalue");
  const int moment = q.Column(u"SeE_Recordeddatetime");
  const int before = q.Column(u"SeE_BeforeCounter");
  const int number = q.Column(u"SeE_Eventnumber");
  std::vector<PointMessage> messages;
  while (q.Next())
    messages.push_back({q.Int(point), q.Int(number), q.Int(type) == 0, q.Double(value),
                        ReadWhen(q, moment, before)});
  std::stable_sort(messages.begin(), messages.end(),
                   [](const PointMessage& a, const PointMessage& b) {
                     if (Before(a.point, b.point)) return true;
                     if (Before(b.point, a.point)) return false;
                     return Before(a.number, b.number);
                   });
  return messages;
}

std::vector<PowerMessage> ReadPowerMessages(const Database& db, const MessageViewRules& rules,
                                            const QString& serial) {
  BulkQuery q(db,
              QStringLiteral("SELECT PmE_SyI_Serialnumber, PmE_Eventpowercondition, "
                             "PmE_Recordeddatetime, PmE_Recipients, PmE_BeforeCounter, "
                             "PmE_Eventnumber FROM Powermonitoring_Events "
                             "WHERE PmE_SyI_Serialnumber=? AND PmE_Recipients") %
                  rules.recipientsCondition,
              {serial});
  const int condition = q.Column(u"PmE_Eventpowercondition");
  const int moment = q.Column(u"PmE_Recordeddatetime");
  const int before = q.Column(u"PmE_BeforeCounter");
  const int number = q.Column(u"PmE_Eventnumber");
  std::vector<PowerMessage> messages;
  while (q.Next())
    messages.push_back({q.Int(number), q.Int(condition).value_or(0), ReadWhen(q, moment, before)});
  std::stable_sort(
      messages.begin(), messages.end(),
      [](const PowerMessage& a, const PowerMessage& b) { return Before(a.number, b.number); });
  return messages;
}

// The system's points by number, read once for all its messages. A point with more than one row
// takes the first the engine gives.
std::map<qint32, PointInfo> ReadPoints(const Database& db, const QString& serial) {
  BulkQuery q(db,
              QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, "
                             "SeI_Sensorname, SeI_Sensortype FROM Sensors_Info "
                             "WHERE SeI_SyI_Serialnumber=?"),
              {serial});
  const int number = q.Column(u"SeI_Sensornumber");
  const int name = q.Column(u"SeI_Sensorname");
  const int type = q.Column(u"SeI_Sensortype");
  std::map<qint32, PointInfo> points;
  while (q.Next())
    if (const auto n = q.Int(number))
      points.try_emplace(*n, PointInfo{q.Text(name), SensorType(q.Int(type))});
  return points;
}

// The names of the system's power inputs by number, read once for all its messages; an input
// without a row, with an empty name or with a NULL one has no name.
std::map<qint32, QString> ReadPowerNames(const Database& db, const QString& serial) {
  BulkQuery q(db,
              QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername "
                             "FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=?"),
              {serial});
  const int number = q.Column(u"PmI_Powernumber");
  const int name = q.Column(u"PmI_Powername");
  std::map<qint32, QString> names;
  while (q.Next())
    if (const auto n = q.Int(number)) names.try_emplace(*n, q.Text(name));
  return names;
}

std::vector<Fault> ReadFaults(const Database& db, const QString& serial) {
  BulkQuery q(db,
              QStringLiteral("SELECT SyF_SyI_Serialnumber, SyF_Faulttype, SyF_Faultinfo "
                             "FROM Systems_Faults WHERE SyF_SyI_Serialnumber=?"),
              {serial});
  const int type = q.Column(u"SyF_Faulttype");
  const int info = q.Column(u"SyF_Faultinfo");
  std::vector<Fault> faults;
  // A NULL type is neither a sensor fault nor a system fault, but still an open fault.
  while (q.Next())
    faults.push_back({q.Int(type).value_or(std::numeric_limits<qint32>::min()), q.Int(info)});
  std::stable_sort(faults.begin(), faults.end(),
                   [](const Fault& a, const Fault& b) { return Before(a.info, b.info); });
  return faults;
}

// The span from `start` to the end of the text so far.
TextSpan Since(const QString& out, qsizetype start) {
  return {start, out.size() - start};
}

// A heading line, with its line break, and its span without the colon.
TextSpan AppendHeading(QString& out, const QString& heading) {
  const qsizetype start = out.size();
  out += heading;
  TextSpan span = Since(out, start);
  if (heading.endsWith(u':')) --span.length;
  out += kLineBreak;
  return span;
}

TextSpan AppendWhen(QString& out, const When& when) {
  out += kMessageStart;
  const qsizetype start = out.size();
  out += when.moment ? LongDateText(*when.moment, DateLayout::OneLine)
                     : ElapsedText(when.secondsBefore);
  const TextSpan span = Since(out, start);
  out += kLineBreak;
  return span;
}

// "[n]" and then " " + name, or the list's text for a point or input without a name.
void AppendNumberAndName(QString& out, const MessageViewRules& rules,
                         const std::optional<qint32>& number, const QString& name) {
  out += u'[';
  out += NumberOrEmpty(number);
  out += u']';
  if (name.isEmpty()) {
    out += rules.unnamedZone;
  } else {
    out += u' ';
    out += name;
  }
}

TextSpan AppendSystemLine(QString& out, const MessageViewRules& rules, const SystemRow& system) {
  out += kSystemLineStart;
  const qsizetype start = out.size();
  const QString location = u'[' % NumberOrEmpty(system.location) % u']';
  if (system.name.isEmpty()) {
    out += rules.unnamedSystem;
    out += location;
  } else if (rules.namePlace == NamePlace::BeforeLocation) {
    out += system.name % u' ' % location;
  } else {
    out += location % u' ' % system.name;
  }
  out += u" (" % system.serial % u')';
  const TextSpan span = Since(out, start);
  out += kLineBreak;
  return span;
}

void AppendPointMessages(QString& out, std::vector<MessageEntry>& entries, TextSpan system,
                         const MessageViewRules& rules, const std::vector<PointMessage>& messages,
                         const std::map<qint32, PointInfo>& points) {
  PointInfo group;
  TextSpan heading;
  for (size_t i = 0; i < messages.size(); ++i) {
    const PointMessage& m = messages[i];
    if (i == 0 || m.point != messages[i - 1].point) {
      // A point that has no Sensors_Info row is shown unnamed, as an analog value without unit.
      group = PointInfo{};
      if (m.point)
        if (auto it = points.find(*m.point); it != points.end()) group = it->second;
      out += kLineBreak;
      const qsizetype start = out.size();
      out += rules.pointHeading;
      AppendNumberAndName(out, rules, m.point, group.name);
      heading = Since(out, start);
      out += u':';
      out += kLineBreak;
    }
    MessageEntry& entry = entries.emplace_back();
    entry.system = system;
    entry.group = heading;
    entry.when = AppendWhen(out, m.when);
    const qsizetype start = out.size();
    out += m.withinLimits ? kWithinLimits : kOutOfLimits;
    // A missing number (NULL, NaN, an infinity) reads open, or as an analog unit without number.
    if (group.type == DigitalSensorType)
      out += IsInputClosed(m.value) ? kInputClosed : kInputOpen;
    else
      out += (m.value ? NumberText(*m.value) : QString()) % UnitText(group.type);
    entry.body = Since(out, start);
    entry.reading = MessageReading{group.type, m.value};
    out += kLineBreak;
  }
}

void AppendPowerMessages(QString& out, std::vector<MessageEntry>& entries, TextSpan system,
                         const MessageViewRules& rules, const std::vector<PowerMessage>& messages,
                         const std::map<qint32, QString>& names) {
  out += kLineBreak;
  const TextSpan heading = AppendHeading(out, kPowerHeading.toString());
  for (const PowerMessage& m : messages) {
    MessageEntry& entry = entries.emplace_back();
    entry.system = system;
    entry.group = heading;
    entry.when = AppendWhen(out, m.when);
    const qsizetype start = out.size();
    const qint32 c = m.condition;
    const int inputs = (c & kInputCountMask) >> kInputCountShift;
    const bool supplyCut = (c & 1) != 0;
    if (inputs == 0) {
      out += supplyCut ? kSupplyLost : kSupplyBack;
    } else {
      out += rules.supplyLine;
      out += supplyCut ? kPowerCut : kPowerNormal;
      for (int i = 1; i <= inputs; ++i) {
        // Input i of the message is power input number i + 1: number 1 is the system's supply.
        const auto it = names.find(i + 1);
        out += kLineBreak;
        out += rules.inputLine;
        AppendNumberAndName(out, rules, i, it == names.end() ? QString() : it->second);
        out += u':';
        out += (c & (1 << i)) != 0 ? kPowerCut : kPowerNormal;
      }
    }
    entry.body = Since(out, start);
    out += kLineBreak;
  }
}

void AppendFaults(QString& out, std::vector<MessageEntry>& entries, TextSpan system,
                  const std::vector<Fault>& faults) {
  out += kLineBreak;
  const TextSpan heading = AppendHeading(out, kFaultsHeading.toString());
  // A line of its own, with its span as one entry under the faults' heading.
  const auto appendLine = [&](const QString& line) {
    entries.push_back({system, heading, {}, {out.size(), line.size()}, std::nullopt});
    out += line % kLineBreak;
  };
  bool service = false;
  for (const Fault& f : faults) {
    if (f.type != kSensorFaultType) continue;
    appendLine(kSensorFault % NumberOrEmpty(f.info));
    service = true;
  }
  for (const Fault& f : faults) {
    if (f.type != kSystemFaultType || !f.info || *f.info < 0 ||
        *f.info >= static_cast<qint32>(kSystemFaults.size()))
      continue;
    const SystemFault& known = kSystemFaults[static_cast<size_t>(*f.info)];
    appendLine(known.text.toString());
    service = service || known.callsService;
  }
  if (service) appendLine(kServiceNotice.toString());
}

bool NeedsPowerNames(const std::vector<PowerMessage>& messages) {
  return std::any_of(messages.begin(), messages.end(),
                     [](const PowerMessage& m) { return (m.condition & kInputCountMask) != 0; });
}

}  // namespace

const MessageViewRules& RulesOf(MessageView view) {
  return view == MessageView::New ? kNewRules : kArchiveRules;
}

MessageListText BuildMessageList(const Database& db, MessageView view) {
  const MessageViewRules& rules = RulesOf(view);
  MessageListText result;
  QString& out = result.text;
  for (const SystemRow& system : ReadSystems(db)) {
    const std::vector<PointMessage> pointMessages = ReadPointMessages(db, rules, system.serial);
    const std::vector<PowerMessage> powerMessages = ReadPowerMessages(db, rules, system.serial);
    std::vector<Fault> faults;
    if (rules.faults == FaultList::Shown) faults = ReadFaults(db, system.serial);
    // The same test as NewMessagesExist in the list's mode, answered from the rows just read.
    if (pointMessages.empty() && powerMessages.empty() && faults.empty()) continue;
    result.anyListed = true;
    result.entries += int(pointMessages.size() + powerMessages.size() + faults.size());

    std::vector<MessageEntry>& lines = result.lines;
    const TextSpan label = AppendSystemLine(out, rules, system);
    if (!pointMessages.empty())
      AppendPointMessages(out, lines, label, rules, pointMessages, ReadPoints(db, system.serial));
    if (!powerMessages.empty())
      AppendPowerMessages(out, lines, label, rules, powerMessages,
                          NeedsPowerNames(powerMessages) ? ReadPowerNames(db, system.serial)
                                                         : std::map<qint32, QString>{});
    if (!faults.empty()) AppendFaults(out, lines, label, faults);
    for (int i = 0; i < kLineBreaksAfterSystem; ++i) out += kLineBreak;
  }
  if (!result.anyListed) {
    result.text = rules.emptyText.toString();
    result.alignment = TextAlignment::Centre;
  }
  return result;
}

QString MessageListErrorText(const DbError& error) {
  // One line: the engine's text may carry line breaks of its own.
  QString description = error.Description();
  description.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  description.replace(u'\n', u' ');
  description.replace(u'\r', u' ');
  return kListUnreadable % QString::number(error.Number()) % u": " % description.trimmed();
}
