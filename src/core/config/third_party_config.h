#pragma once

#include <string>

#include "core/singleton.h"

namespace kivra {

/// Which outside SDKs a build includes. It describes the build and switches nothing.
struct SymbolDefined {
  bool useGoogleMobileAds = false;
  bool useIronSrcAds = false;
  bool useEngineVendorAds = false;
  bool useNativeAdmob = false;
  bool useAppFlyer = false;
  bool useAdjust = false;
  bool useMaxSDK = false;
  bool useFacebookSDK = false;
  bool useFBInstant = false;
  bool useFBInstantAds = false;
  bool useJoliboxAds = false;
  bool useAdsByGoogle = false;
  bool useLionSDK = false;
  bool useAmazonSDK = false;
  bool useGameAnalytic = false;
  bool isUseAmazonMediation = false;
  bool isUseGoogleMobileAdsMediation = false;

  void Fields(Archive& a);
};

struct FirbaseConfig {
  std::string dynamicLinkDomain;
  std::string dynamicLinkPrefix;

  void Fields(Archive& a) { a("dynamicLinkDomain", dynamicLinkDomain)("dynamicLinkPrefix", dynamicLinkPrefix); }
};

/// The settings of the outside SDKs.
class ThirdPartyConfig final : public SingletonScriptObject<ThirdPartyConfig> {
 public:
  bool syncIds = true;
  SymbolDefined mobileDefine;
  SymbolDefined webGLDefine;
  // Higher layers own the records of these three sections, and get them from `Section`.
  Json trackingConfig;
  Json adsConfig;
  Json pushNotiConfig;
  FirbaseConfig firbaseConfig;

  /// `Section<AdsConfig>(&ThirdPartyConfig::adsConfig)`. What the section leaves out keeps its default.
  template <class T>
  static T Section(Json ThirdPartyConfig::* section) {
    return Archive::Read<T>(Require().*section, {.source = "GameAssets/ThirdPartyConfig.json", .strict = true});
  }

  void Fields(Archive& a);
};

}  // namespace kivra
