#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// A moment is a naive wall-clock value, as the server stored it: no time zone and no
// daylight-saving shifts. It is carried as a QDateTime in UTC, used only as a calendar-and-clock
// value; converting through local time would be slow and would move moments inside a
// daylight-saving gap.
using Moment = QDateTime;

// A moment from its calendar and clock fields; invalid when the fields are not a real moment.
Moment MakeMoment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The same calendar and clock fields as `any`, whatever its time spec.
Moment NaiveMoment(const QDateTime& any);

// The workstation's clock now, as a naive moment.
Moment CurrentMoment();

// "yyyy-MM-dd HH:mm:ss": how a moment is written to and read from a SQLite file, and how it is
// bound as a value.
QString MomentSqlText(const Moment& moment);

// Reads "yyyy-MM-dd HH:mm:ss" (also with 'T' between date and time, with a fraction of a second,
// or a date alone). Absent when the text is not such a moment.
std::optional<Moment> ParseMomentText(QStringView text);
// The same, read straight from the bytes an engine sent (ASCII digits), with no text made.
std::optional<Moment> ParseMomentBytes(QByteArrayView text);

// Durations count clock boundaries crossed from `from` to `to`, negative when `to` is earlier:
// 10:00:59 to 10:01:00 is one minute, 10:00:00 to 10:00:59 is none.
qint64 MinutesBetween(const Moment& from, const Moment& to);
qint64 SecondsBetween(const Moment& from, const Moment& to);

// Conversion of a fractional value to an integer: a half goes to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).
qint64 RoundHalfEven(double value);
