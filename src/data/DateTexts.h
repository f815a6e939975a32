#pragma once

#include <QString>

#include "data/Moment.h"

// Greek texts of moments and of elapsed time. Line breaks inside them are CR LF.

// "Τρίτη 5 Μαρτίου 2024 3:07 μμ": weekday, day, month in the genitive, year, then the time on the
// 12-hour clock without seconds. With `TimeBelow` the time stands on a second line, as the main
// window shows the controller's clock. An invalid moment gives "".
enum class DateLayout { OneLine, TimeBelow };
QString LongDateText(const Moment& moment, DateLayout layout);

// "ΠΡΙΝ 1 ΛΕΠΤΑ ΚΑΙ 30 ΔΕΥΤΕΡΟΛΕΠΤΑ ": how long ago, in its largest unit and the next one down,
// the second left out when it is 0. Plural words are used for 1 as well, a year counts 365 days,
// and the text always ends with a space. A negative count (a clock ahead of the workstation) is
// written in seconds with its sign.
QString ElapsedText(qint32 seconds);

// "05/03/2024 - 15:07": a moment as the lists write it, zero-padded on the 24-hour clock. An
// invalid moment gives "".
QString ListMomentText(const Moment& moment);
