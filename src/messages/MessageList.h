#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "data/Database.h"
#include "data/DbError.h"

// The two lists of the messages window: the alarm messages that still await notification of their
// recipients, with each system's open faults, and the archive of the handled ones. Both are one
// long text built the same way; the differences are the data of MessageViewRules.

enum class MessageView { New, Archive };

enum class TextAlignment { Left, Centre };

// A piece of a list's text, by its place in it.
struct TextSpan {
  qsizetype start = 0;
  qsizetype length = 0;
};

// The reading of a point message, as its line writes it.
struct MessageReading {
  qint16 type = 0;  // the point's measurement type, as the units take it
  std::optional<double> value;
};

// One message, fault or service notice of a list, by the pieces of the text that show it.
struct MessageEntry {
  TextSpan system;  // the system's label and serial, as its system line shows them
  TextSpan group;   // the heading the entry stands under, without its colon
  TextSpan when;    // the moment or age after "* "; empty for faults and the notice
  TextSpan body;    // what the list says of it: a power message's lines with their CR LF
  std::optional<MessageReading> reading;  // point messages only
};

// The whole list as the window shows it and a report prints it: lines separated by CR LF.
struct MessageListText {
  QString text;
  TextAlignment alignment = TextAlignment::Left;
  // Whether any system was listed; false for the centred empty-list text.
  bool anyListed = false;
  // The messages and faults listed, over every system.
  int entries = 0;
  // Each message, fault and service notice in the order of the text; none for an empty list.
  std::vector<MessageEntry> lines = {};

  QString Piece(const TextSpan& span) const { return text.mid(span.start, span.length); }
};

// Where a system's name stands in its label, around "[" + location + "]".
enum class NamePlace { BeforeLocation, AfterLocation };
enum class FaultList { Shown, Hidden };

// Everything that differs between the two lists.
struct MessageViewRules {
  // The mode of NewMessagesExist that answers whether a system is listed.
  quint8 existsMode;
  // The condition on the recipients columns ("<>0" or "=0"), the same for points and power.
  QStringView recipientsCondition;
  NamePlace namePlace;
  QStringView unnamedSystem;  // before "[" + location + "]"
  QStringView pointHeading;   // before "[" + number + "]"
  QStringView supplyLine;     // before the supply's state word
  QStringView inputLine;      // before "[" + i + "]"
  // After "[n]" of an unnamed point or input; a named one has " " + name there.
  QStringView unnamedZone;
  FaultList faults;
  QStringView emptyText;
  // The window around the list: the caption of Frame2, and which button stays enabled.
  QStringView frameCaption;
};

const MessageViewRules& RulesOf(MessageView view);

// Reads the list of `view` from the database: the systems in use in ascending location number,
// each with its point messages by point, its power messages and, in the new list, its faults;
// a system with nothing to show is left out. A database failure throws DbError: a list cut short
// is never returned as if it were whole.
MessageListText BuildMessageList(const Database& db, MessageView view);

// The one line shown in place of the list when it could not be read, with the engine's number and
// text.
QString MessageListErrorText(const DbError& error);
