/*
 * Inline helpers that insert one row per call into a server database, so that a test can build up
 * a system piece by piece. The rows belong together through the serial, and those of points and
 * power inputs through the number as well. The description of a point or power input and its
 * present state are separate rows, so a test can leave either of them out. The values travel as
 * bound parameters, and a QVariant argument lets a test store NULL where a plain int or string
 * could not.
 */
#pragma once

#include <QString>
#include <QVariant>

#include "data/Database.h"

// Rows of a server database as the status refresh reads them. A QVariant() stands for NULL.
namespace fixture {

// The location number is fixed at 4 and the system is marked as used. Passing QVariant() for
// softver stores a system whose firmware version is NULL.
inline void AddSystem(const Database& db, const QString& serial, int online,
                      const QVariant& softver = QStringLiteral("1.22")) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used, SyI_Online, SyI_Softver) "
                            "VALUES (?, 4, ?, 1, ?, ?)"),
             {serial, QStringLiteral("ΑΠΟΘΗΚΗ"), online, softver});
}

// Without an rtc the clock column is NULL, so a test that needs a controller clock has to pass
// one.
inline void AddState(const Database& db, const QString& serial, int alarm = 0, int relay = 0,
                     const QVariant& rtc = QVariant()) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, "
                            "SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc) "
                            "VALUES (?, ?, ?, ?)"),
             {serial, alarm, relay, rtc});
}

// The defaults describe a point in use with both limits, 2 and 8, switched on. Designated
// initialisers must follow the order of declaration, as in {.number = 7, .type = 2, .used = 0}.
struct Point {
  int number;
  int type = 0;
  QVariant name = QStringLiteral("ΨΥΓΕΙΟ");
  QVariant minLimit = 2.0;
  QVariant maxLimit = 8.0;
  int minUsed = 1;
  int maxUsed = 1;
  int used = 1;
};

// The bound list follows the columns of the statement and not the fields of Point: used comes
// before the limits. Keep both in step when adding a column.
inline void AddPoint(const Database& db, const QString& serial, const Point& p) {
  db.Execute(
      QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                     "SeI_Sensortype, SeI_Sensorname, SeI_Used, SeI_Minlimit, SeI_Maxlimit, "
                     "SeI_Minlimitused, SeI_Maxlimitused) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {serial, p.number, p.type, p.name, p.used, p.minLimit, p.maxLimit, p.minUsed, p.maxUsed});
}

// The flags are stored as given and not worked out from value, so a reading and its flags may
// contradict each other.
struct PointState {
  QVariant value = 4.5;
  int outOfBounds = 0;
  int alarm = 0;
  int notPowered = 0;
};

inline void AddPointState(const Database& db, const QString& serial, int number,
                          const PointState& s = {}) {
  db.Execute(QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, "
                            "SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
                            "SeCC_Alarmcondition, SeCC_Notpowered) VALUES (?, ?, ?, ?, ?, ?)"),
             {serial, number, s.value, s.outOfBounds, s.alarm, s.notPowered});
}

// Without a name the input is stored with a NULL name, as an unnamed one.
inline void AddPower(const Database& db, const QString& serial, int number,
                     const QVariant& name = QVariant(), int used = 1) {
  db.Execute(QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, "
                            "PmI_Powernumber, PmI_Powername, PmI_Used) VALUES (?, ?, ?, ?)"),
             {serial, number, name, used});
}

// Fault and condition are independent columns, so a test can set one without the other.
inline void AddPowerState(const Database& db, const QString& serial, int number, int fault = 0,
                          int condition = 0) {
  db.Execute(QStringLiteral("INSERT INTO Powermonitoring_Current_Condit (PmCC_SyI_Serialnumber, "
                            "PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition) "
                            "VALUES (?, ?, ?, ?)"),
             {serial, number, fault, condition});
}

inline void AddFault(const Database& db, const QString& serial) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Faults (SyF_SyI_Serialnumber, SyF_Faulttype, "
                            "SyF_Faultinfo) VALUES (?, 1, 0)"),
             {serial});
}

// Point, event number and event type are fixed at 1, so a second call for the same serial repeats
// these numbers and differs at most in recipients.
inline void AddPointEvent(const Database& db, const QString& serial, int recipients) {
  db.Execute(
      QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, SeE_Sensornumber, "
                     "SeE_Eventnumber, SeE_Eventtype, SeE_Recipients) VALUES (?, 1, 1, 1, ?)"),
      {serial, recipients});
}

inline void AddPowerEvent(const Database& db, const QString& serial, int recipients) {
  db.Execute(QStringLiteral("INSERT INTO Powermonitoring_Events (PmE_SyI_Serialnumber, "
                            "PmE_Eventnumber, PmE_Eventpowercondition, PmE_Recipients) "
                            "VALUES (?, 1, 1, ?)"),
             {serial, recipients});
}

}  // namespace fixture
