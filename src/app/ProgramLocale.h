#pragma once

#include <QLocale>

// The locale of the program's numbers (the decimal separator of readings): the one the
// environment sets, as on the operator's desktop. With none set, or only the C locale (a
// scheduled job's bare environment, a service account), Greek, the language of every text of the
// program, so that a report reads as the window does.
QLocale ProgramLocale();

// Makes it the default of every QLocale() the program formats with; the windows and the reports
// without windows both start with it.
void UseProgramLocale();
