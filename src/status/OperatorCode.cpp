/*
 * Sorts typed operator codes and notification delays into verdicts, and tells from a controller's
 * model and version text whether it supports automatic notification. Both text checks rest on the
 * same digit test, which runs before any length or value is judged.
 */
#include "status/OperatorCode.h"

#include <array>

#include "data/Firmware.h"

namespace {

bool IsDigit(QChar c) {
  // Compared by range because QChar::isDigit also accepts the decimal digits of other scripts.
  return c >= u'0' && c <= u'9';
}

// True for an empty text, so callers must test for that themselves.
bool AllDigits(const QString& text) {
  for (const QChar c : text)
    if (!IsDigit(c)) return false;
  return true;
}

constexpr int kShortestCode = 4;
constexpr int kLongestCode = 8;
constexpr int kLongestDelayHours = 24;
constexpr qint32 kFirstAutomaticFirmware = 115;

}  // namespace

CodeCheck CheckOperatorCode(const QString& code) {
  if (code.isEmpty()) return CodeCheck::Empty;
  if (!AllDigits(code)) return CodeCheck::NotDigits;
  if (code.size() < kShortestCode || code.size() > kLongestCode) return CodeCheck::WrongLength;
  return CodeCheck::Accepted;
}

DelayCheck CheckNotificationDelay(const QString& text) {
  if (!AllDigits(text)) return DelayCheck::NotDigits;
  // Without this an empty text would pass as 0, since toInt gives 0 for it.
  if (text.isEmpty()) return DelayCheck::OutOfRange;
  // Judged on the significant digits, so that no length of input can overflow.
  qsizetype first = 0;
  while (first < text.size() - 1 && text[first] == u'0') ++first;
  // The last digit always stays: "000" leaves "0", "0024" leaves "24".
  const QStringView significant = QStringView(text).mid(first);
  if (significant.size() > 2) return DelayCheck::OutOfRange;
  return significant.toInt() <= kLongestDelayHours ? DelayCheck::Accepted : DelayCheck::OutOfRange;
}

bool SupportsAutoNotification(const QString& model, const QString& softver) {
  static const std::array<QString, 8> automatic = {
      QStringLiteral("SENTARIX-1C"), QStringLiteral("SENTARIX-1D"), QStringLiteral("SENTARIX-1E"),
      QStringLiteral("SENTARIX-1F"), QStringLiteral("SENTARIX-1G"), QStringLiteral("SENTARIX-2D"),
      QStringLiteral("SENTARIX-2E"), QStringLiteral("SENTARIX-2F")};
  for (const QString& m : automatic)
    if (model.contains(m, Qt::CaseSensitive)) return true;
  if (model.contains(QStringLiteral("SENTARIX-1A"), Qt::CaseSensitive) ||
      model.contains(QStringLiteral("SENTARIX-1B"), Qt::CaseSensitive)) {
    const auto firmware = FirmwareNumber(softver);
    // A version text without a number yields false.
    return firmware && *firmware >= kFirstAutomaticFirmware;
  }
  return false;
}
