#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/shell/game_define.h"
#include "game/shell/game_mode.h"
#include "playerdata/local_data.h"

/// The analytics events of both game modes. "Torvane" is the board-and-case mode.
class TrackingData final : public kivra::BaseUserData {
 public:
  static constexpr std::string_view kName = "TrackingData";
  static Ref<TrackingData> Ins() { return kivra::LocalData::Get<TrackingData>(); }

  // Starts, continues and boosters by level. They are saved, but neither mode has levels to count.
  std::map<int, int> lvPlayTracking;
  std::map<int, int> lvContinueTracking;
  std::map<int, int> lvUseItemTracking;

  void UserTrackingPlayMode(GameDefine::Mode playMode);
  /// `round` names the event, and `playTime` is in seconds of game time.
  void UserTrackingRound(const std::string& round, int playTime, bool useRewardAds, const std::string& answer);

  void UserTrackingGoToTorvaneMode();
  void UserTrackingPlayTorvaneMode(Brevano::GameMode gameMode);
  void UserTrackingTorvaneDropBall(const std::string& round, int ball, int money, bool useRewardAds);
  void UserTrackingTorvaneSwapBall(const std::string& round, const std::string& ballInfo, bool isGolden,
                                   const std::string& useBooster);
  void UserTrackingTorvaneEndMode(int totalMoney, bool useRewardAds);
  void UserTrackingTorvaneUseBooster(const std::string& booster, int round);
  void UserTrackingTorvaneWatchAds(const std::string& round, bool greenBall);

  void Fields(Archive& a) override;
};
