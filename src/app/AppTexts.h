#pragma once

#include <QString>

// The application title: the start of every window caption, the title of most message boxes and
// the application name of the settings store.
inline QString AppTitle() {
  return QStringLiteral("SENTARIX Zozodov plus RV");
}

// The program's version: major 1, minor 1, revision 9, written "V1.19".
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 1;
constexpr int kVersionRevision = 9;
