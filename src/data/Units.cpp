#include "data/Units.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Unit texts by type code 0 to 20. The degree sign is U+00B0.
constexpr std::array<QStringView, 21> Units = {
    u" \u00B0C", u" %RH",     u"",    u" bar", u" mbar",   u" Psi", u" torr",
    u" Pa",      u" \u00B0F", u" K",  u" %CO", u" %CO2",   u" %O2", u" %N2",
    u" %",       u" lux",     u" pH", u" ppm", u" kJ/mol", u" r/m", u" r/s",
};

// A magnitude as the decimal it stands for: its shortest digits that read back as the same value,
// split at the decimal point ("23.45" -> "23" and "45"; 1e23 -> "100000000000000000000000" and "").
// A value that a float holds exactly is taken as that float: it came from a 32-bit column, and the
// digits meant are the float's, not those of its widening to double.
struct DecimalDigits {
  std::string whole;
  std::string fraction;
};

DecimalDigits ShortestDigits(double magnitude) {
  // Scientific notation keeps the shortest digits even where plain notation would spell out the
  // binary value's integer digits in full.
  char buffer[64];
  char* const last = buffer + sizeof buffer;
  const bool heldByFloat = magnitude <= std::numeric_limits<float>::max() &&
                           static_cast<double>(static_cast<float>(magnitude)) == magnitude;
  std::to_chars_result written;
  if (heldByFloat)
    written =
        std::to_chars(buffer, last, static_cast<float>(magnitude), std::chars_format::scientific);
  else
    written = std::to_chars(buffer, last, magnitude, std::chars_format::scientific);

  // "d.ddde+XX" or "de-XX".
  const std::string text(buffer, written.ptr);
  const size_t e = text.find('e');
  std::string digits = text.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);
  const int exponent = std::stoi(text.substr(e + 1));

  DecimalDigits result;
  if (exponent >= 0) {
    const auto wholeCount = static_cast<size_t>(exponent) + 1;
    if (digits.size() < wholeCount) digits.append(wholeCount - digits.size(), '0');
    result.whole = digits.substr(0, wholeCount);
    result.fraction = digits.substr(wholeCount);
  } else {
    result.whole = std::string(1, '0');
    result.fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return result;
}

}  // namespace

QString UnitText(qint16 type) {
  if (type < 0 || type >= static_cast<qint16>(Units.size())) return QString();
  return Units[static_cast<size_t>(type)].toString();
}

QString NumberText(double value) {
  if (!std::isfinite(value)) return QString();

  const bool negative = value < 0;
  auto [whole, fraction] = ShortestDigits(std::fabs(value));
  char tenth = fraction.empty() ? '0' : fraction[0];
  // The digit after the tenths decides alone: 5 or more is at least half a tenth, whatever
  // follows, and the half goes away from zero.
  const bool roundUp = fraction.size() > 1 && fraction[1] >= '5';

  if (roundUp) {
    if (tenth < '9') {
      ++tenth;
    } else {
      tenth = '0';
      // Carry into the whole part: 99999.95 becomes 100000.0.
      auto i = whole.size();
      while (i > 0 && whole[i - 1] == '9') whole[--i] = '0';
      if (i == 0)
        whole.insert(whole.begin(), '1');
      else
        ++whole[i - 1];
    }
  }

  QString text;
  if (negative) text += u'-';
  text += QLatin1String(whole.data(), static_cast<qsizetype>(whole.size()));
  text += QLocale().decimalPoint();
  text += QLatin1Char(tenth);
  return text;
}

qint16 SensorType(std::optional<qint32> code) {
  if (!code || *code < std::numeric_limits<qint16>::min() ||
      *code > std::numeric_limits<qint16>::max())
    return kUnknownSensorType;
  return static_cast<qint16>(*code);
}

bool IsInputClosed(std::optional<double> value) {
  return value && std::isfinite(*value) && *value > 0;
}

QString ReadingText(qint16 type, std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return QString();
  if (type == DigitalSensorType) return (*value > 0 ? kClosedInputText : kOpenInputText).toString();
  return NumberText(*value) + UnitText(type);
}

QString LimitText(qint16 type, bool inUse, std::optional<double> value) {
  if (!inUse || type == DigitalSensorType || !value || !std::isfinite(*value)) return QString();
  return NumberText(*value) + UnitText(type);
}

QString LimitText(qint16 type, qint32 usedFlag, std::optional<double> value) {
  return LimitText(type, usedFlag == 1, value);
}
