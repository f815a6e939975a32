/*
 * Turns a stored event into a sentence for the operator and a highlight. BuildSystemNameTables
 * reads the names of one system from the database once, and DescribeEvent then works from those
 * tables and the event alone. The event's source picks the Describe function; for faults,
 * deliveries and bypasses the detail text is first split into numbers by SplitInfoNumbers. Missing
 * or unreadable numbers travel as absent optionals down to the text, so a damaged event still gets
 * a sentence.
 */
#include "events/EventDecoder.h"

#include <QStringBuilder>
#include <limits>

#include "data/Bits.h"
#include "data/Units.h"
#include "events/EventTexts.h"

using namespace EventTexts;

namespace {

constexpr qint32 kIncomingCallRecipient = 5;
constexpr qint32 kDeliveryCancelledFlag = 1;
constexpr qint32 kPointCondition = 1;  // a point out of limits
// Bits 4 and 5 of the state byte hold the number of inputs reported, 0 to 3: a state of 37 gives
// 37 & 48 = 32, and 32 / 16 = 2 inputs.
constexpr quint8 kPowerCountMask = 48;
constexpr quint8 kPowerCountUnit = 16;

QString NumberOrUnreadable(const std::optional<qint32>& number) {
  return number ? QString::number(*number) : kUnreadableNumber.toString();
}

// Piece `index` of the split detail text; absent when it is missing or unreadable.
std::optional<qint32> Piece(const std::vector<std::optional<qint32>>& pieces, size_t index) {
  return index < pieces.size() ? pieces[index] : std::nullopt;
}

// Empty for an absent number, a number outside the table and a point without a name alike; the
// callers write all three as an unnamed point.
QString NameOf(const SystemNameTables& tables, const std::optional<qint32>& point) {
  return point ? tables.PointName(*point) : QString();
}

void DescribePoint(const EventRecord& e, const SystemNameTables& tables, EventDescription& out) {
  QString& text = out.text;
  text += kPointReading;
  text += NumberOrUnreadable(e.source);
  const QString name = NameOf(tables, e.source);
  if (name.isEmpty()) {
    text += kUnnamedPoint;
  } else {
    text += kNameOpen;
    text += name;
    text += kNameClose;
  }
  // An absent condition does not equal 1, so it is written as within limits and leaves the
  // highlight as it was.
  if (e.condition == kPointCondition) {
    text += kOutOfLimits;
    out.highlight = EventHighlight::Alarm;
  } else {
    text += kWithinLimits;
  }
  // SensorType checks the range before narrowing: a code of 65538 becomes -1, where a bare cast to
  // 16 bits would give 2, the digital type.
  const qint16 type = SensorType(e.sensorType);
  if (type == DigitalSensorType) {
    text += IsInputClosed(e.value) ? kInputClosed : kInputOpen;
  } else {
    // A missing number writes nothing, and the unit follows the colon's space directly.
    if (e.value) text += NumberText(*e.value);
    text += UnitText(type);
  }
}

// Two kinds of report share the byte. With a count of 0 only bit 0 matters, and it tells whether
// the supply failed or returned; otherwise bit i gives the state of input i. An absent condition
// counts as 0 and so reads as a returned supply.
void DescribePower(const EventRecord& e, const SystemNameTables& tables, EventDescription& out) {
  // The controller reports one byte; anything above it is not part of the state.
  const quint8 state = static_cast<quint8>(e.condition.value_or(0) & 0xFF);
  const int inputs = (state & kPowerCountMask) / kPowerCountUnit;
  QString& text = out.text;
  if (inputs == 0) {
    if (!IsBitClear(state, 0)) {
      text += kSupplyFailed;
      out.highlight = EventHighlight::Alarm;
    } else {
      text += kSupplyReturned;
    }
    return;
  }
  text += kPowerReport;
  for (int i = 1; i <= inputs; ++i) {
    text += kPowerSeparator;
    text += kOpenBracket;
    text += QString::number(i);
    text += kCloseBracket;
    // Input i of the report is power input i + 1: input 1 is the system's own supply.
    const QString name = tables.PowerName(i + 1);
    if (name.isEmpty()) {
      text += kUnnamedInput;
    } else {
      text += name;
      text += kNameEnd;
    }
    if (!IsBitClear(state, static_cast<qint16>(i))) {
      text += kInputInterrupted;
      // One interrupted input is enough to mark the whole event; a normal one after it does not
      // take the mark back.
      out.highlight = EventHighlight::Alarm;
    } else {
      text += kInputNormal;
    }
  }
}

void DescribeSensorFaults(const std::vector<std::optional<qint32>>& points,
                          const SystemNameTables& tables, EventDescription& out) {
  QString& text = out.text;
  // The list holds at least one piece, even for an empty detail text, which gives the singular
  // wording and the mark for an unreadable number. "3;7" gives the plural.
  text += points.size() == 1 ? kSensorFault : kSensorFaults;
  for (size_t i = 0; i < points.size(); ++i) {
    text += NumberOrUnreadable(points[i]);
    const QString name = NameOf(tables, points[i]);
    if (name.isEmpty()) {
      text += kUnnamedPoint;
    } else {
      text += kNameOpen;
      text += name;
      text += kNameClose;
    }
    if (i + 1 < points.size()) text += kListSeparator;
  }
  out.highlight = EventHighlight::Alarm;
}

void DescribeSystemFaults(const std::vector<std::optional<qint32>>& codes, EventDescription& out) {
  QString& text = out.text;
  text += codes.size() == 1 ? kSystemFault : kSystemFaults;
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::optional<qint32> code = codes[i];
    // The range is checked before the code is used as an index. A code that is absent or outside
    // the table adds no text of its own, while the separators between pieces are still written.
    if (code && *code >= 0 && *code < qint32(kSystemFaultCodes.size()))
      text += kSystemFaultCodes[static_cast<size_t>(*code)];
    if (i + 1 < codes.size()) text += kListSeparator;
  }
  out.highlight = EventHighlight::Alarm;
}

// Piece 0 is the recipient and piece 1 the cancellation flag. "2;1" is an outgoing call to
// recipient 2, cancelled; "5;1" is an incoming call, for which the flag is not looked at.
void DescribeDelivery(const std::vector<std::optional<qint32>>& pieces, EventDescription& out) {
  const std::optional<qint32> recipient = Piece(pieces, 0);
  QString& text = out.text;
  if (recipient == kIncomingCallRecipient) {
    text += kIncomingCallDelivery;
  } else {
    text += kOutgoingCallDelivery;
    text += NumberOrUnreadable(recipient);
    text += kRecipientOrdinal;
    if (Piece(pieces, 1) == kDeliveryCancelledFlag) text += kDeliveryCancelled;
  }
  out.highlight = EventHighlight::Alarm;
}

// The pieces come as who ordered it, point, hours, but the sentence names the point first and the
// origin last. "1;12;24" is point 12 bypassed for 24 hours by the control unit. An origin that is
// absent or neither 0 nor 1 is written as the application.
void DescribeBypass(const std::vector<std::optional<qint32>>& pieces,
                    const SystemNameTables& tables, EventDescription& out) {
  const std::optional<qint32> orderedBy = Piece(pieces, 0);
  const std::optional<qint32> point = Piece(pieces, 1);
  const std::optional<qint32> hours = Piece(pieces, 2);
  QString& text = out.text;
  text += kBypassStart;
  text += NumberOrUnreadable(point);
  const QString name = NameOf(tables, point);
  if (name.isEmpty()) {
    text += kUnnamedBypassPoint;
  } else {
    text += kNameOpen;
    text += name;
    text += kBypassNameClose;
  }
  text += kBypassFor;
  text += NumberOrUnreadable(hours);
  text += kBypassHoursVia;
  if (orderedBy == 0)
    text += kByIncomingCall;
  else if (orderedBy == 1)
    text += kByControlUnit;
  else
    text += kByApplication;
  out.highlight = EventHighlight::Bypass;
}

// Accepts one optional sign and the digits 0 to 9, with spaces around them: " +7 " gives 7, while
// "", "-" and "12a" are absent.
std::optional<qint32> ReadPieceNumber(QStringView piece) {
  piece = piece.trimmed();
  if (piece.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  if (piece[0] == u'-' || piece[0] == u'+') ++i;
  if (i == piece.size()) return std::nullopt;
  for (qsizetype j = i; j < piece.size(); ++j)
    if (piece[j] < u'0' || piece[j] > u'9') return std::nullopt;
  bool ok = false;
  // Read as 64 bits first, so that 2147483648 is seen to be too large and comes back absent
  // instead of wrapping to a negative number.
  const qint64 n = piece.toLongLong(&ok);
  if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
    return std::nullopt;
  return static_cast<qint32>(n);
}

}  // namespace

// Numbers start at 1 and the array at 0. Event data reaches this unchecked, so the range test is
// what keeps the index inside the array.
QString SystemNameTables::PointName(qint64 number) const {
  if (number < 1 || number > kPointPlaces) return QString();
  return pointNames[static_cast<size_t>(number - 1)];
}

QString SystemNameTables::PowerName(qint64 number) const {
  if (number < 1 || number > kPowerPlaces) return QString();
  return powerNames[static_cast<size_t>(number - 1)];
}

// An absent location leaves its place in the text empty; the serial number follows in both forms.
QString SystemPrefixText(const QString& name, std::optional<qint32> location,
                         const QString& serial) {
  const QString where = location ? QString::number(*location) : QString();
  QString text;
  if (name.isEmpty())
    text = kUnnamedSystem % where % kLocationClose;
  else
    text = name % kLocationOpen % where % kLocationClose;
  return text % kNameOpen % serial % kPrefixEnd;
}

SystemNameTables BuildSystemNameTables(const Database& db, const QString& serial,
                                       SystemPrefix prefix) {
  SystemNameTables tables;
  if (prefix == SystemPrefix::Wanted) {
    // Read only when the prefix is wanted; otherwise systemPrefix stays as constructed. A system
    // without a row still gets a prefix, the unnamed one with the serial number asked for.
    Query q = db.Select(QStringLiteral("SELECT SyI_Serialnumber, SyI_Systemname, "
                                       "SyI_Locationnumber FROM Systems_Info "
                                       "WHERE SyI_Serialnumber=?"),
                        {serial});
    const int serialColumn = q.Column(u"SyI_Serialnumber");
    const int nameColumn = q.Column(u"SyI_Systemname");
    const int locationColumn = q.Column(u"SyI_Locationnumber");
    if (q.Next())
      tables.systemPrefix =
          SystemPrefixText(q.Text(nameColumn), q.Int(locationColumn), q.Text(serialColumn));
    else
      tables.systemPrefix = SystemPrefixText(QString(), std::nullopt, serial);
  }
  {
    // Each query lives in its own block, so it is destroyed before the next one starts.
    Query q = db.Select(QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, "
                                       "PmI_Powername FROM Powermonitoring_Info "
                                       "WHERE PmI_SyI_Serialnumber=?"),
                        {serial});
    const int numberColumn = q.Column(u"PmI_Powernumber");
    const int nameColumn = q.Column(u"PmI_Powername");
    while (q.Next()) {
      const std::optional<qint32> number = q.Int(numberColumn);
      // A number without a place names nothing.
      if (!number || *number < 1 || *number > kPowerPlaces) continue;
      // If two rows carry the same number, the one read last gives the name; the query sets no
      // order.
      tables.powerNames[static_cast<size_t>(*number - 1)] = q.Text(nameColumn);
    }
  }
  {
    Query q = db.Select(QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, "
                                       "SeI_Sensorname FROM Sensors_Info "
                                       "WHERE SeI_SyI_Serialnumber=?"),
                        {serial});
    const int numberColumn = q.Column(u"SeI_Sensornumber");
    const int nameColumn = q.Column(u"SeI_Sensorname");
    while (q.Next()) {
      const std::optional<qint32> number = q.Int(numberColumn);
      if (!number || *number < 1 || *number > kPointPlaces) continue;
      tables.pointNames[static_cast<size_t>(*number - 1)] = q.Text(nameColumn);
    }
  }
  return tables;
}

// An unreadable piece keeps its place as an absent entry, because the callers go by position:
// "12;;7" gives 12, absent, 7. A closing ";" adds one more absent piece, and text beyond
// kInfoReadLength is ignored.
std::vector<std::optional<qint32>> SplitInfoNumbers(QStringView info) {
  std::vector<std::optional<qint32>> numbers;
  info = info.left(kInfoReadLength);
  qsizetype start = 0;
  while (true) {
    const qsizetype end = info.indexOf(u';', start);
    if (end < 0) break;
    numbers.push_back(ReadPieceNumber(info.mid(start, end - start)));
    start = end + 1;
  }
  numbers.push_back(ReadPieceNumber(info.mid(start)));
  return numbers;
}

// Zero and negative sources pass this test too; PointName finds no name for them, so they come out
// as unnamed points.
bool IsPointEvent(const EventRecord& event) {
  // An absent source is read as a point: the sentence then names the point "?".
  return !event.source || *event.source <= EventSource::kLastPoint;
}

EventDescription DescribeEvent(const EventRecord& event, const SystemNameTables& tables) {
  EventDescription out;
  out.text.reserve(96);
  // The 0 that stands in for an absent source is not compared below, since IsPointEvent has
  // already claimed that event.
  const qint32 source = event.source.value_or(0);
  if (IsPointEvent(event)) {
    DescribePoint(event, tables, out);
  } else if (source == EventSource::kPower) {
    DescribePower(event, tables, out);
  } else if (source == EventSource::kSensorFaults) {
    DescribeSensorFaults(SplitInfoNumbers(event.info1), tables, out);
  } else if (source == EventSource::kSystemFaults) {
    DescribeSystemFaults(SplitInfoNumbers(event.info1), out);
  } else if (source == EventSource::kDelivery) {
    DescribeDelivery(SplitInfoNumbers(event.info1), out);
  } else {
    // Every source above the known ones is a bypass.
    DescribeBypass(SplitInfoNumbers(event.info1), tables, out);
  }
  return out;
}
