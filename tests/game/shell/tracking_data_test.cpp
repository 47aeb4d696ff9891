/*
 * Sends tracking calls through the running game and reads the last matching event back from the
 * local analytics.
 */
#include "game/shell/data/tracking_data.h"

#include "game/shell/shell_test.h"
#include "local/analytics/local_backend.h"

namespace {

using ShellTracking = ShellTest;

// Dump gives JSON text, so a string keeps its quotes and is compared as "T1" with them.
std::string LastValue(std::string_view event, const std::string& key) {
  return Use<local::LocalAnalytics>().events.Last(event)[key].Dump();
}

TEST_F(ShellTracking, APhaseReportsItsPlayTimeInBuckets) {
  // Tests both sides of each limit: 25 is the last T1, 26 the first T2, 41 the first T3.
  for (const auto& [seconds, bucket] : {std::pair{25, R"("T1")"}, {26, R"("T2")"}, {40, R"("T2")"}, {41, R"("T3")"}}) {
    TrackingData::Ins()->UserTrackingRound("FIRSTROUND_QUESTION_2", seconds, false, "TRUE");
    EXPECT_EQ(LastValue("FIRSTROUND_QUESTION_2", "play_time"), bucket) << seconds;
  }
}

TEST_F(ShellTracking, ModesAreReportedByName) {
  TrackingData::Ins()->UserTrackingPlayMode(GameDefine::Mode::iq115);
  TrackingData::Ins()->UserTrackingPlayTorvaneMode(Brevano::GameMode::LUXURY);
  Press("PlayBrevano");
  EXPECT_EQ(LastValue("PlayMode", "level_mode"), R"("iq115")");
  EXPECT_EQ(LastValue("Torvane_Play", "drop_ball_mode"), R"("LUXURY")");
  EXPECT_EQ(Use<local::LocalAnalytics>().events.Count("Torvane_GoToMode"), 1);
}

}  // namespace
