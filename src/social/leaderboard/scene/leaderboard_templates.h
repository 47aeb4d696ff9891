#pragma once

#include <string>

#include "social/leaderboard/leaderboard_tab.h"
#include "social/leaderboard/rank_up_anim_controller.h"
#include "ui/kit/kit.h"

namespace kit {

inline constexpr float kLeaderboardRowHeight = 120;
inline constexpr float kLeaderboardRowSpacing = 14;

/// A row of a leaderboard: rank, name and score on a card; the player's own row is gold. A recycling list sizes its
/// rows; a row anywhere else takes `size`.
Template LeaderboardRow(bool mine = false, Vec2 size = Vec2(0));

kivra::UITopLeaderboardOSA& AddTopLeaderboard(Node& parent, std::string leaderboardId, Place place);
kivra::UIRangeLeaderboardOSA& AddRangeLeaderboard(Node& parent, std::string leaderboardId, Place place);
kivra::UICenterLeaderboard& AddCenterLeaderboard(Node& parent, std::string leaderboardId, Place place);
/// One row high.
kivra::UIMyLeaderboardRecord& AddMyLeaderboardRecord(Node& parent, std::string leaderboardId, Vec2 position,
                                                     float width);
/// The list takes the top of `place`, as many rows high as it shows.
kivra::RankUpAnimController& AddRankUp(Node& parent, std::string leaderboardId, Place place);
/// The test page of the leaderboard views.
Brevano::LeaderboardTab& AddLeaderboardTab(Node& parent, std::string leaderboardId, Place place);

}  // namespace kit
