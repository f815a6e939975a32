#pragma once

#include <QString>
#include <QStringView>

// The access key of a menu entry or a button: the letter the desktop underlines, which Alt and
// that letter reach. The text the operator reads, and the name a screen reader says, stay as they
// are.

// `text` with `letter` (either case, at its first occurrence) marked as its access key; `text`
// unmarked when the letter is not in it.
QString WithAccessKey(QStringView text, QChar letter);
// The text as it shows: the access key's mark taken out ("&&" shows one '&').
QString WithoutAccessKey(QStringView text);
