#pragma once

#include <functional>

#include "engine/prelude.h"
#include "sdk/ads/ad_error.h"
#include "sdk/ads/immersive_ads.h"

namespace local {

/// What every advertising stand-in gets its ads from, and the one screen they share: `Use<LocalAdServer>()`.
class LocalAdServer final : public Object, public sdk::ImmersiveAds {
 public:
  /// Either `onFailed`, or the others in this order.
  struct Showing {
    bool rewarded = false;
    Callback<> onDisplayed;
    /// Only for a rewarded ad that was watched to its end.
    Callback<> onReward;
    Callback<> onClosed;
    Callback<> onFailed;
  };

  static constexpr const char* kSourceName = "Test network";
  // Dollars for one impression.
  static constexpr double kFullScreenRevenue = 0.012;
  static constexpr double kInlineRevenue = 0.0004;

  /// Every load fails while this is set.
  bool noFill = false;
  /// Every full-screen show fails while this is set.
  bool failShow = false;

  static sdk::AdError NoFillError() { return {204, "No fill"}; }

  /// Answers a moment later, with whether there is an ad.
  Routine Load(Callback<bool> onDone);
  /// Begins in the next frame. It fails when the ad was not `loaded`, or another is on screen.
  Routine Present(bool loaded, Showing showing);
  /// Runs `call` in the next frame.
  Routine Later(Callback<> call);

  void FetchAd(Node& holder) override;

 private:
  bool screenTaken = false;
};

}  // namespace local
