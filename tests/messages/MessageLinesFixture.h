#pragma once

#include <QString>
#include <QVariant>

#include "MessagesFixture.h"
#include "data/Database.h"
#include "data/Moment.h"

// A network with every kind of line the two lists write, in both their states: named and unnamed
// systems, points and power inputs (empty and NULL names, a point without its row), analog and
// digital readings with missing and odd values, messages with and without a moment, every shape
// of power condition, sensor and system faults with and without the service notice, a system with
// faults alone, and names with Greek, Latin look-alike and odd characters, line breaks among them.
namespace fixture {

inline void EveryKindOfLine(const Database& db) {
  using namespace Qt::StringLiterals;
  // Listed out of the order of their locations; the unused one never shows.
  AddSystem(db, u"S-ΑΒ/1"_s, 7, u"ΑΠΟΘΗΚΗ «Β» – Ψυγεία & Co; \"x\""_s);
  AddSystem(db, u"S-2"_s, 2, QVariant());
  AddSystem(db, u"S-3"_s, 3, u""_s);
  AddSystem(db, u"S-4"_s, 4, u"ΓΡΑΜΜΗ\nΔΙΠΛΗ\r\nΤΡΙΠΛΗ\rΤΕΛΟΣ"_s);
  AddSystem(db, u"S-5"_s, 5, u"ΜΟΝΟ ΒΛΑΒΕΣ"_s);
  AddSystem(db, u"S-6"_s, 6, u"ΒΛΑΒΕΣ ΧΩΡΙΣ SERVICE"_s);
  AddSystem(db, u"S-9"_s, 9, u"ΕΚΤΟΣ ΧΡΗΣΗΣ"_s, 0);

  // Points of every type, named and not; point 9 of S-ΑΒ/1 has no row at all.
  const QString a = u"S-ΑΒ/1"_s;
  AddPoint(db, a, 1, 1, u"ΨΥΓΕΙΟ Ø 1 😀"_s);
  AddPoint(db, a, 2, 2, u"ΠΟΡΤΑ"_s);
  AddPoint(db, a, 3, 0, u""_s);
  AddPoint(db, a, 4, 5, QVariant());
  AddPoint(db, a, 5, 19, u"ΤΕΛΕΥΤΑΙΟΣ ΤΥΠΟΣ"_s);
  AddPoint(db, a, 6, 77, u"ΑΓΝΩΣΤΟΣ ΤΥΠΟΣ\tΜΕ TAB"_s);
  AddPoint(db, a, 7, 0, u"ΣΠΑΣΜΕΝΟ\r\nΟΝΟΜΑ\n"_s);
  AddPowerInput(db, a, 1, u"ΚΥΡΙΑ"_s);
  AddPowerInput(db, a, 2, u"ΓΕΝΝΗΤΡΙΑ Γ-2"_s);
  AddPowerInput(db, a, 3, u""_s);
  AddPowerInput(db, a, 4, u"UPS\r\nΔΕΥΤΕΡΗ"_s);

  const QVariant when = MakeMoment(2024, 3, 5, 15, 7);
  const QVariant none;
  int number = 1;
  // Both states of every message: the new list and the archive each read half of them.
  for (int recipients : {3, 0}) {
    auto point = [&](int p, int type, const QVariant& value, const QVariant& moment, int before) {
      AddPointMessage(db, a,
                      {.point = p,
                       .number = number++,
                       .eventType = type,
                       .value = value,
                       .moment = moment,
                       .before = before,
                       .recipients = recipients});
    };
    point(1, 1, 23.45, when, 0);
    point(1, 0, -0.04, MakeMoment(2023, 12, 31, 0, 0), 0);
    point(1, 1, 99999.95, MakeMoment(2024, 1, 1, 12, 9), 0);
    point(1, 1, none, MakeMoment(2024, 2, 29, 23, 59), 0);
    point(2, 0, 1.0, when, 0);
    point(2, 1, 0.0, none, 59);
    point(2, 1, none, none, 3600);
    point(2, 0, -3.0, none, -5);
    point(3, 1, 12.0, none, 86400 * 400 + 61);
    point(4, 0, 7.25, MakeMoment(2024, 10, 6, 9, 30), 0);
    point(5, 1, 1e9, when, 0);
    point(6, 1, 4.5, when, 0);
    point(7, 1, 8.0, when, 0);
    point(9, 1, 55.5, when, 0);
    auto power = [&](int condition, const QVariant& moment, int before) {
      AddPowerMessage(db, a,
                      {.number = number++,
                       .condition = condition,
                       .moment = moment,
                       .before = before,
                       .recipients = recipients});
    };
    for (int condition : {0, 1, 64, 65, 16, 17, 34, 35, 51, 48, 63, 127}) power(condition, when, 0);
    power(1, none, 7200 + 120);
  }

  // S-2 (NULL name): an archived power message alone, then a new one; inputs without rows.
  AddPowerMessage(db, u"S-2"_s, {.number = 1, .condition = 50, .recipients = 0});
  AddPowerMessage(db, u"S-2"_s, {.number = 2, .condition = 33, .recipients = 3});
  // S-3 (empty name): point messages of a point without a row, a NULL value of a digital one.
  AddPoint(db, u"S-3"_s, 2, 2, u"ΕΙΣΟΔΟΣ"_s);
  for (int recipients : {3, 0}) {
    AddPointMessage(db, u"S-3"_s,
                    {.point = 2, .number = 1, .value = QVariant(), .recipients = recipients});
    AddPointMessage(
        db, u"S-3"_s,
        {.point = 11, .number = 2, .eventType = 0, .value = 0.05, .recipients = recipients});
  }
  // S-4 (a name of several lines): one message of each state, and a fault.
  AddPointMessage(db, u"S-4"_s, {.point = 1, .recipients = 3});
  AddPointMessage(db, u"S-4"_s, {.point = 1, .recipients = 0});
  AddFault(db, u"S-4"_s, kSystemFault, 4);

  // Faults: sensor faults and every system code, known or not, out of order.
  for (int code : {8, 0, 3, 12, -1, 5, 1, 7, 2, 6, 4}) AddFault(db, a, kSystemFault, code);
  AddFault(db, a, kSensorFault, 9);
  AddFault(db, a, kSensorFault, 2);
  // S-5: faults and no message: listed in the new list alone.
  AddFault(db, u"S-5"_s, kSensorFault, 1);
  // S-6: the codes without the service notice.
  AddFault(db, u"S-6"_s, kSystemFault, 3);
  AddFault(db, u"S-6"_s, kSystemFault, 4);
  AddFault(db, u"S-6"_s, kSystemFault, 99);
  // The unused system's rows never show.
  AddPointMessage(db, u"S-9"_s, {.recipients = 3});
  AddPointMessage(db, u"S-9"_s, {.recipients = 0});
  AddFault(db, u"S-9"_s, kSensorFault, 1);
}

}  // namespace fixture
