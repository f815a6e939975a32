/*
 * Fills a server database for the records tests through INSERT statements with bound values, and
 * turns expected number texts into the form of the current locale. The helpers do not depend on
 * each other and check nothing: a record may name a point or a system that was not added, and
 * tests use this for rows that a query has to leave out.
 */
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

#include "data/Database.h"

// Rows of a server database as the records window reads them. A QVariant() stands for NULL.
namespace recordsfixture {

// Adds a system in use and online, together with its current condition row, with both condition
// flags at 0.
inline void AddSystem(const Database& db, const QString& serial, const QString& name,
                      int location) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used, SyI_Online, SyI_Softver, SyI_Model) "
                            "VALUES (?, ?, ?, 1, 1, '1.22', 'SENTARIX-1C')"),
             {serial, location, name});
  db.Execute(
      QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, "
                     "SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc) VALUES (?, 0, 0, NULL)"),
      {serial});
}

// Tests name the members they set, so the order of declaration has to stay. The name and limits
// are QVariant so that NULL can be stored.
struct Point {
  int number;
  int type = 0;
  QVariant name = QStringLiteral("ΨΥΓΕΙΟ");
  QVariant minLimit = 2.0;
  QVariant maxLimit = 8.0;
  int minUsed = 1;
  int maxUsed = 1;
  int pageBytes = 100;  // the records counters: a point with both at 0 has no records
  int lastPage = 0;
};

inline void AddPoint(const Database& db, const QString& serial, const Point& p) {
  db.Execute(
      QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                     "SeI_Sensortype, SeI_Sensorname, SeI_Used, SeI_Minlimit, SeI_Maxlimit, "
                     "SeI_Minlimitused, SeI_Maxlimitused, SeI_RecordsTable_Pagebyteswrit, "
                     "SeI_RecordsTable_Lastpagesn) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
      {serial, p.number, p.type, p.name, p.minLimit, p.maxLimit, p.minUsed, p.maxUsed, p.pageBytes,
       p.lastPage});
}

// The record's type is stored on its own and need not match the type of its point.
inline void AddRecord(const Database& db, const QString& serial, int point, int sequence,
                      const Moment& at, const QVariant& value, int type = 0) {
  db.Execute(QStringLiteral("INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, "
                            "Rec_SensRecSN, Rec_Datetime, Rec_Value, Rec_Sensortype) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {serial, point, sequence, at, value, type});
}

// A number text written with '.', as the workstation writes it.
inline QString Local(QString text) {
  // "8.0 °C" becomes "8,0 °C" where the locale has a decimal comma.
  return text.replace(u'.', QLocale().decimalPoint());
}

}  // namespace recordsfixture
