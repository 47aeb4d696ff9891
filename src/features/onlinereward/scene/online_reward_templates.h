#pragma once

#include "features/onlinereward/ui_online_reward.h"
#include "ui/kit/kit.h"

// The online rewards in the shared look.

namespace kit {

inline constexpr Vec2 kOnlineRewardScreenSize{1000, 1240};

/// The day's ladder, a row "Slot" to each rung, over the time to the next rebuild. A tap on the current rung claims it.
kivra::UIOnlineRewardController& AddOnlineRewardScreen(Node& parent, Vec2 position);

/// A tile, 280 x 300, named "OnlineReward", with the next reward over its count-down. Until the day's first claim it
/// opens `screen`.
kivra::UIOnlineRewardButton& AddOnlineRewardButton(Node& parent, Vec2 position, Ref<Node> screen);

}  // namespace kit
