#include "app/MessageChecks.h"

#include <algorithm>

using namespace Qt::StringLiterals;

bool FaultsExist(const Database& db, const QString& serial) {
  if (serial.isEmpty())
    return db.Exists(QStringLiteral("SELECT SyF_SyI_Serialnumber FROM Systems_Faults"));
  return db.Exists(QStringLiteral("SELECT SyF_SyI_Serialnumber FROM Systems_Faults "
                                  "WHERE SyF_SyI_Serialnumber=?"),
                   {serial});
}

namespace {

// Recipients not 0, written as two ranges: an index on the column answers them, where "<>0" has
// the server read every message ever stored. NULL is in neither, as it is not "<>0".
const QString kPowerPending = QStringLiteral("(PmE_Recipients<0 OR PmE_Recipients>0)");
const QString kPointPending = QStringLiteral("(SeE_Recipients<0 OR SeE_Recipients>0)");

}  // namespace

bool NewMessagesExist(const Database& db, quint8 mode, const QString& serial) {
  const bool pending = mode == PendingMessagesMode;
  if (serial.isEmpty()) {
    if (db.Exists(pending ? u"SELECT PmE_Recipients FROM Powermonitoring_Events WHERE "_s +
                                kPowerPending
                          : QStringLiteral("SELECT PmE_Recipients FROM Powermonitoring_Events "
                                           "WHERE PmE_Recipients=0")))
      return true;
    if (db.Exists(pending ? u"SELECT SeE_Recipients FROM Sensors_Events WHERE "_s + kPointPending
                          : QStringLiteral("SELECT SeE_Recipients FROM Sensors_Events "
                                           "WHERE SeE_Recipients=0")))
      return true;
  } else {
    const QString powerQuery =
        QStringLiteral(
            "SELECT PmE_SyI_Serialnumber, PmE_Recipients FROM Powermonitoring_Events "
            "WHERE PmE_SyI_Serialnumber=?") +
        (pending ? u" AND "_s + kPowerPending : QStringLiteral(" AND PmE_Recipients=0"));
    if (db.Exists(powerQuery, {serial})) return true;
    const QString pointQuery =
        QStringLiteral(
            "SELECT SeE_SyI_Serialnumber, SeE_Recipients FROM Sensors_Events "
            "WHERE SeE_SyI_Serialnumber=?") +
        (pending ? u" AND "_s + kPointPending : QStringLiteral(" AND SeE_Recipients=0"));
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

QString MessagesButtonColumns::Columns() {
  // The smallest key above 0 and the largest below it: each the first entry of an index range.
  return QStringLiteral(
      ", (SELECT MIN(PmE_Recipients) FROM Powermonitoring_Events WHERE PmE_Recipients>0) "
      "AS PowerPendingAbove"
      ", (SELECT MAX(PmE_Recipients) FROM Powermonitoring_Events WHERE PmE_Recipients<0) "
      "AS PowerPendingBelow"
      ", (SELECT MIN(SeE_Recipients) FROM Sensors_Events WHERE SeE_Recipients>0) "
      "AS PointPendingAbove"
      ", (SELECT MAX(SeE_Recipients) FROM Sensors_Events WHERE SeE_Recipients<0) "
      "AS PointPendingBelow"
      ", (SELECT MIN(SyF_SyI_Serialnumber) FROM Systems_Faults) AS AnyFaultSerial");
}

MessagesButtonColumns::MessagesButtonColumns(const Query& q)
    : pending_{q.Column(u"PowerPendingAbove"), q.Column(u"PowerPendingBelow"),
               q.Column(u"PointPendingAbove"), q.Column(u"PointPendingBelow")},
      anyFault_(q.Column(u"AnyFaultSerial")) {}

Rgb MessagesButtonColumns::Background(const Query& q) const {
  // An aggregate over no row is NULL.
  const bool pending = std::any_of(pending_.begin(), pending_.end(),
                                   [&q](int column) { return !q.Value(column).isNull(); });
  return pending || !q.Value(anyFault_).isNull() ? Colours::kLightRed : Colours::kLightGrey;
}
