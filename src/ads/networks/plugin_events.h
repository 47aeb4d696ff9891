#pragma once

#include <string>

#include "engine/prelude.h"
#include "tracking/ads_records.h"

// The channels that the bridges to the Android plug-ins raise, always on the main thread.

namespace kivra::ads {

struct AppOpenAdEvent {
  /// With the ad unit.
  inline static AppLocal<Signal<const std::string&>> OnAdShowed, OnAdLoaded, OnAdLoadedFailed;
  inline static AppLocal<Signal<>> OnAdClosed;
  inline static AppLocal<Signal<const AdsValue&>> onAdsPaidEvent;
};

/// A key is the number of a `NativeAdsType`, as text.
struct NativeAdsEvent {
  inline static AppLocal<Signal<const std::string&>> OnAdLoaded;
  /// With the key and the placement.
  inline static AppLocal<Signal<const std::string&, const std::string&>> OnAdLoadedFailed;
  inline static AppLocal<Signal<const AdsValue&>> onAdsPaidEvent;
};

}  // namespace kivra::ads
