/*
 * Adds the rows of events, records and alarm messages and keeps the numbers and counters that go
 * with them. An event or message is numbered here as the highest stored number plus one, while a
 * record brings its sequence from the caller. Events and records then move the progress counters
 * of their system or point; a message instead waits with recipients other than 0 until
 * MarkNotified sets them to 0. A last number or counter is read in one statement and used in a
 * later one, which is why the caller's transaction has to span both.
 */
#include "server-sim/LogWrites.h"

#include "common/ProgressCounters.h"

namespace {

// MAX over no rows still yields one row, holding NULL, and value_or turns that into 0: the first
// number is 1, and a stored 7 gives 8. The statement must name its result Last.
qint32 NextNumber(const Database& db, const QString& sql, const Values& values) {
  Query q = db.Select(sql, values);
  const int last = q.Column(u"Last");
  return q.Next() ? q.Int(last).value_or(0) + 1 : 1;
}

}  // namespace

void AppendEvent(const Database& db, const QString& serial, const Moment& at,
                 const EventForm& form) {
  const qint32 sequence =
      NextNumber(db,
                 QStringLiteral("SELECT MAX(Event_SystemEventSN) AS Last FROM Events_1 WHERE "
                                "Event_SyI_Serialnumber=?"),
                 {serial});
  db.Execute(EventInsertSql(), EventInsertValues(serial, sequence, at, form, ReadMark::New));
  const Rows counters =
      db.SelectRows(QStringLiteral("SELECT SyI_EventsTable_Pagebyteswritt FROM Systems_Info WHERE "
                                   "SyI_Serialnumber=?"),
                    {serial});
  // The event stays inserted even if the system has no row; only the counters are skipped.
  if (counters.IsEmpty()) return;
  const qint32 bytes =
      counters.Int(0, counters.Column(u"SyI_EventsTable_Pagebyteswritt")).value_or(0);
  // The byte counter is turned back into a number of items, one is added for the new event, and
  // both counters are worked out from that sum, so that bytes and last page stay in step.
  const ProgressCounters next = CountersFor(ItemsCopied(bytes, kEventBytes) + 1, kEventBytes);
  db.Execute(QStringLiteral("UPDATE Systems_Info SET SyI_EventsTable_Pagebyteswritt=?, "
                            "SyI_EventsTable_Lastpagesn=? WHERE SyI_Serialnumber=?"),
             {next.bytesWritten, next.lastPage, serial});
}

// The sequence is stored as given, without a look at the table, so the caller has to continue the
// point's numbering itself.
void AppendRecord(const Database& db, const QString& serial, qint16 point, qint32 sequence,
                  const Moment& at, double value, qint16 type) {
  db.Execute(QStringLiteral("INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, "
                            "Rec_SensRecSN, Rec_Datetime, Rec_Value, Rec_Sensortype) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {serial, point, sequence, at, value, type});
  const Rows counters =
      db.SelectRows(QStringLiteral("SELECT SeI_RecordsTable_Pagebyteswrit FROM Sensors_Info WHERE "
                                   "SeI_SyI_Serialnumber=? AND SeI_Sensornumber=?"),
                    {serial, point});
  if (counters.IsEmpty()) return;
  const qint32 bytes =
      counters.Int(0, counters.Column(u"SeI_RecordsTable_Pagebyteswrit")).value_or(0);
  const ProgressCounters next = CountersFor(ItemsCopied(bytes, kRecordBytes) + 1, kRecordBytes);
  db.Execute(QStringLiteral("UPDATE Sensors_Info SET SeI_RecordsTable_Pagebyteswrit=?, "
                            "SeI_RecordsTable_Lastpagesn=? WHERE SeI_SyI_Serialnumber=? AND "
                            "SeI_Sensornumber=?"),
             {next.bytesWritten, next.lastPage, serial, point});
}

// Numbers run per system, not per point: MAX is filtered by serial alone, so after message 4 of
// one point the next message of another point is 5.
qint32 RaisePointMessage(const Database& db, const QString& serial, qint16 point, bool outOfLimits,
                         double value, const Moment& at) {
  const qint32 number =
      NextNumber(db,
                 QStringLiteral("SELECT MAX(SeE_Eventnumber) AS Last FROM Sensors_Events WHERE "
                                "SeE_SyI_Serialnumber=?"),
                 {serial});
  db.Execute(QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, SeE_Sensornumber, "
                            "SeE_Eventnumber, SeE_Eventtype, SeE_Recordedvalue, "
                            "SeE_Recordeddatetime, SeE_BeforeCounter, SeE_Recipients) "
                            "VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
             {serial, point, number, outOfLimits ? 1 : 0, value, at, kNewMessageRecipients});
  return number;
}

// Power messages are numbered in their own table, so a power message and a point message of one
// system can carry the same number.
qint32 RaisePowerMessage(const Database& db, const QString& serial, qint32 powerWord,
                         const Moment& at) {
  const qint32 number = NextNumber(
      db,
      QStringLiteral("SELECT MAX(PmE_Eventnumber) AS Last FROM Powermonitoring_Events WHERE "
                     "PmE_SyI_Serialnumber=?"),
      {serial});
  db.Execute(QStringLiteral("INSERT INTO Powermonitoring_Events (PmE_SyI_Serialnumber, "
                            "PmE_Eventnumber, PmE_Eventpowercondition, PmE_Recordeddatetime, "
                            "PmE_BeforeCounter, PmE_Recipients) VALUES (?, ?, ?, ?, 0, ?)"),
             {serial, number, powerWord, at, kNewMessageRecipients});
  return number;
}

// The power flag is needed to pick the table, as the number alone does not tell. Because the
// update asks for recipients other than 0, a second call for the same message changes no row and
// returns false.
bool MarkNotified(const Database& db, bool power, const QString& serial, qint32 number) {
  const QString sql =
      power ? QStringLiteral(
                  "UPDATE Powermonitoring_Events SET PmE_Recipients=0 WHERE "
                  "PmE_SyI_Serialnumber=? AND PmE_Eventnumber=? AND PmE_Recipients<>0")
            : QStringLiteral(
                  "UPDATE Sensors_Events SET SeE_Recipients=0 WHERE "
                  "SeE_SyI_Serialnumber=? AND SeE_Eventnumber=? AND SeE_Recipients<>0");
  return db.Execute(sql, {serial, number}) > 0;
}
