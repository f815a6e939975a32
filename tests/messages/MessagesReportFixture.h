#pragma once

#include <QString>
#include <QStringList>

#include "MessagesFixture.h"
#include "data/Moment.h"
#include "messages/MessageList.h"

// The databases the messages report is printed from, by case name, with the view each case
// prints.
namespace report_cases {

// The moment of printing every case is printed at, and how the report writes it.
inline const Moment kNow = MakeMoment(2025, 1, 2, 9, 5);
inline const QString kNowText = QStringLiteral("Πέμπτη 2 Ιανουαρίου 2025 9:05 πμ");

// Enough messages of one system that its list runs over several pages.
inline constexpr int kLongMessages = 120;

// A system with a new message of a named point, an older handled one of an unnamed point, a new
// power message and an open point fault; a second system whose only news is a system fault.
inline void Mixed(const Database& db) {
  using namespace fixture;
  AddSystem(db, QStringLiteral("S-1"), 4, QStringLiteral("ΑΠΟΘΗΚΗ"));
  AddSystem(db, QStringLiteral("S-2"), 7, QStringLiteral("ΓΡΑΦΕΙΑ"));
  AddPoint(db, QStringLiteral("S-1"), 3, 1, QStringLiteral("ΨΥΓΕΙΟ"));
  AddPoint(db, QStringLiteral("S-1"), 5, 0, QStringLiteral(""));
  AddPointMessage(db, QStringLiteral("S-1"), {.point = 3, .number = 8});
  AddPointMessage(db, QStringLiteral("S-1"),
                  {.point = 5, .number = 2, .eventType = 0, .value = -1.04, .recipients = 0});
  AddPowerInput(db, QStringLiteral("S-1"), 2, QStringLiteral("ΓΕΝΝΗΤΡΙΑ"));
  AddPowerMessage(db, QStringLiteral("S-1"), {.number = 4, .condition = 3});
  AddFault(db, QStringLiteral("S-1"), kSensorFault, 3);
  AddFault(db, QStringLiteral("S-2"), kSystemFault, 3);
}

// Only an open fault: the new list prints it, the archive has nothing.
inline void FaultOnly(const Database& db) {
  using namespace fixture;
  AddSystem(db, QStringLiteral("S-3"), 2, QStringLiteral("ΨΥΚΤΙΚΟΣ ΘΑΛΑΜΟΣ"));
  AddFault(db, QStringLiteral("S-3"), kSystemFault, 0);
}

// Only handled messages: the archive prints them, the new list has nothing.
inline void ArchiveOnly(const Database& db) {
  using namespace fixture;
  AddSystem(db, QStringLiteral("S-4"), 1, QStringLiteral("ΚΕΝΤΡΙΚΗ ΑΠΟΘΗΚΗ"));
  AddPoint(db, QStringLiteral("S-4"), 1, 0, QStringLiteral("ΘΑΛΑΜΟΣ"));
  AddPointMessage(db, QStringLiteral("S-4"), {.number = 1, .recipients = 0});
}

// kLongMessages messages of one point, new or handled.
inline void Long(const Database& db, int recipients) {
  using namespace fixture;
  AddSystem(db, QStringLiteral("S-5"), 3, QStringLiteral("ΜΕΓΑΛΗ ΑΠΟΘΗΚΗ"));
  AddPoint(db, QStringLiteral("S-5"), 2, 0, QStringLiteral("ΘΕΡΜΟΚΡΑΣΙΑ ΧΩΡΟΥ"));
  for (int n = 1; n <= kLongMessages; ++n)
    AddPointMessage(db, QStringLiteral("S-5"),
                    {.point = 2,
                     .number = n,
                     .value = 20 + n / 10.0,
                     .moment = MakeMoment(2024, 3, 5, 15, 7).addSecs(60 * n),
                     .recipients = recipients});
}

struct ReportCase {
  const char* name;
  MessageView view;
  void (*fill)(const Database&);
};

inline const ReportCase kCases[] = {
    {"new", MessageView::New, Mixed},
    {"archive", MessageView::Archive, Mixed},
    {"new-fault-only", MessageView::New, FaultOnly},
    {"archive-only", MessageView::Archive, ArchiveOnly},
    {"new-long", MessageView::New, [](const Database& db) { Long(db, 3); }},
    {"archive-long", MessageView::Archive, [](const Database& db) { Long(db, 0); }},
};

}  // namespace report_cases
