#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "ads/ads_values.h"
#include "core/base_data.h"

// The section "adsConfig" of GameAssets/ThirdPartyConfig.json.

namespace kivra::ads {

struct BaseAdsSetting {
  bool manualLoad = false;
  /// The player's level from which the format is enabled.
  int showAtLevel = 3;

  void Fields(Archive& a);
};

/// A copy of a format's own fields, with those of `BaseAdsSetting` back at their defaults.
template <std::derived_from<BaseAdsSetting> Setting>
Setting CopyOwnFields(Setting setting) {
  static_cast<BaseAdsSetting&>(setting) = {};
  return setting;
}

struct InterstitialConfig : BaseAdsSetting {
  /// Seconds from one interstitial to the next.
  int showTimeGap = 60;
  /// Seconds from the end of a rewarded ad to the next interstitial.
  int showTimeRewardedAdsGap = 60;

  void Fields(Archive& a);
};

struct BannerConfig : BaseAdsSetting {
  /// Seconds of real time to the next load: after a failed one, and after an impression.
  float reloadInterval = 3;
  float refreshInterval = 30;
  bool useCollapsible = false;

  void Fields(Archive& a);
};

struct RewardAdConfig : BaseAdsSetting {};

struct AppOpenAdsConfig : BaseAdsSetting {
  /// Seconds from the end of any full-screen ad to the next app-open ad.
  int showTimeGap = 60;
  /// No app-open ad on the day of the first open.
  bool skipDayZero = false;
  /// Shows the first ad that loads, if that takes no more than `showAtLaunchTimeout` seconds (0 for no limit).
  bool showAtLaunch = false;
  float showAtLaunchTimeout = 5;
  bool showAtFirstLaunch = false;

  void Fields(Archive& a);
};

struct NativeAdsConfig : BaseAdsSetting {
  bool noDelayRefresh = false;
  int delayRefreshSeconds = 30;

  void Fields(Archive& a);
};

struct PlatformConfig {
  std::string sdkKey;

  void Fields(Archive& a) { a("sdkKey", sdkKey); }
};

struct AdsPlacementNameDefine : BaseData {
  AdsPlacementNameDefine() = default;
  explicit AdsPlacementNameDefine(std::string name) : BaseData(std::move(name)) {}
};

struct AdsPlacementNames {
  AdsType type{};
  std::vector<AdsPlacementNameDefine> names;

  void Fields(Archive& a);
};

struct AdsNetworkConfig {
  AdsNetworkID id{};
  bool enabled = false;
  bool enableSDKKey = true;
  ads::PlatformConfig ios;
  ads::PlatformConfig android;
  ads::PlatformConfig web;
  std::vector<AdsPlacementNames> adsPlacementNames;
  std::vector<AdsPlacementNames> adsPlacement2ndNames;

  const ads::PlatformConfig& PlatformConfig() const { return android; }
  void Fields(Archive& a);
};

/// How one network serves one format.
struct DisplayConfig {
  AdsNetworkID networkId{};
  /// The place in the waterfall, lower first.
  int order = 1;
  /// The network's ad units.
  std::string placement;
  std::string placement2nd;
  bool useMultiPlacements = false;
  std::vector<std::string> placements;
  std::vector<std::string> placement2nds;

  std::string ToString() const;
  void Fields(Archive& a);
};

struct AdsFormatConfig {
  AdsType type{};
  std::vector<DisplayConfig> displays;

  const DisplayConfig* FindDisplay(AdsNetworkID networkId) const;
  void Fields(Archive& a);
};

struct FormatUsage {
  enum class ORDER { NONE, MAIN, BACKUP };

  AdsType type{};
  ORDER order = ORDER::NONE;

  void Fields(Archive& a);
};

struct NetworkUsage {
  AdsNetworkID id{};
  std::vector<FormatUsage> formats;

  /// By type; of two entries for one type the later counts.
  std::map<AdsType, FormatUsage> Formats() const;
  void Fields(Archive& a);
};

struct AdsPlatformConfig {
  std::vector<AdsFormatConfig> formats;
  std::vector<NetworkUsage> usages;

  const AdsFormatConfig* FindAdsFormat(AdsType type) const;
  void Fields(Archive& a);
};

struct AdTypeConfig {
  std::string placement;
  int value = 0;

  void Fields(Archive& a) { a("placement", placement)("value", value); }
};

struct AdsActiveConfig {
  std::any adsNetwork;
};

struct AdsConfig {
  /// In debug mode, opens the mediation SDK's debugger once it has started.
  bool maxSDKDebug = false;
  bool genAdmobId = false;
  bool disableOptimizeInitialization = false;
  bool disableOptimizeAdLoading = false;
  /// Makes the mobile-ads network ask for its test ad units.
  bool simulateAdsTest = false;
  bool simulateShowFailed = false;
  bool simulateNoInterstitial = false;
  bool simulateNoRewardAds = false;
  bool simulateNoRewardInterAds = false;
  bool showTestSuite = false;

  InterstitialConfig interstitial;
  BannerConfig banner;
  RewardAdConfig rewardedAds;
  AppOpenAdsConfig appOpenAds;
  NativeAdsConfig nativeAds;

  std::vector<AdsNetworkConfig> networks;
  AdsPlatformConfig ios;
  AdsPlatformConfig android;
  AdsPlatformConfig web;
  AdsPlatformConfig huawei;

  /// The layout in use.
  const AdsPlatformConfig& AdsPlatform() const { return android; }
  const AdsNetworkConfig* FindAdsNetwork(AdsNetworkID id) const;
  /// Null for the rewarded interstitial, which has no settings.
  const BaseAdsSetting* GetAdsSetting(AdsType type) const;
  void Fields(Archive& a);
};

/// The remote values that gate and pace the formats. Each is read at the moment of use.
namespace RemoteConfigKey {
inline constexpr const char* kAppopen_ads_show_gap = "appopen_ads_show_gap";
inline constexpr const char* kAppopen_ads_show_level = "appopen_ads_show_level";
inline constexpr const char* kShow_app_open_ads_first_launch = "show_app_open_ads_first_launch";
inline constexpr const char* kInter_ads_show_level = "interstitial_ads_show_level";
inline constexpr const char* kInter_ads_show_gap = "interstitial_ads_show_gap";
inline constexpr const char* kRewarded_ads_show_level = "rewarded_ads_show_level";
inline constexpr const char* kRewarded_ads_show_gap_inter = "rewarded_ads_show_gap_inter";
inline constexpr const char* kRewarded_ads_show_gap = "rewarded_ads_show_gap";
inline constexpr const char* kBanner_ads_show_level = "banner_ads_show_level";
inline constexpr const char* kNative_ads_show_level = "native_ads_show_level";
}  // namespace RemoteConfigKey

}  // namespace kivra::ads
