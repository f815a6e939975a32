/*
 * Builds systems and messages with fixed contents, so a test states only what matters to it and
 * two looks differ only where it makes them differ.
 */
#pragma once

#include "watch/NetworkLook.h"

// Looks made by hand, for the tests that compare them.
namespace looks {

inline SystemLook System(const QString& serial, int location, int online = 1) {
  SystemLook s;
  s.serial = serial;
  s.locationNumber = location;
  s.name = QStringLiteral("ΑΠΟΘΗΚΗ %1").arg(location);
  s.online = online;
  s.clock = MakeMoment(2026, 5, 4, 10, 0, 0);
  return s;
}

inline LookMessage PointMessage(int point, int number) {
  return {LookMessage::Source::Point, point, number,
          QStringLiteral("ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ [%1] ΨΥΓΕΙΟ: ΕΚΤΟΣ ΟΡΙΩΝ: 9.5 °C").arg(point)};
}

// Belongs to no point, so the point number is 0.
inline LookMessage PowerMessage(int number) {
  return {LookMessage::Source::Power, 0, number,
          QStringLiteral("ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ: ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ")};
}

}  // namespace looks
