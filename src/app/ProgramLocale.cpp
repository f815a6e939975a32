#include "app/ProgramLocale.h"

#include <QByteArray>

namespace {

// The setting the C library would take for numbers: the first one set of LC_ALL, LC_NUMERIC and
// LANG.
QByteArray NumericSetting() {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    QByteArray value = qgetenv(name);
    if (!value.isEmpty()) return value;
  }
  return {};
}

// "C", "POSIX" and "C.UTF-8" name no language: the locale of a bare environment.
bool NamesNoLanguage(const QByteArray& setting) {
  return setting.isEmpty() || setting == "C" || setting == "POSIX" || setting.startsWith("C.") ||
         setting.startsWith("C@");
}

}  // namespace

QLocale ProgramLocale() {
  if (NamesNoLanguage(NumericSetting())) return QLocale(QLocale::Greek, QLocale::Greece);
  return QLocale::system();
}

void UseProgramLocale() {
  QLocale::setDefault(ProgramLocale());
}
