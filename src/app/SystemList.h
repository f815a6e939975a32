#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/Database.h"

// One entry of a system selector: its text and the serial behind it ("*" for all systems).
struct SystemEntry {
  QString text;
  QString serial;
};

// "ΑΠΟΘΗΚΗ [3] (000123)", or "Ανώνυμο σύστημα [3] (000123)" when the name is empty or NULL.
QString SystemEntryText(const QString& name, qint32 location, const QString& serial);

// Whether a selector offers "ΟΛΑ" (all systems) after the systems.
enum class SystemsOffered { Each, EachAndAll };

// The systems in use, sorted by name, with "ΟΛΑ" last when asked for and more than one is listed.
std::vector<SystemEntry> LoadSystemEntries(const Database& db, SystemsOffered offered);

// The serials behind the selector filled last, shared by every window of the run (and by the
// command line): the application state owns it. It only grows: elements past the last entry keep
// what an earlier, longer fill put there.
struct SystemSerials {
  QStringList list;

  void Store(const std::vector<SystemEntry>& entries);
};

// The entry a fill selects: `preselected` when it is one of the entries, otherwise the first; -1
// for an empty list.
int SelectorIndex(int preselected, int count);

// The first entry of system `serial`; none when no entry is, and for the serial of "ΟΛΑ", which
// names no system.
std::optional<int> EntryIndexOf(const std::vector<SystemEntry>& entries, const QString& serial);

// Whether `serial` is one of the systems in use a selector offers. Throws DbError.
bool SystemInUse(const Database& db, const QString& serial);

// The serial behind the entry "ΟΛΑ".
inline constexpr QStringView kAllSystemsSerial = u"*";
