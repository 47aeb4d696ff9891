#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "tracking/tracking_config.h"
#include "tracking/tracking_event.h"
#include "tracking/vendors/tracking_vendor.h"

namespace kivra::tracking {

/// The hub that every analytics event passes through, and the catalogue of the framework's own events.
/// Events sent before `Init` are dropped.
class TrackingManager final : public SingletonMono<TrackingManager> {
 public:
  using Text = const std::string&;
  /// Left out of the event when absent; an empty text is sent.
  using OptionalText = const std::optional<std::string>&;

  static constexpr const char* kLifeTime = "life_time";

  /// The player's whole play time in seconds, which the core cycle keeps up to date.
  inline static AppLocal<double> lifeTime;
  inline static AppLocal<bool> ignoreGAMAdImpression;

  /// Builds and starts the vendors that the settings list.
  static void Init();

  /// Adds the default parameters and the life time to `event`.
  static void SendEvent(TrackingEvent& event);
  static void SendEvent(TrackingEvent&& event) { SendEvent(event); }
  /// `SendEvent("PlayMode", {"level_mode", mode})`
  static void SendEvent(Text eventName, const EventPairs& contents = {});
  /// Goes into every event that lacks `key`. Throws for a null value.
  static void SetDefaultEventParameters(Text key, Json value);
  static void OnUserLogin(Text authId);

  // What revenue events report: that of the last level event, and 1 and "Normal" before any.
  static int& Level();
  static std::string& LevelMode();

  // Start-up, days, tutorials, screens and sign-in
  static void OnBootStep(int step);
  static void OnBootCompleted();
  /// Counts the day, and reports days 2 to 30.
  static void OnFirstLoginDay();
  static void OnTutorialBegin(Text trackingId);
  static void OnTutorialSkipped(Text trackingId, Text step);
  static void OnTutorialSkipped(Text trackingId, int step);
  static void OnTutorialCompleted(Text trackingId);
  static void OnTutorialStepCompleted(Text trackingId, Text step);
  static void OnTutorialStepCompleted(Text trackingId, int step);
  static void OnEnterView(Text view);
  static void OnOpenPopup(Text name);
  static void OnButtonClick(Text category, Text name);
  static void OnAuthRequired();
  static void OnAuthSuccess();
  static void OnAuthFailed();
  // Hooks that report nothing.
  static void OnGameStart() {}
  static void OnGameEnded() {}

  // Levels, matches and currencies
  static void OnLevelStart(int level, Text levelMode, int attemptNum, std::optional<int> score = {});
  static void OnLevelContinue(int level, Text levelMode, int attemptNum, OptionalText itemUsed = {},
                              OptionalText phase = {}, std::optional<int> score = {}, OptionalText loseCause = {});
  static void OnLevelEnd(int level, Text levelMode, int attemptNum, int score, bool win, int playTime, int actionNum,
                         int continueNum, int useItemNum, OptionalText loseCause, int remainTime, int remainMove,
                         int remainItem, int remainSpace);
  static void OnLevelFail(int level, Text levelMode, int attemptNum, std::optional<int> score = {});
  static void OnLevelRestart(int level, Text levelMode, int attemptNum, std::optional<int> score = {});
  /// Counts the match, and reports the first 70.
  static void OnMatchFinished();
  static void OnEarnCurrency(std::int64_t value, OptionalText currency, OptionalText source,
                             OptionalText sourceContent);
  static void OnSpendCurrency(std::int64_t value, OptionalText currency, OptionalText source,
                              OptionalText sourceContent);

  // Advertising
  static void OnInterstitialShow(Text adNetwork, Text placement, OptionalText context);
  static void OnInterstitialLoad(Text adNetwork, Text placement);
  static void OnInterstitialClick(Text adNetwork, Text placement);
  static void OnInterstitialLoadFailed(Text adNetwork, Text placement);
  static void OnInterstitialNoFill();
  static void OnBannerShow(Text adNetwork, Text placement);
  static void OnBannerLoad(Text adNetwork, Text placement);
  static void OnBannerLoadFailed(Text adNetwork, Text placement);
  static void OnBannerNoFill();
  static void OnRewardAdsLoad(Text adNetwork, Text placement);
  static void OnRewardAdsLoadFailed(Text adNetwork, Text placement);
  static void OnRewardAdsClick(Text adNetwork, Text placement, OptionalText context);
  static void OnRewardAdsShow(Text adNetwork, Text placement, OptionalText context);
  static void OnRewardAdsComplete(Text adNetwork, Text placement, OptionalText context);
  static void OnRewardAdsCanceled(Text adNetwork, Text placement, OptionalText context);
  static void OnRewardAdsNoFill();
  static void OnRewardInterShow(Text adNetwork, Text placement, OptionalText context);
  static void OnRewardInterShowComplete(Text adNetwork, Text placement);
  static void OnRewardInterCancel(Text adNetwork, Text placement, OptionalText context);
  static void OnRewardInterNoFill();
  static void OnAppOpenAdShow();
  static void OnAppOpenAdNoFill(Text adNetwork, Text placement);
  static void OnNativeShow();
  static void OnNativeLoadFailed(Text adNetwork, Text placement);
  static void OnNativeNoFill();

  // Purchases
  static void OnIAPPurchaseStart(Text productId);
  static void OnIAPPurchaseFailed(Text productId);
  static void OnFirstIAPPurchased();

  // Revenue, which also goes to the attribution SDKs
  static void OnAdsImpress(Text adNetwork, Text medium, Text adsSource, Text adUnitName, Text adFormat, Text currency,
                           double value);
  static void OnAdRevenueSdk(Text adFormat, Text currency, double value);
  static void OnAdRevenueSdkError(Text adFormat, Text currency, double value);
  static void OnAdmobAdRevenue(const ads::AdsValue& adsValue);
  /// `price` is decimal text such as "4.99", so that it is never rounded.
  static void OnIAPPurchased(Text price, Text currency, int quantity, Text productId, Text rewardId);

  void OnAppQuit() override;

 private:
  void BuildVendors();
  void RouteCustomEvents();
  void OnEvent(TrackingEvent& event);

  std::vector<std::unique_ptr<TrackingVendor>> vendors;
  std::vector<TrackingVendor*> defaults;
  /// By the hash of the event's name.
  std::map<int, std::vector<TrackingVendor*>> customVendors;
  EventParameters defaultEventParameters;
  std::optional<TrackingConfig> trackingConfig;
};

}  // namespace kivra::tracking
