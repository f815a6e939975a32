#pragma once

#include <QString>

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
