/*
 * Turns the attribute text of a request into a typed command, or into nothing if any part of it is
 * off. It checks form and ranges only; whether the code is right and the system can obey is judged
 * by the caller.
 */
#include "server-sim/RequestParsing.h"

#include <QStringList>

namespace {

// A field of decimal digits within [low, high]; leading zeros are allowed ("024").
std::optional<int> Number(const QString& field, int low, int high) {
  // An empty field is refused here, as the loop would let it pass as 0.
  if (field.isEmpty()) return std::nullopt;
  qint64 value = 0;
  for (QChar c : field) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
    // Checked after each digit, so a long field stops early and value cannot overflow. With a
    // limit of 24, "024" runs through 0, 2 and 24 and passes, while "240" stops at 240.
    if (value > high) return std::nullopt;
  }
  if (value < low) return std::nullopt;
  return static_cast<int>(value);
}

// The code is checked as text and not converted, because leading zeros are part of it.
bool IsDigits(const QString& field) {
  if (field.isEmpty()) return false;
  for (QChar c : field)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

std::optional<ParsedRequest> ParseRequest(qint32 type, const QString& attributes) {
  if (attributes.isNull()) return std::nullopt;
  const QStringList fields = attributes.split(u';');
  if (!IsDigits(fields[0])) return std::nullopt;
  // The relay command is a placeholder that each successful case replaces.
  ParsedRequest request{fields[0], RelayCommand{0}};
  switch (type) {
    case 1: {
      if (fields.size() != 2 && fields.size() != 3) return std::nullopt;
      const auto mode = Number(fields[1], 0, 2);
      if (!mode) return std::nullopt;
      std::optional<int> delay;
      // A third field that is present but invalid rejects the request; it is not treated as a
      // missing delay.
      if (fields.size() == 3) {
        delay = Number(fields[2], 0, 24);
        if (!delay) return std::nullopt;
      }
      request.command = ModeCommand{*mode, delay};
      return request;
    }
    case 2: {
      if (fields.size() != 2) return std::nullopt;
      const auto state = Number(fields[1], 0, 1);
      if (!state) return std::nullopt;
      request.command = RelayCommand{*state};
      return request;
    }
    case 3: {
      if (fields.size() != 3) return std::nullopt;
      const auto point = Number(fields[1], 1, 20);
      const auto state = Number(fields[2], 0, 1);
      if (!point || !state) return std::nullopt;
      request.command = BypassCommand{*point, *state};
      return request;
    }
    default:
      return std::nullopt;
  }
}

QString LoggableAttributes(const QString& attributes) {
  if (attributes.isNull()) return QStringLiteral("NULL");
  QStringList fields = attributes.split(u';');
  // The first field is replaced whatever it holds, so a text without ";" is hidden entirely, and
  // the fixed mask does not show the code's length.
  fields[0] = QStringLiteral("****");
  return u'"' + fields.join(u';') + u'"';
}
