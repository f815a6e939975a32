#pragma once

#include <QString>
#include <optional>
#include <variant>

// The commands a request row carries (`TrmReq_Requesttype` 1, 2 and 3), as the attribute text
// gives them: fields joined by ";", the operator code first, decimal digits only.
struct ModeCommand {
  int mode;                       // 0 off, 1 on, 2 automatic
  std::optional<int> delayHours;  // older controllers: 0 to 24
};
struct RelayCommand {
  int state;  // 0 off, 1 on
};
struct BypassCommand {
  int point;  // 1 to 20
  int state;  // 0 monitored, 1 bypassed
};

struct ParsedRequest {
  QString code;
  std::variant<ModeCommand, RelayCommand, BypassCommand> command;
};

// Absent when the request cannot be understood: an unknown type, a NULL text, too few or too
// many fields, a field that is empty or not made of digits, a number out of its range.
std::optional<ParsedRequest> ParseRequest(qint32 type, const QString& attributes);

// The attribute text as it may be logged: the operator code hidden.
QString LoggableAttributes(const QString& attributes);
