#include "app/MessageChecks.h"

bool FaultsExist(const Database& db, const QString& serial) {
  if (serial.isEmpty())
    return db.Exists(QStringLiteral("SELECT SyF_SyI_Serialnumber FROM Systems_Faults"));
  return db.Exists(QStringLiteral("SELECT SyF_SyI_Serialnumber FROM Systems_Faults "
                                  "WHERE SyF_SyI_Serialnumber=?"),
                   {serial});
}

bool NewMessagesExist(const Database& db, quint8 mode, const QString& serial) {
  const bool pending = mode == PendingMessagesMode;
  if (serial.isEmpty()) {
    if (db.Exists(pending ? QStringLiteral("SELECT PmE_Recipients FROM Powermonitoring_Events "
                                           "WHERE PmE_Recipients<>0")
                          : QStringLiteral("SELECT PmE_Recipients FROM Powermonitoring_Events "
                                           "WHERE PmE_Recipients=0")))
      return true;
    if (db.Exists(pending ? QStringLiteral("SELECT SeE_Recipients FROM Sensors_Events "
                                           "WHERE SeE_Recipients<>0")
                          : QStringLiteral("SELECT SeE_Recipients FROM Sensors_Events "
                                           "WHERE SeE_Recipients=0")))
      return true;
  } else {
    const QString powerQuery =
        QStringLiteral(
            "SELECT PmE_SyI_Serialnumber, PmE_Recipients FROM Powermonitoring_Events "
            "WHERE PmE_SyI_Serialnumber=?") +
        (pending ? QStringLiteral(" AND PmE_Recipients<>0")
                 : QStringLiteral(" AND PmE_Recipients=0"));
    if (db.Exists(powerQuery, {serial})) return true;
    const QString pointQuery =
        QStringLiteral(
            "SELECT SeE_SyI_Serialnumber, SeE_Recipients FROM Sensors_Events "
            "WHERE SeE_SyI_Serialnumber=?") +
        (pending ? QStringLiteral(" AND SeE_Recipients<>0")
                 : QStringLiteral(" AND SeE_Recipients=0"));
    if (db.Exists(pointQuery, {serial})) return true;
  }
  // Every mode but the archive one falls back on the faults: an open fault is news too.
  if (mode == ArchivedMessagesMode) return false;
  return FaultsExist(db, serial);
}

Rgb MessagesButtonBackground(const Database& db) {
  return NewMessagesExist(db, PendingMessagesMode, QString()) ? Colours::kLightRed
                                                              : Colours::kLightGrey;
}
