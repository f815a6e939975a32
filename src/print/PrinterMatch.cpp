#include "print/PrinterMatch.h"

namespace {

constexpr qsizetype kComparedCharacters = 30;

}  // namespace

std::optional<qsizetype> MatchPrinterName(const QString& chosen, const QStringList& installed) {
  // The chosen name up to its first NUL, as a dialog's fixed-size name field holds it.
  const QString name = chosen.left(chosen.indexOf(QChar(u'\0'))).toUpper();
  for (qsizetype i = 0; i < installed.size(); ++i)
    if (installed[i].toUpper() == name) return i;
  const QString prefix = name.left(kComparedCharacters);
  for (qsizetype i = 0; i < installed.size(); ++i)
    if (installed[i].toUpper().left(kComparedCharacters) == prefix) return i;
  return std::nullopt;
}
