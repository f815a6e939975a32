/*
 * Builds a fixed set of monitored systems in memory and answers questions about them. Small
 * helpers each return a point by value with a few fields set, so calls can be nested, and Build
 * fills the systems with their results. DemoNetwork keeps one built list for the life of the
 * program, and NetworkOfSize copies from it to reach a wanted size. LimitsOf and FurtherInputs
 * reduce a point or a system to what the code that writes records and rows needs. Nothing here
 * opens a database or draws random numbers.
 */
#include "demo-db/DemoNetwork.h"

#include <algorithm>

namespace {

std::optional<QString> Name(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// An absent name and an empty one are separate cases: NameValue in SystemRows.cpp binds the first
// as NULL and the second as a text value.
const std::optional<QString> kNull;
const std::optional<QString> kEmpty = QString(u""_qs);

// Limit values are kept but none is in force.
DemoPoint Unlimited(qint16 number, qint16 type, std::optional<QString> name, double min,
                    double max) {
  // Both flags stay false, so LimitsOf reports no limit, although the two numbers still reach the
  // point's row.
  DemoPoint p;
  p.number = number;
  p.type = type;
  p.name = std::move(name);
  p.minLimit = min;
  p.maxLimit = max;
  return p;
}

// A point with both limits in force.
DemoPoint Between(qint16 number, qint16 type, std::optional<QString> name, double min, double max) {
  DemoPoint p = Unlimited(number, type, std::move(name), min, max);
  p.minUsed = p.maxUsed = true;
  return p;
}

// The 0 passed as the minimum is only stored: minUsed stays false, so a reading below 0 does not
// break a limit.
DemoPoint Above(qint16 number, qint16 type, std::optional<QString> name, double max) {
  DemoPoint p = Unlimited(number, type, std::move(name), 0, max);
  p.maxUsed = true;
  return p;
}

// The mirror of Above: the maximum is stored as 0 but is not in force, so with a minimum of 980 a
// reading of 1000 is within limits.
DemoPoint Below(qint16 number, qint16 type, std::optional<QString> name, double min) {
  DemoPoint p = Unlimited(number, type, std::move(name), min, 0);
  p.minUsed = true;
  return p;
}

// A digital input that alarms when closed.
DemoPoint Contact(qint16 number, std::optional<QString> name) {
  // An open contact reads 0 and a closed one 1, so a maximum of 0.5 separates the two.
  return Above(number, 2, std::move(name), 0.5);
}

DemoPoint With(DemoPoint p, PointState state) {
  p.state = state;
  return p;
}

// An interval of 0 makes PlanRecords return an empty plan, so an unused point still gets its info
// and condition rows but no records.
DemoPoint Unused(DemoPoint p) {
  p.used = false;
  p.recordMinutes = 0;
  return p;
}

DemoPoint Unrecorded(DemoPoint p) {
  p.recordMinutes = 0;
  return p;
}

// PlanRecords takes the smaller of these 90 days and the days asked for, so a request for 30 days
// still gives 30.
DemoPoint Lately(DemoPoint p) {
  p.recordDays = 90;
  return p;
}

DemoPower Power(qint16 number, std::optional<QString> name, bool interrupted = false) {
  DemoPower p;
  p.number = number;
  p.name = std::move(name);
  p.interrupted = interrupted;
  return p;
}

DemoSystem System(const char* serial, qint32 location, std::optional<QString> name,
                  const char* softver, const char* model) {
  DemoSystem s;
  s.serial = QString::fromUtf8(serial);
  s.location = location;
  s.name = std::move(name);
  s.softver = QString::fromLatin1(softver);
  s.model = QString::fromLatin1(model);
  return s;
}

// In minutes, the unit of minutesAgo and silentMinutes; ageSeconds counts seconds, hence the 86400
// used there.
constexpr int kDay = 24 * 60;

std::vector<DemoSystem> Build() {
  std::vector<DemoSystem> network;

  // The large one: all twenty points, every kind of point state and message, four power inputs.
  DemoSystem store = System("SX-1001", 1, Name("ΚΕΝΤΡΙΚΗ ΑΠΟΘΗΚΗ"), "2.05", "SENTARIX-2E GSM");
  store.notificationMode = 2;
  store.relay = 1;
  DemoPoint freezer = Between(1, 0, Name("ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ"), -25, -15);
  // One record a minute makes 1440 rows a day, against 144 at the default interval of 10.
  freezer.recordMinutes = 1;
  store.points = {
      freezer,
      Between(2, 0, Name("ΘΑΛΑΜΟΣ ΣΥΝΤΗΡΗΣΗΣ"), 0, 8),
      With(Between(3, 1, Name("ΥΓΡΑΣΙΑ ΑΠΟΘΗΚΗΣ"), 30, 70), PointState::OutOfLimits),
      Contact(4, Name("ΠΟΡΤΑ ΦΟΡΤΩΣΗΣ")),
      With(Between(5, 0, kNull, 2, 8), PointState::InAlarm),
      Between(6, 3, Name("ΠΙΕΣΗ ΑΕΡΑ"), 3, 6),
      Below(7, 4, Name("ΒΑΡΟΜΕΤΡΟ"), 980),
      Above(8, 5, Name("ΣΥΜΠΙΕΣΤΗΣ"), 90),
      With(Between(9, 6, Name("ΚΕΝΟ ΘΑΛΑΜΟΥ"), 700, 800), PointState::NotPowered),
      Between(10, 7, kEmpty, 20, 80),
      Between(11, 8, Name("ΕΞΩΤΕΡΙΚΗ ΘΕΡΜΟΚΡΑΣΙΑ"), 14, 104),
      Between(12, 9, Name("ΨΥΚΤΙΚΟ ΚΥΚΛΩΜΑ"), 250, 300),
      Lately(Above(13, 10, Name("ΓΚΑΡΑΖ CO"), 0.5)),
      Lately(Above(14, 11, Name("CO2 ΑΙΘΟΥΣΑΣ"), 1.5)),
      Lately(Between(15, 12, Name("ΟΞΥΓΟΝΟ"), 19.5, 23.5)),
      Lately(Between(16, 13, Name("ΑΖΩΤΟ"), 76, 80)),
      Lately(Below(17, 14, Name("ΣΤΑΘΜΗ ΔΕΞΑΜΕΝΗΣ"), 20)),
      Lately(Below(18, 15, Name("ΦΩΤΙΣΜΟΣ"), 100)),
      Lately(Contact(19, Name("ΕΞΟΔΟΣ ΚΙΝΔΥΝΟΥ"))),
      Lately(Above(20, 17, Name("ΑΜΜΩΝΙΑ"), 600)),
  };
  store.powers = {Power(1, Name("ΔΕΗ")), Power(2, Name("ΓΕΝΝΗΤΡΙΑ")), Power(3, kNull, true),
                  Power(4, Name("UPS"))};
  store.faults = {{1, 14}, {0, 3}};
  // Point 2 leaves its limits at 9.1 three days ago and is back at 6.5 twenty minutes later. The
  // entries for points 3 and 5 have recipients, so CurrentValue can show 78.4 and 11.6 when the
  // last record does not fit the point's state.
  store.pointMessages = {
      {3, true, 78.4, 25, 0, 3},
      {5, true, 11.6, std::nullopt, 5400, 2},
      {19, true, 1.0, 3, 0, 3},
      {2, true, 9.1, 3 * kDay, 0, 0},
      {2, false, 6.5, 3 * kDay - 20, 0, 0},
      {4, true, 1.0, 10 * kDay, 0, 0},
      {4, false, 0.0, 10 * kDay - 5, 0, 0},
      {6, false, 4.5, std::nullopt, 2 * 86400, 0},
  };
  // Bit 0 stands for input 2, so 0b010 marks input 3, the one set as interrupted above.
  store.powerMessages = {
      {false, 0b010, 40, 0, 3},
      {true, 0b000, 5 * kDay, 0, 0},
      {false, 0b000, 5 * kDay - 30, 0, 0},
      {false, 0b000, std::nullopt, 7200, 0},
  };
  network.push_back(store);

  // An apostrophe in the serial; older firmware at the automatic-mode boundary (1.15).
  DemoSystem pharmacy = System("SX-0'7", 7, Name("ΦΑΡΜΑΚΑΠΟΘΗΚΗ"), "1.15", "SENTARIX-1B");
  pharmacy.notificationMode = 1;
  DemoPoint fridge = Between(1, 0, Name("ΨΥΓΕΙΟ ΕΜΒΟΛΙΩΝ"), 2, 8);
  // The older half of the records is written as type 8 with converted values: 5 becomes 41.
  fridge.earlierType = 8;
  pharmacy.points = {
      fridge,
      Between(2, 1, Name("ΥΓΡΑΣΙΑ"), 35, 65),
      Contact(3, kNull),
      Unused(Between(4, 0, Name("ΠΑΛΙΟ ΨΥΓΕΙΟ"), 2, 8)),
      Between(5, 16, Name("pH ΝΕΡΟΥ"), 6.5, 8.5),
      With(Above(6, 17, kEmpty, 1000), PointState::OutOfLimits),
  };
  pharmacy.powers = {Power(1, kNull), Power(2, kEmpty, true)};
  // The message of point 6 has no recipients, so CurrentValue passes over 1180 and, if the last
  // record does not fit, derives a value from the limit of 1000.
  pharmacy.pointMessages = {
      {1, true, 9.4, 20 * kDay, 0, 0},
      {1, false, 5.0, 20 * kDay - 45, 0, 0},
      {6, true, 1180, 130, 0, 0},
  };
  pharmacy.powerMessages = {{false, 0b001, 12, 0, 2}};
  network.push_back(pharmacy);

  // Unnamed, firmware 1.14: the mode request carries a delay.
  DemoSystem unnamed = System("SX-1003", 3, kNull, "1.14", "SENTARIX-1A");
  unnamed.points = {
      Between(1, 3, kNull, 2, 5),
      Between(2, 4, kEmpty, 990, 1030),
      Contact(3, kNull),
      With(Between(4, 5, Name("ΑΕΡΟΣΥΜΠΙΕΣΤΗΣ"), 50, 80), PointState::NotPowered),
      Unused(Between(5, 6, Name("ΑΝΤΛΙΑ ΚΕΝΟΥ"), 700, 800)),
  };
  unnamed.powers = {Power(1, Name("ΚΥΡΙΑ ΠΑΡΟΧΗ"))};
  unnamed.faults = {{1, 2}};
  unnamed.pointMessages = {
      {1, true, 5.6, 6 * kDay, 0, 0},
      {1, false, 4.1, 6 * kDay - 90, 0, 0},
  };
  unnamed.powerMessages = {{true, 0, std::nullopt, 3 * 86400, 0}};
  network.push_back(unnamed);

  // An empty name; offline for two days.
  DemoSystem offline = System("SX-1004", 4, kEmpty, "1.21", "SENTARIX-1C");
  offline.online = 0;
  offline.notificationMode = 1;
  offline.relay = 1;
  // That is 2880 minutes, so the stored clock lags by two days; the messages below are about three
  // days old and so precede the silence.
  offline.silentMinutes = 2 * kDay;
  offline.points = {
      Lately(Between(1, 7, Name("ΔΙΑΦΟΡΙΚΗ ΠΙΕΣΗ"), 10, 60)),
      Lately(Between(2, 8, Name("ΘΕΡΜΟΚΡΑΣΙΑ ΧΩΡΟΥ"), 59, 86)),
      Lately(Between(3, 9, kNull, 270, 310)),
      Lately(Above(4, 10, Name("CO ΛΕΒΗΤΑ"), 0.3)),
  };
  offline.powers = {Power(1, kNull), Power(2, Name("ΦΩΤΟΒΟΛΤΑΪΚΑ"))};
  offline.pointMessages = {{4, true, 0.4, 3 * kDay, 0, 0}, {4, false, 0.2, 3 * kDay - 15, 0, 0}};
  network.push_back(offline);

  // Being programmed; firmware 1.22, the first that reports the supply state apart.
  DemoSystem greenhouse = System("SX-1005", 5, Name("ΘΕΡΜΟΚΗΠΙΟ"), "1.22", "SENTARIX-2D");
  greenhouse.online = 2;
  greenhouse.notificationMode = 2;
  greenhouse.silentMinutes = 45;
  greenhouse.points = {
      Lately(Between(1, 11, Name("CO2 ΘΕΡΜΟΚΗΠΙΟΥ"), 0.5, 1.5)),
      Lately(Between(2, 12, Name("ΟΞΥΓΟΝΟ"), 19, 23)),
      Lately(Unlimited(3, 13, kNull, 70, 85)),
      Lately(Between(4, 14, Name("ΥΓΡΑΣΙΑ ΕΔΑΦΟΥΣ"), 20, 80)),
      Lately(Unlimited(5, 15, Name("ΗΛΙΑΚΗ ΑΚΤΙΝΟΒΟΛΙΑ"), 0, 2000)),
  };
  greenhouse.powers = {Power(1, kNull), Power(2, kNull), Power(3, Name("ΓΕΝΝΗΤΡΙΑ"))};
  network.push_back(greenhouse);

  // Firmware text 1.3 (number 13) on a model that takes the automatic mode anyway; faults that
  // call for service.
  DemoSystem boilers = System("SX-1006", 6, Name("ΛΕΒΗΤΟΣΤΑΣΙΟ"), "1.3", "SENTARIX-1G");
  boilers.relay = 1;
  boilers.points = {
      Lately(Between(1, 18, Name("ΕΝΕΡΓΕΙΑ ΚΑΥΣΗΣ"), 40, 60)),
      Lately(Between(2, 19, Name("ΚΥΚΛΟΦΟΡΗΤΗΣ"), 1300, 1600)),
      Lately(With(Between(3, 20, Name("ΑΝΕΜΙΣΤΗΡΑΣ"), 20, 30), PointState::InAlarm)),
      Lately(Between(4, 0, Name("ΝΕΡΟ ΠΡΟΣΑΓΩΓΗΣ"), 60, 85)),
      Lately(With(Contact(5, Name("ΔΙΑΡΡΟΗ")), PointState::OutOfLimits)),
  };
  boilers.powers = {Power(1, Name("ΔΕΗ")), Power(2, Name("UPS"))};
  boilers.faults = {{0, 0}, {0, 8}};
  // Not listed in time order. InRaisedOrder puts the one of 90 minutes ago first, then the undated
  // one of 600 seconds, then those of 8 and 2 minutes.
  boilers.pointMessages = {
      {3, true, 34.2, 8, 0, 4},
      {5, true, 1.0, 2, 0, 4},
      {4, false, 72.0, std::nullopt, 600, 1},
      {4, true, 88.5, 90, 0, 0},
  };
  network.push_back(boilers);

  // New: the server has never stored its events or records, nor read its clock.
  DemoSystem fresh = System("SX-1008", 8, Name("ΝΕΟ ΣΥΣΤΗΜΑ"), "1.14", "SENTARIX-1B");
  // WriteSystem then stores a NULL clock and draws no random offset for it.
  fresh.clockRead = false;
  fresh.keepsLogs = false;
  fresh.points = {
      Unrecorded(Between(1, 0, kNull, 15, 30)),
      Unrecorded(Unlimited(2, 1, kEmpty, 0, 100)),
      Unrecorded(Contact(3, Name("ΠΟΡΤΑ"))),
      Unused(Between(4, 0, Name("ΑΠΟΘΗΚΗ"), 15, 30)),
  };
  fresh.powers = {Power(1, kNull)};
  network.push_back(fresh);

  // Only faults that call for no service (3 and 4); no new message.
  DemoSystem pumps = System("SX-1009", 9, Name("ΑΝΤΛΙΟΣΤΑΣΙΟ"), "1.22", "SENTARIX-2F");
  pumps.notificationMode = 1;
  pumps.points = {
      Between(1, 3, Name("ΠΙΕΣΗ ΔΙΚΤΥΟΥ"), 2, 6),
      Between(2, 19, Name("ΑΝΤΛΙΑ 1"), 1400, 1500),
      Contact(3, Name("ΠΛΗΜΜΥΡΑ")),
      Between(4, 0, Name("ΘΕΡΜΟΚΡΑΣΙΑ ΚΙΝΗΤΗΡΑ"), 10, 70),
  };
  pumps.powers = {Power(1, Name("ΔΕΗ")), Power(2, Name("ΓΕΝΝΗΤΡΙΑ"))};
  pumps.faults = {{0, 3}, {0, 4}};
  pumps.pointMessages = {{1, false, 1.7, 30 * kDay, 0, 0}, {1, false, 3.9, 30 * kDay - 60, 0, 0}};
  network.push_back(pumps);

  // Retired: not in use, so no selector offers it.
  DemoSystem retired = System("SX-0099", 99, Name("ΠΑΛΙΟ ΣΥΣΤΗΜΑ"), "1.10", "SENTARIX-1A");
  retired.used = false;
  retired.online = 0;
  retired.keepsLogs = false;
  retired.points = {Unrecorded(Between(1, 0, kNull, 15, 30))};
  retired.powers = {Power(1, kNull)};
  network.push_back(retired);

  return network;
}

}  // namespace

// An absent member means no limit on that side. A point made by Above with 90 gives max 90 and no
// min, whatever minLimit holds.
Limits LimitsOf(const DemoPoint& point) {
  Limits limits;
  if (point.minUsed) limits.min = point.minLimit;
  if (point.maxUsed) limits.max = point.maxLimit;
  return limits;
}

// Goes by the highest input number, not by how many there are: inputs 1 and 4 alone give 3, while
// input 1 alone or an empty list gives 0.
int FurtherInputs(const DemoSystem& system) {
  int k = 0;
  for (const DemoPower& p : system.powers)
    if (p.used && p.number > 1) k = std::max(k, p.number - 1);
  return std::min(k, 3);
}

// Built on the first call and kept until the program ends, so the reference stays valid. A caller
// that wants changes has to copy, as NetworkOfSize does.
const std::vector<DemoSystem>& DemoNetwork() {
  static const std::vector<DemoSystem> network = Build();
  return network;
}

// Systems not in use go into the result first and do not count towards the requested number. The
// eight in use are then taken in turn: for 10 systems, i = 8 and 9 copy the first two as SX-20001
// and SX-20002, and the result holds 11 entries.
std::vector<DemoSystem> NetworkOfSize(int systems) {
  std::vector<DemoSystem> inUse, network;
  for (const DemoSystem& s : DemoNetwork()) (s.used ? inUse : network).push_back(s);
  const int own = static_cast<int>(inUse.size());
  for (int i = 0; i < systems; ++i) {
    // A copy, because the changes below must not reach inUse, the template for later rounds. The
    // remainder needs at least one system in use.
    DemoSystem s = inUse[i % own];
    if (i >= own) {
      const int copy = i - own;
      s.serial = QStringLiteral("SX-%1").arg(20001 + copy);
      s.location = 1001 + copy;
      // Absent and empty names stay as they are, so the copies keep those cases too. The number
      // added runs over all copies, not per original.
      if (s.name && !s.name->isEmpty()) *s.name += QStringLiteral(" %1").arg(copy + 1);
      s.keepsLogs = false;
      // PlanRecords looks at recordMinutes and not at keepsLogs, so the flag alone would still
      // leave a plan with records.
      for (DemoPoint& p : s.points) p.recordMinutes = 0;
    }
    network.push_back(std::move(s));
  }
  return network;
}
