#pragma once

#include <QString>

// The application title: the start of every window caption, the title of most message boxes and
// the application name of the settings store.
inline QString AppTitle() {
  return QStringLiteral("SENTARIX Zozodov plus RV");
}

// The program's version, from the build (project(VERSION)): written "V" major "." minor revision.
constexpr int kVersionMajor = SENTARIX_VERSION_MAJOR;
constexpr int kVersionMinor = SENTARIX_VERSION_MINOR;
constexpr int kVersionRevision = SENTARIX_VERSION_PATCH;

// The version as the command line and the installed package write it: major.minor.revision.
inline QString VersionNumber() {
  return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}
