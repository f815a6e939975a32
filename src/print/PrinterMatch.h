#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The installed printer that a printer chosen by name becomes: the one with the same name, in
// upper case; failing that, the first in the platform's list whose name agrees with the chosen
// one, in upper case, in the first 30 characters (how a name cut short by the print dialog is
// found again). Empty when none agrees: the current printer then stays.
std::optional<qsizetype> MatchPrinterName(const QString& chosen, const QStringList& installed);
