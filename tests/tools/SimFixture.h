#pragma once

#include <QString>

#include "data/Database.h"
#include "server-sim/BypassBook.h"
#include "server-sim/LiveTicker.h"
#include "server-sim/RequestDesk.h"
#include "server-sim/ServerConfig.h"
#include "support/TestDatabases.h"

// A few systems for the server stand-in's tests, written straight into an empty schema:
//   SX-A   connected, model 2E (automatic mode), its logs copied; mode 0, relay 1
//   SX-'B  connected, model 1A 1.14 (mode with a delay), never logged; mode 1, relay 0
//   SX-C   offline
//   SX-D   being programmed
// Each has point 1 in use (type 0, limits 0 to 10 in force, reading 5.0) and point 2 not in use,
// and power inputs 1 and 2 in use. SX-A point 1 has two records, ten minutes apart, the last at
// `lastRecord`, and one event.
inline void AddSimSystem(const Database& db, const QString& serial, int online,
                         const QString& model, const QString& softver, bool logs, int mode,
                         int relay, const Moment& lastRecord) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used, SyI_Online, SyI_Softver, SyI_Model, "
                            "SyI_EventsTable_Pagebyteswritt, SyI_EventsTable_Lastpagesn) "
                            "VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?)"),
             {serial, serial, online, softver, model, logs ? 16 : 0, logs ? 1 : 0});
  db.Execute(
      QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, "
                     "SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc) VALUES (?, ?, ?, ?)"),
      {serial, mode, relay, lastRecord});
  for (int point : {1, 2}) {
    db.Execute(
        QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                       "SeI_Sensortype, SeI_Sensorname, SeI_Used, SeI_Minlimit, SeI_Maxlimit, "
                       "SeI_Minlimitused, SeI_Maxlimitused, SeI_RecordsTable_Pagebyteswrit, "
                       "SeI_RecordsTable_Lastpagesn) VALUES (?, ?, 0, NULL, ?, 0, 10, 1, 1, ?, ?)"),
        {serial, point, point == 1 ? 1 : 0, logs && point == 1 ? 16 : 0,
         logs && point == 1 ? 1 : 0});
    db.Execute(
        QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, "
                       "SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, SeCC_Alarmcondition, "
                       "SeCC_Notpowered) VALUES (?, ?, 5.0, 0, 0, 0)"),
        {serial, point});
  }
  for (int power : {1, 2}) {
    db.Execute(
        QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, PmI_Powernumber, "
                       "PmI_Powername, PmI_Used) VALUES (?, ?, NULL, 1)"),
        {serial, power});
    db.Execute(QStringLiteral(
                   "INSERT INTO Powermonitoring_Current_Condit (PmCC_SyI_Serialnumber, "
                   "PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition) VALUES (?, ?, 0, 0)"),
               {serial, power});
  }
  if (!logs) return;
  for (int sequence : {1, 2})
    db.Execute(
        QStringLiteral(
            "INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, "
            "Rec_SensRecSN, Rec_Datetime, Rec_Value, Rec_Sensortype) VALUES (?, 1, ?, ?, 5.0, 0)"),
        {serial, sequence, lastRecord.addSecs(-600LL * (2 - sequence))});
  db.Execute(QStringLiteral("INSERT INTO Events_1 (Event_SyI_Serialnumber, Event_SystemEventSN, "
                            "Event_Datetime, Event_EventSource, Event_Condition, Event_Value, "
                            "Event_SeI_Sensortype, Event_Info1, Event_Ack) VALUES (?, 1, ?, 21, 0, "
                            "NULL, 0, NULL, 1)"),
             {serial, lastRecord});
}

inline void AddSimNetwork(const Database& db, const Moment& lastRecord) {
  AddSimSystem(db, QStringLiteral("SX-A"), 1, QStringLiteral("SENTARIX-2E"), QStringLiteral("2.05"),
               true, 0, 1, lastRecord);
  AddSimSystem(db, QStringLiteral("SX-'B"), 1, QStringLiteral("SENTARIX-1A"),
               QStringLiteral("1.14"), false, 1, 0, lastRecord);
  AddSimSystem(db, QStringLiteral("SX-C"), 0, QStringLiteral("SENTARIX-2E"), QStringLiteral("2.05"),
               true, 0, 0, lastRecord);
  AddSimSystem(db, QStringLiteral("SX-D"), 2, QStringLiteral("SENTARIX-2E"), QStringLiteral("2.05"),
               true, 0, 0, lastRecord);
}

// The network above in a scratch database of the engine under test, and the stand-in beside it:
// its configuration, its bypasses, its live ticker and its request desk. Both read the
// configuration as it stands at each step, so a test may change it after the set-up.
struct SimNetwork {
  explicit SimNetwork(const Moment& lastRecord, const ServerConfig& startConfig = {},
                      Dialect engine = CurrentEngine())
      : scratch(engine), db(scratch.Db()), config(startConfig) {
    AddSimNetwork(db, lastRecord);
  }
  SimNetwork(const SimNetwork&) = delete;
  SimNetwork& operator=(const SimNetwork&) = delete;

  ScratchDatabase scratch;
  const Database& db;
  ServerConfig config;
  BypassBook bypasses;
  LiveTicker ticker{config, bypasses, 1};
  RequestDesk desk{config, bypasses};
};
