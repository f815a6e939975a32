#pragma once

#include <QString>

#include "common/EventForms.h"
#include "data/Database.h"

// What the stand-in appends to the tables as a controller reports: events, records and alarm
// messages, each numbered after the last of its system (or point), with the progress counters
// moved on. Run inside the caller's transaction.

// Recipients of a new message: anything but 0 means "awaiting notification".
inline constexpr qint32 kNewMessageRecipients = 3;

void AppendEvent(const Database& db, const QString& serial, const Moment& at,
                 const EventForm& form);
void AppendRecord(const Database& db, const QString& serial, qint16 point, qint32 sequence,
                  const Moment& at, double value, qint16 type);
// The new message's number.
qint32 RaisePointMessage(const Database& db, const QString& serial, qint16 point, bool outOfLimits,
                         double value, const Moment& at);
qint32 RaisePowerMessage(const Database& db, const QString& serial, qint32 powerWord,
                         const Moment& at);
// The recipients were told: the message moves to the archive. False when it was gone already.
bool MarkNotified(const Database& db, bool power, const QString& serial, qint32 number);
