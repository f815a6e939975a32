#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/Database.h"
#include "data/MonitoringPoint.h"

// What the three commands of the main window read and send, apart from their dialogs.

// The selected system as the phone-notification command reads it.
struct NotificationSystem {
  QString serial;             // SyI_Serialnumber as read: the serial the request is written for
  bool supportsAuto = false;  // SupportsAutoNotification of its model and firmware
};

// The system row of each command, read by the serial selected in the main window; empty when the
// serial is not in Systems_Info.
std::optional<NotificationSystem> ReadNotificationSystem(const Database& db, const QString& serial);
std::optional<QString> ReadRelaySystem(const Database& db, const QString& serial);

// The points in use of the system, as the bypass command offers them (`PointEntryText`), by
// number ascending. Only the number and the name are read; a NULL number is 0.
std::vector<MonitoringPoint> ReadBypassPoints(const Database& db, const QString& serial);

// An entry of a choice list and its item data.
struct ChoiceEntry {
  QString text;
  qint32 data = 0;

  friend bool operator==(const ChoiceEntry&, const ChoiceEntry&) = default;
};

// Off (0), on (1) and, for the controllers that take it, automatic (2).
std::vector<ChoiceEntry> NotificationModeEntries(bool supportsAuto);
// Active (0) and bypassed (1).
std::vector<ChoiceEntry> BypassStateEntries();

// The code prompt of the phone-notification command: the security code, or the entry code of
// the older controllers.
QString NotificationCodePrompt(bool supportsAuto);
// Only the older controllers, when notification is switched on or to automatic.
bool AsksNotificationDelay(bool supportsAuto, qint32 mode);

// The attribute texts: the operator code first, fields joined by ";". The older controllers
// always get a delay: `delay` as typed when it was asked, else "0".
QString NotificationAttributes(const QString& code, qint32 mode, bool supportsAuto,
                               const QString& delay);
QString RelayAttributes(const QString& code, qint32 state);
QString BypassAttributes(const QString& code, qint32 point, qint32 state);

// The relay state asked for: off when Command5 shows exactly the relay-on caption, else on.
qint32 RequestedRelayState(const QString& command5Caption);
