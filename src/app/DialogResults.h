#pragma once

#include <QString>
#include <cstdint>

// What a modal input dialog hands back to its caller. Each dialog holds its own, starting as
// Cancel, so that a dialog closed from its title bar, or never answered, can never pass on an
// earlier dialog's OK or value.
struct DialogResults {
  static constexpr std::uint8_t kOk = 1;
  static constexpr std::uint8_t kCancel = 2;

  std::uint8_t DialogResult = kCancel;
  QString DialogValue;
  QString DialogValue2;
};
