/*
 * Turns moments of play into analytics events, each sent at once through `TrackingManager`. The
 * reporting methods neither read nor change the three saved maps, which only `Fields` touches.
 * Enum values go out by name and play time as a coarse bucket. The Torvane methods also write what
 * they send to the log, while the play-mode and round events are sent without a log line.
 */
#include "game/shell/data/tracking_data.h"

#include "tracking/tracking_manager.h"

using kivra::tracking::TrackingManager;

namespace {

// The bounds are uneven: 25 seconds is still T1, 26 through 40 are T2, and 41 starts T3.
const char* PlayTimeBucket(int seconds) { return seconds < 26 ? "T1" : seconds <= 40 ? "T2" : "T3"; }

}  // namespace

void TrackingData::Fields(Archive& a) {
  // The maps are stored under these strings, so changing one would leave the values saved under
  // the old key unread.
  a("lvPlayTracking", lvPlayTracking)("lvContinueTracking", lvContinueTracking)("lvUseItemTracking", lvUseItemTracking);
}

void TrackingData::UserTrackingPlayMode(GameDefine::Mode playMode) {
  TrackingManager::SendEvent("PlayMode", {"level_mode", EnumName(playMode)});
}

void TrackingData::UserTrackingRound(const std::string& round, int playTime, bool useRewardAds,
                                     const std::string& answer) {
  // Here the round is the event's own name, so each distinct string makes a separate event; the
  // Torvane events keep a fixed name and carry the round as a parameter.
  TrackingManager::SendEvent(round,
                             {"play_time", PlayTimeBucket(playTime), "reward_ads", useRewardAds, "answer", answer});
}

void TrackingData::UserTrackingGoToTorvaneMode() {
  TrackingManager::SendEvent("Torvane_GoToMode");
  Log::Info("Torvane_GoToMode");
}

void TrackingData::UserTrackingPlayTorvaneMode(Brevano::GameMode gameMode) {
  TrackingManager::SendEvent("Torvane_Play", {"drop_ball_mode", EnumName(gameMode)});
  Log::Info("Torvane_Play: {0}", EnumName(gameMode));
}

void TrackingData::UserTrackingTorvaneDropBall(const std::string& round, int ball, int money, bool useRewardAds) {
  TrackingManager::SendEvent("Torvane_DropBall",
                             {"round", round, "ball", ball, "money", money, "reward_ads", useRewardAds});
  Log::Info("Torvane_DropBall: round {0}, ball {1}, money {2}, reward_ads {3}", round, ball, money, useRewardAds);
}

void TrackingData::UserTrackingTorvaneSwapBall(const std::string& round, const std::string& ballInfo, bool isGolden,
                                               const std::string& useBooster) {
  TrackingManager::SendEvent("Torvane_SwapBall",
                             {"round", round, "is_golden", isGolden, "ball_info", ballInfo, "use_booster", useBooster});
  Log::Info("Torvane_SwapBall: round {0}, ball_info {1}, is_golden {2}, use_booster {3}", round, ballInfo, isGolden,
            useBooster);
}

void TrackingData::UserTrackingTorvaneEndMode(int totalMoney, bool useRewardAds) {
  TrackingManager::SendEvent("Torvane_End", {"total_money", totalMoney, "reward_ads", useRewardAds});
  Log::Info("Torvane_End: total_money {0}, reward_ads {1}", totalMoney, useRewardAds);
}

void TrackingData::UserTrackingTorvaneUseBooster(const std::string& booster, int round) {
  // The round goes out as a number here, while the drop, swap and advertisement events send it as
  // text.
  TrackingManager::SendEvent("Torvane_UseBooster", {"booster", booster, "round", round});
  Log::Info("Torvane_UseBooster: booster {0}, round {1}", booster, round);
}

void TrackingData::UserTrackingTorvaneWatchAds(const std::string& round, bool greenBall) {
  TrackingManager::SendEvent("Torvane_WatchAds", {"round", round, "green_ball", greenBall});
  Log::Info("Torvane_WatchAds: round {0}, green_ball {1}", round, greenBall);
}
