/*
 * Loads and stores the watch's settings as text and applies them to the notices of a tick. Read
 * begins with the struct's defaults and replaces a value only when the stored text is acceptable.
 * NoticesToTell then drops the kinds switched off, and SoundsFor decides whether a list calls for
 * the alarm sound.
 */
#include "watch/WatchSettings.h"

#include <algorithm>

namespace {

// Only 1 and 0 count, after trimming; an absent key or a text such as "true" gives the default.
bool ReadSwitch(const QString& key, bool defaultValue) {
  const QString text = SettingsStore::Read(SettingsKeys::Watch, key, QString()).trimmed();
  if (text == u"1") return true;
  if (text == u"0") return false;
  return defaultValue;
}

// Writes the same two texts that ReadSwitch accepts, so a switch reads back as it was stored.
QString SwitchText(bool on) {
  return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

WatchSettings WatchSettings::Read() {
  WatchSettings s;
  s.newAlarms = ReadSwitch(SettingsKeys::NewAlarms, s.newAlarms);
  s.systemsUnavailable = ReadSwitch(SettingsKeys::SystemsUnavailable, s.systemsUnavailable);
  s.newFaults = ReadSwitch(SettingsKeys::NewFaults, s.newFaults);
  s.databaseLostBack = ReadSwitch(SettingsKeys::DatabaseLostBack, s.databaseLostBack);
  s.alarmSound = ReadSwitch(SettingsKeys::AlarmSound, s.alarmSound);
  s.keepInTray = ReadSwitch(SettingsKeys::KeepInTray, s.keepInTray);
  bool ok = false;
  const int minutes =
      SettingsStore::Read(SettingsKeys::Watch, SettingsKeys::StaleMinutes).trimmed().toInt(&ok);
  // A number outside the limits is dropped in favour of the default, not moved to the nearest
  // limit.
  if (ok && minutes >= kMinStaleMinutes && minutes <= kMaxStaleMinutes) s.staleMinutes = minutes;
  return s;
}

SettingsStore::WriteResult WatchSettings::Write() const {
  const QString& w = SettingsKeys::Watch;
  return SettingsStore::WriteAll({
      {w, SettingsKeys::NewAlarms, SwitchText(newAlarms)},
      {w, SettingsKeys::SystemsUnavailable, SwitchText(systemsUnavailable)},
      {w, SettingsKeys::NewFaults, SwitchText(newFaults)},
      {w, SettingsKeys::DatabaseLostBack, SwitchText(databaseLostBack)},
      {w, SettingsKeys::AlarmSound, SwitchText(alarmSound)},
      {w, SettingsKeys::StaleMinutes, QString::number(staleMinutes)},
      {w, SettingsKeys::KeepInTray, SwitchText(keepInTray)},
  });
}

// Losing the database and getting it back share one switch. A value outside the enum falls through
// to the end and is told.
bool WatchSettings::Tells(NoticeKind kind) const {
  switch (kind) {
    case NoticeKind::NewAlarms:
      return newAlarms;
    case NoticeKind::SystemsUnavailable:
      return systemsUnavailable;
    case NoticeKind::NewFaults:
      return newFaults;
    case NoticeKind::DatabaseLost:
    case NoticeKind::DatabaseBack:
      return databaseLostBack;
  }
  return true;
}

std::vector<DesktopNotice> NoticesToTell(const std::vector<DesktopNotice>& notices,
                                         const WatchSettings& settings) {
  std::vector<DesktopNotice> told;
  std::copy_if(notices.begin(), notices.end(), std::back_inserter(told),
               [&](const DesktopNotice& n) { return settings.Tells(n.kind); });
  return told;
}

// Asks only alarmSound and not the newAlarms switch, so a list that still holds a NewAlarms notice
// sounds even with that kind off; pass the list through NoticesToTell first to have both
// respected.
bool SoundsFor(const std::vector<DesktopNotice>& notices, const WatchSettings& settings) {
  return settings.alarmSound &&
         std::any_of(notices.begin(), notices.end(),
                     [](const DesktopNotice& n) { return n.kind == NoticeKind::NewAlarms; });
}
