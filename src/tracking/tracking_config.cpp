#include "tracking/tracking_config.h"

#include "core/config/third_party_config.h"

namespace kivra::tracking {

void AppFlyerConfig::Fields(Archive& a) {
  a("androidKey", androidKey)("iosKey", iosKey)("androidUriSchemes", androidUriSchemes);
  a("iOSUrlIdentifier", iOSUrlIdentifier)("iOSUrlSchemes", iOSUrlSchemes);
  a("iOSUniversalLinkDomains", iOSUniversalLinkDomains);
}

void VendorConfig::Fields(Archive& a) {
  BaseData::Fields(a);
  a("className", className)("enabled", enabled)("asDefault", asDefault);
}

TrackingConfig TrackingConfig::Load() {
  return ThirdPartyConfig::Section<TrackingConfig>(&ThirdPartyConfig::trackingConfig);
}

void TrackingConfig::Fields(Archive& a) {
  a("debugLog", debugLog)("appFlyerConfig", appFlyerConfig)("androidAdjust", androidAdjust)("iosAdjust", iosAdjust);
  a("useAdjustSandbox", useAdjustSandbox)("sendAdRevToAdjust", sendAdRevToAdjust);
  a("ignoreGAMAdRev", ignoreGAMAdRev)("ignoreGAMAdImpression", ignoreGAMAdImpression);
  a("kivraUrl", kivraUrl)("vendors", vendors)("customEvents", customEvents);
}

}  // namespace kivra::tracking
