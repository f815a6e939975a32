#pragma once

#include <QString>
#include <optional>

// The number of a controller's firmware version text: the digits before its first "." followed by
// at most two characters after it ("1.22" -> 122, "1.3" -> 13, "2.05" -> 205, "1.225" -> 122).
// Controllers from 122 on report the supply state of their power inputs apart from the fault.
// Absent when the text has no ".", when those characters are not all decimal digits (a sign or a
// space included), when nothing is left to read (".") or when the number does not fit 32 bits.
std::optional<qint32> FirmwareNumber(const QString& softver);
