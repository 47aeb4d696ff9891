#pragma once

#include "engine/prelude.h"

/// What being a VIP does to advertising.
namespace VipAds {

/// Leaves a VIP only the rewarded advertisements, and gives anyone else every format and the banner.
void ApplySwitches();
/// Activates an advertisement's node when it is wanted and the player is no VIP; otherwise deactivates it.
void ShowUnlessVip(Node& advertisement, bool wanted = true);

}  // namespace VipAds
