/*
 * Maps each network state to the tray icon's colour, warning mark and tooltip, the tooltip being
 * the application title with a line for the state below it.
 */
#include "watch/TrayLook.h"

#include "app/AppTexts.h"
#include "watch/WatchTexts.h"

TrayLook TrayLookOf(NetworkState state) {
  const auto tip = [](QStringView line) { return AppTitle() + u'\n' + line.toString(); };
  switch (state) {
    case NetworkState::Quiet:
      // Quiet leaves the switch for the return at the end.
      break;
    case NetworkState::Attention:
      return {Colours::kLightRed, false, tip(WatchTexts::kAttentionTip)};
    case NetworkState::Unreachable:
      return {Colours::kLightGrey, true, tip(WatchTexts::kUnreachableTip)};
    case NetworkState::Stale:
      return {Colours::kLightGrey, true, tip(WatchTexts::kStaleTip)};
  }
  return {Colours::kLightGrey, false, tip(WatchTexts::kQuietTip)};
}
