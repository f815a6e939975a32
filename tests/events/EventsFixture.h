/*
 * Inserts systems, points, power inputs and events into a database and reads the events back for
 * comparison. Rows belong together by the system's serial number, which each insert takes as its
 * first value. A test fills the tables, runs the code it checks, then compares a snapshot of the
 * event rows or looks at a single Event_Ack.
 */
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "data/Database.h"

// Rows of a server database as the event log reads them. A QVariant() stands for NULL.
namespace events_fixture {

inline void AddSystem(const Database& db, const QString& serial, const QVariant& name, int location,
                      int pageBytes = 100, int lastPage = 1, int used = 1) {
  // The values bind to the question marks by position. Online, version and model are literals, so
  // "used", the last parameter of the function, comes fourth in the list.
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used, SyI_Online, SyI_Softver, SyI_Model, "
                            "SyI_EventsTable_Pagebyteswritt, SyI_EventsTable_Lastpagesn) "
                            "VALUES (?, ?, ?, ?, 1, '1.22', 'SENTARIX-1C', ?, ?)"),
             {serial, location, name, used, pageBytes, lastPage});
}

inline void AddPoint(const Database& db, const QString& serial, int number, const QVariant& name) {
  db.Execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                            "SeI_Sensortype, SeI_Sensorname, SeI_Used) VALUES (?, ?, 0, ?, 1)"),
             {serial, number, name});
}

inline void AddPower(const Database& db, const QString& serial, int number, const QVariant& name) {
  db.Execute(QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, "
                            "PmI_Powernumber, PmI_Powername, PmI_Used) VALUES (?, ?, ?, 1)"),
             {serial, number, name});
}

// The defaults describe an ordinary event of source 1 with condition 1, value 5.0 and NULL detail
// text, so a test spells out only what it is about.
struct Event {
  Event(qint32 sequence_, const Moment& at_, int source_ = 1, int condition_ = 1,
        const QVariant& value_ = 5.0, int type_ = 0, const QVariant& info_ = QVariant(),
        int ack_ = 0)
      : sequence(sequence_),
        at(at_),
        source(source_),
        condition(condition_),
        value(value_),
        type(type_),
        info(info_),
        ack(ack_) {}
  qint32 sequence;
  Moment at;
  int source;
  int condition;
  QVariant value;
  int type;
  QVariant info;
  int ack;
};

inline void AddEvent(const Database& db, const QString& serial, const Event& e) {
  db.Execute(QStringLiteral("INSERT INTO Events_1 (Event_SyI_Serialnumber, Event_SystemEventSN, "
                            "Event_Datetime, Event_EventSource, Event_Condition, Event_Value, "
                            "Event_SeI_Sensortype, Event_Info1, Event_Ack) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {serial, e.sequence, e.at, e.source, e.condition, e.value, e.type, e.info, e.ack});
}

// Every column of every row of Events_1, in a fixed order, as text: to see that nothing but the
// read marks changed.
inline std::vector<QStringList> AllEventRows(const Database& db) {
  // The loop below reads columns 0 to 8 by position, so a column added here needs its bound raised
  // too.
  Rows rows = db.SelectRows(QStringLiteral(
      "SELECT Event_SyI_Serialnumber, Event_SystemEventSN, Event_Datetime, Event_EventSource, "
      "Event_Condition, Event_Value, Event_SeI_Sensortype, Event_Info1, Event_Ack FROM Events_1"));
  // The query has no ORDER BY. Sorting by serial and sequence makes two snapshots comparable row
  // by row.
  rows.SortBy(
      {{QStringLiteral("Event_SyI_Serialnumber")}, {QStringLiteral("Event_SystemEventSN")}});
  std::vector<QStringList> out;
  for (int r = 0; r < rows.Count(); ++r) {
    QStringList row;
    // NULL gets a marker of its own, since toString() would make it look the same as an empty
    // text.
    for (int c = 0; c < 9; ++c)
      row << (rows.At(r, c).isNull() ? QStringLiteral("<NULL>") : rows.At(r, c).toString());
    out.push_back(row);
  }
  return out;
}

// Returns -1 when the row exists but Event_Ack is NULL, and -2 when there is no such row, so a
// failed comparison tells the two apart.
inline int AckOf(const Database& db, const QString& serial, qint32 sequence) {
  Query q = db.Select(QStringLiteral("SELECT Event_Ack FROM Events_1 WHERE "
                                     "Event_SyI_Serialnumber=? AND Event_SystemEventSN=?"),
                      {serial, sequence});
  const int c = q.Column(u"Event_Ack");
  return q.Next() ? q.Int(c).value_or(-1) : -2;
}

}  // namespace events_fixture
