#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data/Database.h"

// The sources of an event in `Events_1`: 1 to 20 are the points of those numbers.
inline constexpr qint32 kPowerSource = 21;
inline constexpr qint32 kSensorFaultSource = 22;
inline constexpr qint32 kSystemFaultSource = 23;
inline constexpr qint32 kDeliverySource = 24;
inline constexpr qint32 kBypassSource = 25;

// Who put a point into bypass, as the bypass event names it.
enum class BypassOrderedBy { IncomingCall = 0, ControlUnit = 1, Application = 2 };

// One event in the coded form the client decodes: the columns besides system, sequence number,
// moment and read mark. A null `info1` is stored as NULL.
struct EventForm {
  qint32 source = 0;
  qint32 condition = 0;
  std::optional<double> value;
  qint32 sensorType = 0;
  QString info1;
};

// Where a point's reading stands against its limits.
enum class AgainstLimits { Within, Outside };
// The state of a power supply.
enum class Supply { Restored, Interrupted };
// Whether the recipient who took a call cancelled the delivery to the others.
enum class OtherRecipients { StillCalled, Cancelled };
// The read mark an event is written with.
enum class ReadMark { New, Read };

// A point left (or came back within) its limits with this value.
EventForm PointReadingEvent(int point, qint16 type, AgainstLimits limits, double value);
// The system's own supply failed or returned (the form without the further inputs).
EventForm SupplyEvent(Supply supply);
// The state of the further power inputs, with the power word of PowerConditionWord.
EventForm PowerInputsEvent(qint32 powerWord);
EventForm SensorFaultEvent(const QList<int>& points);
EventForm SystemFaultEvent(const QList<int>& codes);
// Messages delivered by a call to recipient `recipient` (1 on), who may have cancelled the
// delivery to the others.
EventForm DeliveryEvent(int recipient, OtherRecipients others);
// Messages delivered during an incoming call.
EventForm IncomingCallDeliveryEvent();
EventForm BypassEvent(BypassOrderedBy by, int point, int hours);

// The power word of a power event and of a power message: bit 0 the system's own supply (power
// input 1), bits 1 to k the further inputs (power input i + 1 at bit i), bits 4 and 5 their
// number k (0 to 3). `furtherInterrupted` has power input 2 at bit 0.
qint32 PowerConditionWord(Supply supply, int furtherInputs, quint8 furtherInterrupted);

// Writing events: the insert and its values in the order of its '?'.
QString EventInsertSql();
Values EventInsertValues(const QString& serial, qint32 sequence, const Moment& at,
                         const EventForm& form, ReadMark mark);
