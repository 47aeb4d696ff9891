#pragma once

#include "features/progress/ui_hidden_reward_progressor.h"
#include "features/progress/ui_user_progressor.h"
#include "features/progress/ui_user_progressor_osa.h"
#include "features/progress/ui_user_progressor_scroller.h"
#include "ui/kit/kit.h"

// The progress-track widgets in the shared look.

namespace kit {

/// A card with the level of a track's `stat` in `prefix`, a bar over the step reached and the next reward.
kivra::UIUserProgressor& AddLevelBar(Node& parent, int stat, std::string prefix, Place place);
/// A bar over the loop window of a looping track's `stat`, with its count.
kivra::UIHiddenRewardProgressor& AddLoopBar(Node& parent, int stat, Place place);

inline constexpr Vec2 kMilestoneCellSize{250, 600};
/// A `UIStatProgress` with its required value on the bar's line, the free reward above and the premium one below.
/// Its claim buttons are "Free/Claim" and "Premium/Claim".
Template MilestoneCell();
/// The track's milestones from left to right over a bar that fills up to the stat's value. The focus button is "Focus".
kivra::UIUserProgressorScroller& AddProgressTrack(Node& parent, int trackId, Place place);

inline constexpr Vec2 kMilestoneRowSize{960, 250};
/// The same cell lying down: the required value on a line down the left, then the free and the premium reward.
Template MilestoneRow();
/// The track's milestones from the top down, in rows that take the size of their cell, beside a bar that fills down
/// to the stat's value. The focus button is "Focus".
kivra::UIUserProgressorOSA& AddProgressRows(Node& parent, int trackId, Place place);

}  // namespace kit
