/*
 * Overloads of toString that Qt Test uses for colours, coloured texts and optional values, so that
 * a failed QCOMPARE shows what the two sides held.
 */
#pragma once

#include <QString>
#include <QTest>
#include <optional>

#include "data/Colours.h"
#include "status/StatusView.h"

// How failed comparisons print the status values.
inline char* toString(const Rgb& c) {
  return QTest::toString(QStringLiteral("RGB(%1,%2,%3)").arg(c.red).arg(c.green).arg(c.blue));
}

inline char* toString(const TextAndColour& t) {
  return QTest::toString(QStringLiteral("\"%1\" RGB(%2,%3,%4)")
                             .arg(t.text)
                             .arg(t.colour.red)
                             .arg(t.colour.green)
                             .arg(t.colour.blue));
}

template <typename T>
char* toString(const std::optional<T>& value) {
  // An unset value prints differently from one that holds an empty string.
  if (!value) return QTest::toString("(unset)");
  if constexpr (std::is_same_v<T, QString>)
    return QTest::toString(*value);
  else if constexpr (std::is_same_v<T, bool>)
    return QTest::toString(*value ? "true" : "false");
  else
    return toString(*value);
}
