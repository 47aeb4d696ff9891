#pragma once

#include "features/rewardedads/ui_rewarded_ad.h"
#include "ui/kit/kit.h"

// The watch-N-advertisements offers in the shared look.

namespace kit {

/// The offers of one group under its name, a row to each with a button "Watch".
kivra::UIRewardedAdGroup& AddRewardedAdGroup(Node& parent, kivra::RewardedAdGroupId groupId, Place place);

}  // namespace kit
