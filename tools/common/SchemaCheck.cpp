/*
 * Holds the list of tables and columns the tools rely on and compares a database with it in two
 * ways. SchemaProblems runs queries that match no rows and turns the errors they raise into lines
 * of text, while ExistingServerTables looks the names up in the database's own catalogue. Both
 * walk ServerTables, so a table added there is covered by both.
 */
#include "common/SchemaCheck.h"

namespace {

// Splits at single blanks, so a literal that runs over several lines needs a blank at each break:
// without it the last name of one line and the first of the next would merge into one unknown
// column.
QStringList Columns(const char* text) {
  return QString::fromLatin1(text).split(u' ');
}

}  // namespace

const std::vector<TableColumns>& ServerTables() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<TableColumns> tables = {
      {QStringLiteral("Systems_Info"),
       Columns("SyI_Serialnumber SyI_Locationnumber SyI_Systemname SyI_Used SyI_Online SyI_Softver "
               "SyI_Model SyI_EventsTable_Pagebyteswritt SyI_EventsTable_Lastpagesn")},
      {QStringLiteral("Systems_Current_Condition"),
       Columns("SyCC_SyI_Serialnumber SyCC_Alarmcondition SyCC_RelayBcondition SyCC_Rtc")},
      {QStringLiteral("Sensors_Info"),
       Columns("SeI_SyI_Serialnumber SeI_Sensornumber SeI_Sensortype SeI_Sensorname SeI_Used "
               "SeI_Minlimit SeI_Maxlimit SeI_Minlimitused SeI_Maxlimitused "
               "SeI_RecordsTable_Pagebyteswrit SeI_RecordsTable_Lastpagesn")},
      {QStringLiteral("Sensors_Current_Condition"),
       Columns("SeCC_SyI_Serialnumber SeCC_Sensornumber SeCC_Currvalue SeCC_Outofbounds "
               "SeCC_Alarmcondition SeCC_Notpowered")},
      {QStringLiteral("Powermonitoring_Info"),
       Columns("PmI_SyI_Serialnumber PmI_Powernumber PmI_Powername PmI_Used")},
      {QStringLiteral("Powermonitoring_Current_Condit"),
       Columns("PmCC_SyI_Serialnumber PmCC_Powernumber PmCC_Powerfault PmCC_Powercondition")},
      {QStringLiteral("Systems_Faults"),
       Columns("SyF_SyI_Serialnumber SyF_Faulttype SyF_Faultinfo")},
      {QStringLiteral("Sensors_Events"),
       Columns("SeE_SyI_Serialnumber SeE_Sensornumber SeE_Eventnumber SeE_Eventtype "
               "SeE_Recordedvalue SeE_Recordeddatetime SeE_BeforeCounter SeE_Recipients")},
      {QStringLiteral("Powermonitoring_Events"),
       Columns("PmE_SyI_Serialnumber PmE_Eventnumber PmE_Eventpowercondition "
               "PmE_Recordeddatetime PmE_BeforeCounter PmE_Recipients")},
      {QStringLiteral("Records"),
       Columns("Rec_SyI_Serialnumber Rec_SeI_Sensornumber Rec_SensRecSN Rec_Datetime Rec_Value "
               "Rec_Sensortype")},
      {QStringLiteral("Events_1"),
       Columns("Event_SyI_Serialnumber Event_SystemEventSN Event_Datetime Event_EventSource "
               "Event_Condition Event_Value Event_SeI_Sensortype Event_Info1 Event_Ack")},
      {QStringLiteral("Terminal_Requests"),
       Columns("TrmReq_SyI_Serialnumber TrmReq_Requesttype TrmReq_Attributes "
               "TrmReq_Requestcompleted TrmReq_Requestreply")},
  };
  return tables;
}

QStringList SchemaProblems(const Database& db) {
  QStringList problems;
  for (const TableColumns& t : ServerTables()) {
    // Each probe alone, so that a failure names its table; on PostgreSQL a failed statement
    // outside a transaction leaves the connection usable.
    try {
      // The condition 1=0 matches no row, so the result says nothing and is dropped; only a
      // DbError counts.
      db.Exists(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(t.table));
    } catch (const DbError& e) {
      problems << QStringLiteral("table %1 is missing (%2)").arg(t.table, e.Description());
      // A missing table gets this one line; probing its columns would fail for the same reason and
      // report it twice.
      continue;
    }
    try {
      // The columns are asked for in one statement, so a table lacking several of them still adds
      // one line.
      db.Exists(QStringLiteral("SELECT %1 FROM %2 WHERE 1=0").arg(t.columns.join(u", "), t.table));
    } catch (const DbError& e) {
      problems << QStringLiteral("table %1 lacks a column (%2)").arg(t.table, e.Description());
    }
  }
  return problems;
}

QStringList ExistingServerTables(const Database& db) {
  QStringList found;
  for (const TableColumns& t : ServerTables()) {
    // PostgreSQL folds unquoted names to lower case, so the lowered name is compared directly;
    // SQLite keeps the case used at creation, so both sides are lowered.
    const bool exists =
        db.GetDialect() == Dialect::Postgres
            ? db.Exists(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                       "table_schema = current_schema() AND table_name = ?"),
                        {t.table.toLower()})
            : db.Exists(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                       "lower(name) = ?"),
                        {t.table.toLower()});
    if (exists) found << t.table;
  }
  return found;
}
