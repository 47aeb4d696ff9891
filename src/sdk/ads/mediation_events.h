#pragma once

#include <map>
#include <string>

#include "engine/base/signal.h"
#include "sdk/ads/ad_error.h"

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

enum class MediatedFormat { Banner, Interstitial, Rewarded, AppOpen };

/// The callbacks of one format, whatever the ad unit. A rewarded ad is displayed, gives its reward, then is hidden.
struct MediatedAdEvents {
  engine::Signal<> onLoaded;
  engine::Signal<const AdError&> onLoadFailed;
  engine::Signal<> onDisplayed;
  engine::Signal<> onDisplayFailed;
  engine::Signal<> onClicked;
  engine::Signal<> onRewardReceived;
  engine::Signal<> onHidden;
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

  RevenuePaid& RevenuePaidOf(MediatedFormat format);
  MediatedAdEvents& Of(MediatedFormat format) { return byFormat[format]; }

 private:
  std::map<MediatedFormat, MediatedAdEvents> byFormat;
};

}  // namespace sdk
