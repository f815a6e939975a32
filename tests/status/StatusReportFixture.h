/*
 * Fills a database with one of several named systems for the status report to print. CaseNames
 * gives the names a test can loop over, and BuildCase turns one name into rows, using the small
 * helpers above it and those of the fixture namespace. The rows are only added and nothing is
 * cleared first, so each case needs a database that does not yet hold the serial SX-1. One case
 * deliberately stores a different serial, which leaves SX-1 unknown.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/Database.h"
#include "data/Moment.h"
#include "status/StatusFixture.h"

// The systems the status report tests print, one per case, each under the serial kSerial.
namespace report_fixture {

inline const QString kSerial = QStringLiteral("SX-1");
// The workstation's clock as the tests give it, and the controller's clock.
inline const Moment kNow = MakeMoment(2025, 1, 2, 9, 5);
// Differs from kNow in year, month, day, hour and minute, so a report that printed the wrong one
// of the two clocks would show it.
inline const Moment kRtc = MakeMoment(2024, 3, 5, 15, 7);

// Unlike fixture::AddSystem this takes the location, and a name that may be NULL, but the serial
// is fixed to kSerial.
inline void AddSystemRow(const Database& db, const QVariant& name, int location, int online,
                         const QString& softver) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used, SyI_Online, SyI_Softver) "
                            "VALUES (?, ?, ?, 1, ?, ?)"),
             {kSerial, location, name, online, softver});
}

// The cases store codes from 0 to 9 under type 0 and running numbers under type 1, so info has a
// meaning only together with type.
inline void AddFaultRow(const Database& db, int type, int info) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Faults (SyF_SyI_Serialnumber, SyF_Faulttype, "
                            "SyF_Faultinfo) VALUES (?, ?, ?)"),
             {kSerial, type, info});
}

// Writes both the description and the state of a point. A point with used = 0 gets its state row
// too, so the report cannot leave it out merely for want of a reading.
inline void AddNamedPoint(const Database& db, int number, int type, const QVariant& name,
                          const fixture::PointState& state, int used = 1) {
  fixture::AddPoint(db, kSerial, {.number = number, .type = type, .name = name, .used = used});
  fixture::AddPointState(db, kSerial, number, state);
}

// A connected system with the usual clock, points and power inputs; the cases change it.
inline void AddOnlineSystem(const Database& db, const QString& softver = QStringLiteral("1.22"),
                            int alarm = 1, int relay = 1) {
  // Only the system and its state are written here; points, power inputs and faults come from
  // calls of their own.
  AddSystemRow(db, QStringLiteral("ΑΠΟΘΗΚΗ"), 4, 1, softver);
  fixture::AddState(db, kSerial, alarm, relay, MomentSqlText(kRtc));
}

inline void AddUsualPoints(const Database& db) {
  // Stored out of order: the report sorts them by number.
  AddNamedPoint(db, 3, 2, QVariant(), {.value = 0});
  AddNamedPoint(db, 1, 0, QStringLiteral("ΨΥΓΕΙΟ"), {.value = 23.46});
  AddNamedPoint(db, 2, 2, QStringLiteral("ΠΟΡΤΑ"), {.value = 1});
  AddNamedPoint(db, 4, 1, QStringLiteral("ΥΓΡΑΣΙΑ"), {.value = 85, .outOfBounds = 1});
  // The flags are set by hand: 4 lies within the default limits of 2 to 8, yet the point is marked
  // out of bounds and without power at once.
  AddNamedPoint(db, 5, 0, QStringLiteral("ΘΑΛΑΜΟΣ"),
                {.value = 4, .outOfBounds = 1, .notPowered = 1});
  // Not in use, though it has a name and a reading.
  AddNamedPoint(db, 6, 0, QStringLiteral("ΕΚΤΟΣ ΧΡΗΣΗΣ"), {.value = 1}, 0);
}

// The inputs go in as 3, 1, 2, again out of order. Input 3 has both its fault and its condition
// set, and input 2 has no name.
inline void AddUsualPower(const Database& db) {
  fixture::AddPower(db, kSerial, 3, QStringLiteral("ΓΕΝΝΗΤΡΙΑ"));
  fixture::AddPowerState(db, kSerial, 3, 1, 1);
  fixture::AddPower(db, kSerial, 1, QStringLiteral("ΚΕΝΤΡΙΚΗ"));
  fixture::AddPowerState(db, kSerial, 1, 0, 0);
  fixture::AddPower(db, kSerial, 2, QVariant());
  fixture::AddPowerState(db, kSerial, 2, 0, 0);
}

// The cases, by name: what each system holds.
inline QStringList CaseNames() {
  // A name added here needs a branch in BuildCase, which otherwise adds no rows for it.
  return {QStringLiteral("online-faults"),  QStringLiteral("codes-3-4"),
          QStringLiteral("no-faults"),      QStringLiteral("firmware-121"),
          QStringLiteral("firmware-122"),   QStringLiteral("offline"),
          QStringLiteral("programming"),    QStringLiteral("unnamed"),
          QStringLiteral("missing-clock"),  QStringLiteral("zero-clock"),
          QStringLiteral("unknown-serial"), QStringLiteral("no-state-row"),
          QStringLiteral("two-pages")};
}

// A name that matches no branch leaves the database as it was, without an error.
inline void BuildCase(const Database& db, const QString& name) {
  if (name == u"online-faults") {
    AddOnlineSystem(db);
    AddUsualPoints(db);
    AddUsualPower(db);
    AddFaultRow(db, 0, 3);
    // The same number 3 as in the row before, but under type 1, so the two rows can be told apart
    // by their type alone.
    AddFaultRow(db, 1, 3);
    AddFaultRow(db, 0, 0);
    // A code the report does not know prints nothing.
    AddFaultRow(db, 0, 9);
  } else if (name == u"codes-3-4") {
    AddOnlineSystem(db, QStringLiteral("1.22"), 2, 0);
    AddNamedPoint(db, 1, 0, QStringLiteral("ΨΥΓΕΙΟ"), {.value = -3.04});
    AddFaultRow(db, 0, 4);
    AddFaultRow(db, 0, 3);
  } else if (name == u"no-faults") {
    // Alarm condition 3; with the 1, 2 and 0 of other cases, the values 0 to 3 are all printed
    // once or more.
    AddOnlineSystem(db, QStringLiteral("1.22"), 3, 0);
    AddNamedPoint(db, 1, 0, QStringLiteral("ΨΥΓΕΙΟ"), {.value = 4.5});
    fixture::AddPower(db, kSerial, 1, QStringLiteral("ΚΕΝΤΡΙΚΗ"));
    fixture::AddPowerState(db, kSerial, 1);
  } else if (name == u"firmware-121" || name == u"firmware-122") {
    // The two firmware cases store the same rows but for the version, so a difference between
    // their reports comes from the version. Input 1 has only the fault set and input 2 only the
    // condition.
    AddOnlineSystem(db, name == u"firmware-121" ? QStringLiteral("1.21") : QStringLiteral("1.22"),
                    0, 0);
    fixture::AddPower(db, kSerial, 1, QStringLiteral("ΚΕΝΤΡΙΚΗ"));
    fixture::AddPowerState(db, kSerial, 1, 1, 0);
    fixture::AddPower(db, kSerial, 2, QStringLiteral("ΦΩΤΟΒΟΛΤΑΙΚΑ"));
    fixture::AddPowerState(db, kSerial, 2, 0, 1);
  } else if (name == u"offline" || name == u"programming") {
    // Online is 0 for the offline case and 2 for programming. Points, clock and a fault are stored
    // all the same, so the report has data at hand for a system that is not connected.
    AddSystemRow(db, QStringLiteral("ΑΠΟΘΗΚΗ"), 4, name == u"offline" ? 0 : 2,
                 QStringLiteral("1.22"));
    fixture::AddState(db, kSerial, 1, 1, MomentSqlText(kRtc));
    AddUsualPoints(db);
    AddFaultRow(db, 0, 0);
  } else if (name == u"unnamed") {
    AddSystemRow(db, QVariant(), 3, 1, QStringLiteral("1.22"));
    fixture::AddState(db, kSerial, 0, 0, MomentSqlText(kRtc));
  } else if (name == u"missing-clock") {
    AddSystemRow(db, QStringLiteral("ΑΠΟΘΗΚΗ"), 4, 1, QStringLiteral("1.22"));
    // The state row exists and only its clock is NULL, unlike no-state-row below, where the whole
    // row is absent.
    fixture::AddState(db, kSerial, 0, 0, QVariant());
  } else if (name == u"zero-clock") {
    // The zero date-time is how an unset controller clock is stored.
    AddSystemRow(db, QStringLiteral("ΑΠΟΘΗΚΗ"), 4, 1, QStringLiteral("1.22"));
    // 30 December 1899 is day zero of OLE Automation dates.
    fixture::AddState(db, kSerial, 0, 0, MomentSqlText(MakeMoment(1899, 12, 30)));
  } else if (name == u"unknown-serial") {
    // Another system only.
    db.Execute(
        QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Used, SyI_Online) "
                       "VALUES ('SX-2', 1, 1)"));
  } else if (name == u"no-state-row") {
    // There is no AddState call here, so the system and its point exist without a current
    // condition for the system.
    AddSystemRow(db, QStringLiteral("ΑΠΟΘΗΚΗ"), 4, 1, QStringLiteral("1.22"));
    AddNamedPoint(db, 1, 0, QStringLiteral("ΨΥΓΕΙΟ"), {.value = 4.5});
  } else if (name == u"two-pages") {
    AddOnlineSystem(db);
    // The readings run from 2.1 for n = 1 to 4.0 for n = 20, all within the default limits.
    for (int n = 1; n <= 20; ++n)
      AddNamedPoint(db, n, 0, QStringLiteral("ΘΕΡΜΟΚΡΑΣΙΑ ΨΥΚΤΙΚΟΥ ΘΑΛΑΜΟΥ %1").arg(n),
                    {.value = 2.0 + n / 10.0});
    for (int n = 1; n <= 4; ++n) {
      fixture::AddPower(db, kSerial, n, QStringLiteral("ΓΡΑΜΜΗ %1").arg(n));
      fixture::AddPowerState(db, kSerial, n);
    }
    // These 60 rows and the 9 codes of the next loop make 69 faults, on top of 20 points and 4
    // power inputs.
    for (int n = 1; n <= 60; ++n) AddFaultRow(db, 1, n);
    // Stops at 8, since online-faults uses 9 as the code unknown to the report.
    for (int code = 0; code <= 8; ++code) AddFaultRow(db, 0, code);
  }
}

}  // namespace report_fixture
