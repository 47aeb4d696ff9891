#pragma once

#include "ui/kit/kit.h"
#include "ui/rewards/consumed_reward.h"
#include "ui/rewards/reward.h"
#include "ui/rewards/unlock_content.h"

// The reward widgets in the shared look. A tap on an offered reward asks for its tooltip.

namespace kit {

/// A square with a `UIReward`: the picture, and the amount under it. It reads well from a side of 120.
Template RewardTile(float side);
kivra::UIReward& AddRewardTile(Node& parent, Place place);
/// A card with a `UIReward`: picture, name and amount from left to right.
Template RewardRow(Vec2 size);
kivra::UIReward& AddRewardRow(Node& parent, Place place);

/// A line of tiles as high as the place, gathered at `alignment`.
kivra::UIRewardDetail& AddRewardList(Node& parent, Place place, Vec2 alignment = Anchor::kCentre);

/// The size of the named tiles below, which fill their place line by line from its middle.
inline constexpr Vec2 kNamedTileSize{220, 270};
kivra::UIConsumedRewards& AddGrantedRewards(Node& parent, Place place, Vec2 tileSize = kNamedTileSize);
UIUnlockContents& AddUnlockList(Node& parent, Place place, Vec2 tileSize = kNamedTileSize);

}  // namespace kit
