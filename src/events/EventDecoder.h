#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

#include "data/Database.h"

// Turns a coded row of Events_1 into the Greek sentence of the event log, with its highlight.

// How a description is drawn in the lists: alarms dark red, bypasses blue.
enum class EventHighlight : quint8 { None = 0, Alarm = 1, Bypass = 2 };

// The event sources of Events_1: 1 to 20 are the points of those numbers.
namespace EventSource {
inline constexpr qint32 kLastPoint = 20;
inline constexpr qint32 kPower = 21;
inline constexpr qint32 kSensorFaults = 22;
inline constexpr qint32 kSystemFaults = 23;
inline constexpr qint32 kDelivery = 24;
inline constexpr qint32 kBypass = 25;
}  // namespace EventSource

// The columns of one event that its description needs. Each is absent when the column is NULL or
// cannot be read as its type; `info1` is the null QString for NULL.
struct EventRecord {
  std::optional<qint32> source;      // Event_EventSource
  std::optional<qint32> condition;   // Event_Condition
  std::optional<double> value;       // Event_Value
  std::optional<qint32> sensorType;  // Event_SeI_Sensortype
  QString info1;                     // Event_Info1
};

inline constexpr int kPointPlaces = 20;
inline constexpr int kPowerPlaces = 4;

// The names a system's sentences need, read once per system and rebuild. An empty text is no
// name; a number without a place (a point outside 1 to 20, a power input outside 1 to 4) has no
// name either.
struct SystemNameTables {
  std::array<QString, kPointPlaces> pointNames;  // place 1 at index 0
  std::array<QString, kPowerPlaces> powerNames;  // place 1 at index 0
  // Put in front of every description when all systems are listed; empty otherwise.
  QString systemPrefix;

  QString PointName(qint64 number) const;
  QString PowerName(qint64 number) const;
};

enum class SystemPrefix { Omitted, Wanted };

// "ΑΠΟΘΗΚΗ [3] (000123) -> ", or "Ανώνυμο σύστημα [3] (000123) -> " when the name is empty or
// NULL. An absent location leaves the brackets empty.
QString SystemPrefixText(const QString& name, std::optional<qint32> location,
                         const QString& serial);

// Reads the names of system `serial` (and its prefix when wanted) with values bound. A system no
// longer in Systems_Info gets the unnamed prefix with its serial and no location. Throws DbError.
SystemNameTables BuildSystemNameTables(const Database& db, const QString& serial,
                                       SystemPrefix prefix);

// How much of Event_Info1 is read: the server's own column holds no more. The rest of a longer
// text is left out, so that no row, however malformed, makes a description without end.
inline constexpr qsizetype kInfoReadLength = 255;

// Event_Info1 as its numbers, split at every ";", in order: "4;7;12" gives 4, 7, 12; "9" gives 9;
// "" gives one piece. A piece that is not a decimal integer (spaces around it allowed) within 32
// bits is absent.
std::vector<std::optional<qint32>> SplitInfoNumbers(QStringView info);

struct EventDescription {
  QString text;
  EventHighlight highlight = EventHighlight::None;

  friend bool operator==(const EventDescription&, const EventDescription&) = default;
};

// The sentence and highlight of one event, from the row and its system's tables; reads nothing
// from the database and never fails. The system prefix is not part of it (the list adds it).
// Where a row does not have its source's form:
//  - a number that should be in Event_Info1 and is not (an empty piece, a piece that is not a
//    number, a missing piece of a delivery or bypass) is written "?", and its point is unnamed;
//  - a system-fault code that cannot be read contributes no text, as an unknown code does;
//  - a delivery's missing second number means the delivery was not cancelled;
//  - a bypass's originator that cannot be read is "any other", the application;
//  - a point number outside 1 to 20 (a source below 1 included) is unnamed, and an absent source
//    is read as a point numbered "?";
//  - the power condition is read as its low byte; an absent condition as 0;
//  - an absent value of a point, analog or digital, adds nothing after the limits text.
EventDescription DescribeEvent(const EventRecord& event, const SystemNameTables& tables);

// Whether the event is a point's reading (its sentence names a point and a value): a source up to
// 20, or an absent one.
bool IsPointEvent(const EventRecord& event);
