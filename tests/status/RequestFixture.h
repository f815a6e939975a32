#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "data/Database.h"
#include "server-sim/BypassBook.h"
#include "server-sim/RequestDesk.h"
#include "server-sim/ServerConfig.h"
#include "status/TerminalRequest.h"

// Rows of a server database as the commands read them, the server stand-in's request desk on a
// connection of its own, and a clock that a test moves.
namespace fixture {

inline void AddSystem(const Database& db, const QString& serial, int online = 1,
                      const QString& model = QStringLiteral("SENTARIX-1C"),
                      const QString& softver = QStringLiteral("1.22")) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used, SyI_Online, SyI_Softver, SyI_Model) "
                            "VALUES (?, 1, ?, 1, ?, ?, ?)"),
             {serial, QStringLiteral("ΑΠΟΘΗΚΗ"), online, softver, model});
  db.Execute(QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, "
                            "SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc) "
                            "VALUES (?, 0, 0, NULL)"),
             {serial});
}

inline void AddPoint(const Database& db, const QString& serial, int number,
                     const QVariant& name = QStringLiteral("ΨΥΓΕΙΟ"), int used = 1) {
  db.Execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                            "SeI_Sensortype, SeI_Sensorname, SeI_Used, SeI_Minlimit, "
                            "SeI_Maxlimit, SeI_Minlimitused, SeI_Maxlimitused) "
                            "VALUES (?, ?, 0, ?, ?, 2.0, 8.0, 1, 1)"),
             {serial, number, name, used});
  db.Execute(QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, "
                            "SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
                            "SeCC_Alarmcondition, SeCC_Notpowered) VALUES (?, ?, 4.5, 0, 0, 0)"),
             {serial, number});
}

// A row of Terminal_Requests as it stands.
struct RequestRowValues {
  QString serial;
  int type = 0;
  QString attributes;
  int completed = 0;
  int reply = 0;
  friend bool operator==(const RequestRowValues&, const RequestRowValues&) = default;
};

inline void AddRequestRow(const Database& db, const RequestRowValues& row) {
  db.Execute(QStringLiteral("INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, "
                            "TrmReq_Requesttype, TrmReq_Attributes, TrmReq_Requestcompleted, "
                            "TrmReq_Requestreply) VALUES (?, ?, ?, ?, ?)"),
             {row.serial, row.type, row.attributes, row.completed, row.reply});
}

// All rows, in a fixed order.
inline std::vector<RequestRowValues> RequestRows(const Database& db) {
  Rows rows = db.SelectRows(
      QStringLiteral("SELECT TrmReq_SyI_Serialnumber, TrmReq_Requesttype, TrmReq_Attributes, "
                     "TrmReq_Requestcompleted, TrmReq_Requestreply FROM Terminal_Requests"));
  rows.SortBy({{QStringLiteral("TrmReq_Requesttype")}, {QStringLiteral("TrmReq_Attributes")}});
  std::vector<RequestRowValues> out;
  for (int r = 0; r < rows.Count(); ++r)
    out.push_back({rows.Text(r, 0), rows.Int(r, 1).value_or(-1), rows.Text(r, 2),
                   rows.Int(r, 3).value_or(-1), rows.Int(r, 4).value_or(-1)});
  return out;
}

inline int Column(const Database& db, const QString& sql, const QString& serial) {
  Query q = db.Select(sql, {serial});
  return q.Next() ? q.Int(0).value_or(-1) : -1;
}

// The server stand-in's request desk, answering on a connection of its own.
struct StandIn {
  explicit StandIn(Database connection) : db(std::move(connection)) { config.replyDelayMs = 1000; }
  ~StandIn() { db.Close(); }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;
  int Poll(const Moment& now) { return desk.Poll(db, now); }

  ServerConfig config;
  BypassBook bypasses;
  RequestDesk desk{config, bypasses};
  Database db;
};

// A clock that moves only when the request pauses: each pause first runs `onPause` (the stand-in
// looks at the table, the test looks at the window), then moves the clock on by the pause.
struct SteppedClock {
  Moment now = MakeMoment(2024, 3, 31, 2, 59, 30);
  int pauses = 0;
  std::function<void()> onPause;
  // Whether the waiting is to be given up (the program ending); never when unset.
  std::function<bool()> giveUp;

  RequestClock Clock() {
    return {[this] { return now; },
            [this](int ms) {
              ++pauses;
              if (onPause) onPause();
              now = now.addMSecs(ms);
            },
            [this] { return giveUp && giveUp(); }};
  }
};

}  // namespace fixture
