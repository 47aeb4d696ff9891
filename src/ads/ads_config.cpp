/*
 * Ties the advertising settings to the keys they are stored under and answers lookups in them.
 * Each `Fields` lists a struct's members for the archive, with nested structs and vectors as plain
 * members. The finders search a vector from the front and return pointers into the settings
 * themselves, so their results last only as long as the settings object stays in place unchanged.
 */
#include "ads/ads_config.h"

namespace kivra::ads {
namespace {

// The member pointer serves as the projection of the search: with `&DisplayConfig::networkId` each
// entry's `networkId` is compared with `key`. Of two entries with the same key the first counts,
// and no match gives null. The result points into `entries`, so growing or destroying that vector
// invalidates it.
template <class Entry, class Key>
const Entry* FirstWith(const std::vector<Entry>& entries, Key Entry::* field, Key key) {
  const auto found = std::ranges::find(entries, key, field);
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace

void BaseAdsSetting::Fields(Archive& a) { a("manualLoad", manualLoad)("showAtLevel", showAtLevel); }

void InterstitialConfig::Fields(Archive& a) {
  // This `Fields` hides the base one, so without the explicit call `manualLoad` and `showAtLevel`
  // would not be listed for the format.
  BaseAdsSetting::Fields(a);
  a("showTimeGap", showTimeGap)("showTimeRewardedAdsGap", showTimeRewardedAdsGap);
}

void BannerConfig::Fields(Archive& a) {
  BaseAdsSetting::Fields(a);
  a("reloadInterval", reloadInterval)("refreshInterval", refreshInterval)("useCollapsible", useCollapsible);
}

void AppOpenAdsConfig::Fields(Archive& a) {
  BaseAdsSetting::Fields(a);
  a("showTimeGap", showTimeGap)("skipDayZero", skipDayZero)("showAtLaunch", showAtLaunch);
  a("showAtLaunchTimeout", showAtLaunchTimeout)("showAtFirstLaunch", showAtFirstLaunch);
}

void NativeAdsConfig::Fields(Archive& a) {
  BaseAdsSetting::Fields(a);
  a("noDelayRefresh", noDelayRefresh)("delayRefreshSeconds", delayRefreshSeconds);
}

void AdsPlacementNames::Fields(Archive& a) { a("type", type)("names", names); }

void AdsNetworkConfig::Fields(Archive& a) {
  a("id", id)("enabled", enabled)("enableSDKKey", enableSDKKey)("ios", ios)("android", android)("web", web);
  a("adsPlacementNames", adsPlacementNames)("adsPlacement2ndNames", adsPlacement2ndNames);
}

std::string DisplayConfig::ToString() const { return Format("{}|{}", EnumName(networkId), order); }

void DisplayConfig::Fields(Archive& a) {
  a("networkId", networkId)("order", order)("placement", placement)("placement2nd", placement2nd);
  a("useMultiPlacements", useMultiPlacements)("placements", placements)("placement2nds", placement2nds);
}

const DisplayConfig* AdsFormatConfig::FindDisplay(AdsNetworkID networkId) const {
  return FirstWith(displays, &DisplayConfig::networkId, networkId);
}

void AdsFormatConfig::Fields(Archive& a) { a("type", type)("displays", displays); }

void FormatUsage::Fields(Archive& a) { a("type", type)("order", order); }

std::map<AdsType, FormatUsage> NetworkUsage::Formats() const {
  std::map<AdsType, FormatUsage> byType;
  // Assignment overwrites an earlier entry, unlike the finders here, which stop at the first:
  // REWARDED as MAIN and then REWARDED as BACKUP leaves BACKUP.
  for (const FormatUsage& usage : formats) byType[usage.type] = usage;
  return byType;
}

void NetworkUsage::Fields(Archive& a) { a("id", id)("formats", formats); }

const AdsFormatConfig* AdsPlatformConfig::FindAdsFormat(AdsType type) const {
  return FirstWith(formats, &AdsFormatConfig::type, type);
}

void AdsPlatformConfig::Fields(Archive& a) { a("formats", formats)("usages", usages); }

const AdsNetworkConfig* AdsConfig::FindAdsNetwork(AdsNetworkID id) const {
  return FirstWith(networks, &AdsNetworkConfig::id, id);
}

// The result points to a member of this object. `Ads` hands it to the controllers, so the settings
// must not move or die while they run.
const BaseAdsSetting* AdsConfig::GetAdsSetting(AdsType type) const {
  switch (type) {
    case AdsType::BANNER: return &banner;
    case AdsType::INTERSTITIAL: return &interstitial;
    case AdsType::REWARDED: return &rewardedAds;
    case AdsType::NATIVE: return &nativeAds;
    case AdsType::APP_OPEN: return &appOpenAds;
    // Named although it has nothing to return. With no default case, a compiler that checks
    // switches over enums can point out a newly added type.
    case AdsType::RWD_INTER: break;
  }
  return nullptr;
}

// The quoted names are the stored keys. A member may be renamed freely, but changing its key loses
// touch with existing settings.
void AdsConfig::Fields(Archive& a) {
  a("maxSDKDebug", maxSDKDebug)("genAdmobId", genAdmobId);
  a("disableOptimizeInitialization", disableOptimizeInitialization);
  a("disableOptimizeAdLoading", disableOptimizeAdLoading);
  a("simulateAdsTest", simulateAdsTest)("simulateShowFailed", simulateShowFailed);
  a("simulateNoInterstitial", simulateNoInterstitial)("simulateNoRewardAds", simulateNoRewardAds);
  a("simulateNoRewardInterAds", simulateNoRewardInterAds)("showTestSuite", showTestSuite);
  a("interstitial", interstitial)("banner", banner)("rewardedAds", rewardedAds);
  a("appOpenAds", appOpenAds)("nativeAds", nativeAds);
  a("networks", networks)("ios", ios)("android", android)("web", web)("huawei", huawei);
}

}  // namespace kivra::ads
