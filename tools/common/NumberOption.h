#pragma once

#include <QCommandLineParser>
#include <QString>
#include <type_traits>

#include "common/ToolError.h"

// The value of a whole-number option, `fallback` when it is not given. A value that is not a
// number of the option's type, or lies outside lowest..highest, throws ToolError naming the range.
template <typename Number>
Number NumberOption(const QCommandLineParser& parser, const QString& name, Number fallback,
                    Number lowest, Number highest) {
  static_assert(std::is_integral_v<Number>);
  if (!parser.isSet(name)) return fallback;
  bool ok = false;
  const QString text = parser.value(name);
  Number value{};
  if constexpr (std::is_signed_v<Number>)
    value = static_cast<Number>(text.toLongLong(&ok));
  else
    value = static_cast<Number>(text.toULongLong(&ok));
  if (!ok || value < lowest || value > highest)
    throw ToolError(
        QStringLiteral("--%1 takes a number from %2 to %3").arg(name).arg(lowest).arg(highest));
  return value;
}
