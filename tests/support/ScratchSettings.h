#pragma once

#include <QTemporaryDir>
#include <QTest>

#include "app/SettingsStore.h"

// A settings folder of the test's own, empty, for as long as it lives: nobody's real settings are
// read or written.
struct ScratchSettings {
  QTemporaryDir dir;
  ScratchSettings() {
    if (!dir.isValid()) qFatal("no temporary folder for the settings");
    SettingsStore::SetFolder(dir.path());
  }
};
