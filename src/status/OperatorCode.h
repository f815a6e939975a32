#pragma once

#include <QString>

// What the operator types for a command, and the controller model rule that decides what is
// asked. Nothing here keeps or logs the code.

// The operator code: 4 to 8 characters, each a digit "0" to "9". The digit test comes first, so
// "12a" is NotDigits, not WrongLength. An empty text ends the command as Cancel does.
enum class CodeCheck { Empty, Accepted, NotDigits, WrongLength };
CodeCheck CheckOperatorCode(const QString& code);

// The phone-notification delay of the older controllers, in hours, as typed: digits only (no sign,
// no space), worth 0 to 24. A valid text is sent as typed, leading zeros included ("024"). Any
// number of digits is judged by its value, so a long one is OutOfRange, never an overflow.
enum class DelayCheck { Accepted, NotDigits, OutOfRange };
DelayCheck CheckNotificationDelay(const QString& text);

// Whether the controller takes the automatic phone-notification mode, and so a mode request
// without a delay. Models 1C to 1G and 2D to 2F always; 1A and 1B from firmware 1.15 on. A 1A or
// 1B whose version text gives no number is taken for the older kind: asked for a delay, it is
// answered by the server at worst with "not available", whereas a missing delay would be sent to
// a controller that needs one. The containment test is case-sensitive, anywhere in the text.
bool SupportsAutoNotification(const QString& model, const QString& softver);
