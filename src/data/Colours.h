#pragma once

// The colours of the windows, lists and reports, as red, green and blue from 0 to 255. Kept free
// of QColor so that the logic that picks a colour builds without the GUI library; the windows
// turn them into QColor.
struct Rgb {
  int red;
  int green;
  int blue;

  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

namespace Colours {

// The normal background.
inline constexpr Rgb kLightGrey{224, 224, 224};
// What needs attention: a point out of limits, an enabled notification or relay, new messages,
// open faults.
inline constexpr Rgb kLightRed{255, 128, 128};
// A point in alarm in the live grid.
inline constexpr Rgb kLightBlue{128, 128, 255};
// The connection text: red when not connected, green when connected.
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 192, 0};
// A text whose state is not known.
inline constexpr Rgb kGrey{128, 128, 128};
// Alarms, and readings above their limit, in lists.
inline constexpr Rgb kDarkRed{192, 0, 0};
// Bypass events, and readings below their limit, in lists.
inline constexpr Rgb kBlue{0, 0, 255};

}  // namespace Colours
