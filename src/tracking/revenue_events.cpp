#include "engine/text/strings.h"
#include "tracking/attribution/adjust_tracking.h"
#include "tracking/attribution/apps_flyer_tracking.h"
#include "tracking/tracking_constants.h"
#include "tracking/tracking_manager.h"

namespace kivra::tracking {
namespace {

using namespace TrackingConstants;

constexpr const char* kAdManager = "admanager";
// Formats as the advertising SDKs name them...
constexpr const char* kBANNER = "BANNER";
constexpr const char* kLEADER = "LEADER";
constexpr const char* kINTER = "INTER";
constexpr const char* kREWARDED = "REWARDED";
// ...and as they are reported.
constexpr const char* kinterstitial = "interstitial";
constexpr const char* kbanner = "banner";
constexpr const char* krewarded_video = "rewarded_video";
/// Stands for the receipt, which is not reported.
constexpr const char* one = "1";
/// One impression that pays more than this is taken for a fault of the SDK.
constexpr double kMostPlausibleAdmobValue = 0.5;

std::string ReportedFormat(const std::string& adFormat) {
  if (adFormat == kINTER) return kinterstitial;
  if (adFormat == kBANNER || adFormat == kLEADER) return kbanner;
  if (adFormat == kREWARDED) return krewarded_video;
  return adFormat;
}

}  // namespace

void TrackingManager::OnAdsImpress(Text adNetwork, Text medium, Text adsSource, Text adUnitName, Text adFormat,
                                   Text currency, double value) {
  if (*ignoreGAMAdImpression && adsSource == kAdManager) return;

  SendEvent(kAdsImpression, {"ad_platform", adNetwork, "medium", medium, "ad_source", adsSource, "ad_unit_name",
                             adUnitName, kAdFormat, adFormat, kCurrency, currency, kValue, value});
  OnAdRevenueSdk(adFormat, currency, value);
  if (adNetwork == "AppLovin") {
    AppsFlyerTracking::OnAdRevenueMax(adsSource, value, currency, adFormat);
  } else if (adNetwork == "ironSource") {
    AppsFlyerTracking::OnAdRevenueIronSource(adsSource, value, currency, adFormat);
  }
}

void TrackingManager::OnAdRevenueSdk(Text adFormat, Text currency, double value) {
  SendEvent(kAdsRevenueSdk, {kAdFormat, ReportedFormat(adFormat), kLevel, Level(), kLevelMode, LevelMode(), kValue,
                             value, kCurrency, currency});
}

void TrackingManager::OnAdRevenueSdkError(Text adFormat, Text currency, double value) {
  SendEvent(kAdsRevenueSdkError,
            {kLevel, Level(), kLevelMode, LevelMode(), kAdFormat, adFormat, kValue, value, kCurrency, currency});
}

void TrackingManager::OnAdmobAdRevenue(const ads::AdsValue& adsValue) {
  const auto& [unit, format, source, value, currency, precision] = adsValue;
  if (value > kMostPlausibleAdmobValue) {
    OnAdRevenueSdkError(format, currency, value);
    return;
  }
  SendEvent(kAdmobAdRevenue,
            {kValueMicros, value, kCurrency, currency, kPrecision, precision, kAdunitid, unit, kNetwork, kAdmobNative});
  OnAdRevenueSdk(format, currency, value);
  AppsFlyerTracking::OnAdRevenueAdmob(source, value, currency, format);
  AdjustTracking::OnAdRevenueAdmob(source, value, currency, unit, format);
}

void TrackingManager::OnIAPPurchased(Text price, Text currency, int quantity, Text productId, Text rewardId) {
  SendEvent(kIAPSdk, {kRevenue, price, kCurrency, currency, kQuantity, quantity, kContentId, productId, kReceiptId, one,
                      kRewardId, rewardId, kLevel, Level(), kLevelMode, LevelMode(), kValue, price});
  AdjustTracking::SendIAPRevenue(Strings::ParseDouble(price).value_or(0), currency);
}

}  // namespace kivra::tracking
