#pragma once

#include <QStringList>

#include "messages/MessageList.h"

// A message list as a saved file's lines: one line per message, fault and service notice, with
// the system and the heading it stands under, and a point's reading once more as its number and
// unit, for a spreadsheet to add and chart.

QStringList MessagesCsvHeader();
QStringList MessagesCsvFields(const MessagePieces& pieces);
