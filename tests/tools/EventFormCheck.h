/*
 * Checks one event row by its source and returns at the first rule it breaks. Sources 1 to 20 are
 * the points themselves and are judged by condition, value, type and an empty info text. Source 21
 * is judged by its condition word alone, and 22 to 25 by the numbers in the info text alone. Any
 * other source is itself the problem.
 */
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Whether an event row has one of the forms the event log decodes, told independently of the
// code that wrote it: empty when it has, otherwise what is wrong. `points` are the point numbers
// the system has.
inline QString EventFormProblem(int source, int condition, std::optional<double> value, int type,
                                const QString& info1, const QSet<int>& points) {
  // Splits the text at semicolons into whole numbers; `fields` of 0 accepts any count but not an
  // empty text. "3;7" gives 3 and 7, while "3;" fails on its empty last part and "+3" or "-3" on
  // the sign.
  const auto numbers = [&](int fields) -> std::optional<QList<int>> {
    const QStringList parts = info1.split(u';');
    if (info1.isEmpty() || (fields > 0 && parts.size() != fields)) return std::nullopt;
    QList<int> list;
    for (const QString& part : parts) {
      bool ok = false;
      const int n = part.toInt(&ok);
      if (!ok || part.startsWith(u'+') || part.startsWith(u'-')) return std::nullopt;
      list << n;
    }
    return list;
  };
  if (source >= 1 && source <= 20) {
    if (!points.contains(source)) return QStringLiteral("point %1 not in the system").arg(source);
    if (condition != 0 && condition != 1)
      return QStringLiteral("point condition %1").arg(condition);
    // This has to come before the digital check below, which reads the value.
    if (!value) return QStringLiteral("point event without a value");
    if (type < 0 || type > 20) return QStringLiteral("type %1").arg(type);
    if (type == 2 && *value != 0 && *value != 1)
      return QStringLiteral("digital value %1").arg(*value);
    if (!info1.isEmpty()) return QStringLiteral("point event with info %1").arg(info1);
    return {};
  }
  switch (source) {
    case 21: {
      if (condition < 0 || condition > 63) return QStringLiteral("power word %1").arg(condition);
      // Bits 4 and 5 hold a count k from 0 to 3, and of bits 1 to 3 only the lowest k may be set.
      // For 36, k is 2 and the mask is 6, so input bit 4 passes; for 40, input bit 8 lies outside
      // the mask and is refused. Bit 0 is free.
      const int k = (condition & 48) / 16;
      const int inputBits = condition & 0b1110;
      if (inputBits & ~(((1 << k) - 1) << 1))
        return QStringLiteral("power word %1 sets inputs beyond %2").arg(condition).arg(k);
      return {};
    }
    case 22: {
      const auto list = numbers(0);
      if (!list) return QStringLiteral("sensor faults %1").arg(info1);
      for (int p : *list)
        if (!points.contains(p)) return QStringLiteral("sensor fault of point %1").arg(p);
      return {};
    }
    case 23: {
      const auto list = numbers(0);
      if (!list) return QStringLiteral("system faults %1").arg(info1);
      for (int code : *list)
        if (code < 0 || code > 8) return QStringLiteral("system fault code %1").arg(code);
      return {};
    }
    case 24: {
      const auto list = numbers(2);
      if (!list) return QStringLiteral("delivery %1").arg(info1);
      const int a = (*list)[0], b = (*list)[1];
      if (!((a >= 1 && a <= 4) || a == 5) || (b != 0 && b != 1))
        return QStringLiteral("delivery %1").arg(info1);
      return {};
    }
    case 25: {
      const auto list = numbers(3);
      if (!list) return QStringLiteral("bypass %1").arg(info1);
      // The first number runs from 0 to 2, the second must be a point of the system, and the third
      // may be anything from 0 up.
      if ((*list)[0] < 0 || (*list)[0] > 2 || !points.contains((*list)[1]) || (*list)[2] < 0)
        return QStringLiteral("bypass %1").arg(info1);
      return {};
    }
    default:
      return QStringLiteral("source %1").arg(source);
  }
}
