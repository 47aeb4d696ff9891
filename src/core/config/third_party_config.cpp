/*
 * Maps the settings of the outside SDKs to their stored keys.
 */
#include "core/config/third_party_config.h"

namespace kivra {

// The mobile and the web build share this record, so a switch added here appears under both
// `mobileDefine` and `webGLDefine`.
void SymbolDefined::Fields(Archive& a) {
  a("useGoogleMobileAds", useGoogleMobileAds)("useIronSrcAds", useIronSrcAds);
  a("useEngineVendorAds", useEngineVendorAds)("useNativeAdmob", useNativeAdmob);
  a("useAppFlyer", useAppFlyer)("useAdjust", useAdjust)("useMaxSDK", useMaxSDK);
  a("useFacebookSDK", useFacebookSDK)("useFBInstant", useFBInstant)("useFBInstantAds", useFBInstantAds);
  a("useJoliboxAds", useJoliboxAds)("useAdsByGoogle", useAdsByGoogle)("useLionSDK", useLionSDK);
  a("useAmazonSDK", useAmazonSDK)("useGameAnalytic", useGameAnalytic);
  a("isUseAmazonMediation", isUseAmazonMediation)("isUseGoogleMobileAdsMediation", isUseGoogleMobileAdsMediation);
}

void ThirdPartyConfig::Fields(Archive& a) {
  a("syncIds", syncIds)("mobileDefine", mobileDefine)("webGLDefine", webGLDefine);
  // These three are stored as plain JSON, and their contents are only interpreted when `Section`
  // reads one into a record.
  a("trackingConfig", trackingConfig)("adsConfig", adsConfig)("pushNotiConfig", pushNotiConfig);
  // The key is spelled like the field, and stored data must match it letter for letter.
  a("firbaseConfig", firbaseConfig);
}

}  // namespace kivra
