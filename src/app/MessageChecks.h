#pragma once

#include <QString>
#include <array>

#include "data/Colours.h"
#include "data/Database.h"

// The modes of NewMessagesExist.
inline constexpr quint8 PendingMessagesMode = 0;   // awaiting notification, or open faults
inline constexpr quint8 ArchivedMessagesMode = 1;  // handled

// Whether Systems_Faults holds an open fault of system `serial`; of any system when `serial` is
// empty. Reads at most one row.
bool FaultsExist(const Database& db, const QString& serial);

// Mode 0 (and every mode but 1): whether an alarm message of a power input or a point still awaits
// notification of its recipients, or else whether a fault is open. Mode 1: whether a handled
// alarm message exists; faults are never looked at. Only system `serial` counts, every system when
// it is empty. Each check reads at most one row.
bool NewMessagesExist(const Database& db, quint8 mode, const QString& serial);

// The background of a main window's messages button: light red when NewMessagesExist(mode 0) over
// all systems, grey otherwise.
Rgb MessagesButtonBackground(const Database& db);

// The same question asked inside another statement that reads one row, so that a refresh need
// not send statements of its own for it: `Columns()` goes into that statement's select list, and
// each is an index look-up that stops at its first key whatever the size of the history.
//   const QString sql = u"SELECT A, B" + MessagesButtonColumns::Columns() + u" FROM T WHERE …";
//   Query q = db.Select(sql, {…});
//   const MessagesButtonColumns button(q);
//   if (q.Next()) background = button.Background(q);
class MessagesButtonColumns {
 public:
  // ", (SELECT …) AS …, …": select-list items, each with a leading comma.
  static QString Columns();
  explicit MessagesButtonColumns(const Query& q);
  // From the query's current row.
  Rgb Background(const Query& q) const;

 private:
  std::array<int, 4> pending_{};  // a message awaiting notification, by table and sign
  int anyFault_ = 0;
};
