#pragma once

#include "local/analytics/local_tracking.h"
#include "support/game_test.h"

/// The booted game on an empty main scene, with what its analytics stand-ins have received.
class TrackingTest : public GameTest {
 protected:
  TrackingTest() {
    game.mainScene = [](Node&) {};
  }

  static const local::Journal& CloudEvents() { return Use<local::LocalAnalytics>().events; }
  static const local::Journal& AttributionEvents() { return Use<local::LocalAttribution>().events; }
  /// Lets the posts that are under way arrive.
  const local::Journal& MakerPosts() {
    Frames(2);
    return Use<local::LocalAnalyticsServer>().Posts();
  }
};
