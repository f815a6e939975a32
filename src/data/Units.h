#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Measurement types of the monitoring points and the texts of their readings and limits. Type 2 is
// the one digital (open/closed) input; every other code, known or not, is an analog value.

inline constexpr qint16 DigitalSensorType = 2;
// The code a type column gets when it is NULL or too wide for the 16 bits of a type: analog, with
// no unit.
inline constexpr qint16 kUnknownSensorType = -1;

// A type column as read, as the units take it.
qint16 SensorType(std::optional<qint32> code);

// The readings of a digital input: closed when its value is above 0, open otherwise.
inline constexpr QStringView kClosedInputText = u"ΚΛΕΙΣΤΗ";
inline constexpr QStringView kOpenInputText = u"ΑΝΟΙΧΤΗ";

// Whether a digital value reads closed. A missing number (NULL, NaN, an infinity) is no value above
// 0, so the texts that name a state for every value give it the open one.
bool IsInputClosed(std::optional<double> value);

// The unit that follows an analog number, with its leading space (" bar", " °C"); "" for the
// digital type and for codes outside 0 to 20.
QString UnitText(qint16 type);

// A number as "####0.0": the workstation's decimal separator, no grouping, one decimal, a leading
// "-" for a negative value. A half goes away from zero on the decimal value the number was meant
// to be, not on its binary approximation: readings are stored as 32-bit floats, so 23.45f (held as
// 23.4500007...) and the double 23.45 (23.4499999...) both give 23,5.
// Every value below zero keeps its "-", even one that rounds to zero: -0.04 gives "-0,0", as the
// readings have always been written; a zero with its sign bit set is not below zero and gives
// "0,0". NaN and the infinities are not readings and give "".
QString NumberText(double value);

// The reading of a point or record: "ΚΛΕΙΣΤΗ"/"ΑΝΟΙΧΤΗ" for the digital type, otherwise the number
// followed by the unit ("21,4 °C"). An absent value (a NULL column), NaN or an infinity gives ""
// for every type, so a missing reading shows as an empty cell and never as a made-up state.
QString ReadingText(qint16 type, std::optional<double> value);

// The text of a lower or upper limit: "" when the limit is not in use, when the type is digital or
// when the value is absent; otherwise the number followed by the unit.
QString LimitText(qint16 type, bool inUse, std::optional<double> value);

// The same, with the limit's flag column as read: the limit is in use only when the flag is 1. A
// flag read wider than 32 bits matches neither form and has to be converted by the caller.
QString LimitText(qint16 type, qint32 usedFlag, std::optional<double> value);
