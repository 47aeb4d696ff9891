#pragma once

#include <string>

#include "engine/base/signal.h"

namespace sdk {

/// What the mediation SDK tells about one advertisement.
struct MediatedAdInfo {
  std::string adUnitId;
  /// "BANNER", "LEADER", "INTER", "REWARDED" or "APPOPEN".
  std::string adFormat;
  /// The network that served it.
  std::string networkName;
  /// In US dollars.
  double revenue = 0;
};

/// The mediation SDK's events that can be heard before it starts: `Service<sdk::MediationEvents>()`.
struct MediationEvents {
  /// With the ad unit's id.
  using RevenuePaid = engine::Signal<const std::string&, const MediatedAdInfo&>;

  /// Set before `onInitialized` is raised.
  bool initialized = false;
  engine::Signal<> onInitialized;

  RevenuePaid onBannerRevenuePaid;
  RevenuePaid onInterstitialRevenuePaid;
  RevenuePaid onRewardedRevenuePaid;
  RevenuePaid onAppOpenRevenuePaid;
};

}  // namespace sdk
