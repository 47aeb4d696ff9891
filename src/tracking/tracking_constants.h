#pragma once

/// The names of the events and their parameters, as the vendors get them.
namespace kivra::tracking::TrackingConstants {

// Advertising
inline constexpr const char* kInterstitial = "interstitial";
inline constexpr const char* kInterstitialLoad = "interstitial_load";
inline constexpr const char* kInterstitialLoadFailed = "interstitial_load_fail";
inline constexpr const char* kInterstitialClick = "interstitial_click";
inline constexpr const char* kInterstitialNoFill = "interstitial_no_fill";
inline constexpr const char* kBanner = "banner";
inline constexpr const char* kBannerLoad = "banner_load";
inline constexpr const char* kBannerLoadFailed = "banner_load_fail";
inline constexpr const char* kBannerNoFill = "banner_no_fill";
inline constexpr const char* kRewardAds = "rewarded";
inline constexpr const char* kRewardAdsLoad = "rewarded_load";
inline constexpr const char* kRewardAdsLoadFailed = "rewarded_load_fail";
inline constexpr const char* kRewardAdsClick = "rewarded_click";
inline constexpr const char* kRewardAdsComplete = "rewarded_complete";
inline constexpr const char* kRewardAdsNoFill = "rewarded_no_fill";
inline constexpr const char* kRewardAdsCancel = "rewarded_cancel";
inline constexpr const char* kNative = "native";
inline constexpr const char* kNativeNoFill = "native_no_fill";
inline constexpr const char* kNativeLoadFailed = "native_load_failed";
inline constexpr const char* kAdsImpression = "ad_impression";
inline constexpr const char* kRewardInter = "reward_inter";
inline constexpr const char* kRewardInterComplete = "reward_inter_complete";
inline constexpr const char* kRewardInterNoFill = "reward_inter_no_fill";
inline constexpr const char* kRewardInterCancel = "reward_inter_cancel";
inline constexpr const char* kAppOpenAd = "appopen_ad";
inline constexpr const char* kAppOpenAdNoFill = "appopen_ad_no_fill";

// Purchases
inline constexpr const char* kIAPStart = "iap_start";
inline constexpr const char* kIAPSuccess = "iap_success";
inline constexpr const char* kIAPFailed = "iap_failed";
inline constexpr const char* kFirstIAPPurchase = "in_app_purchase_1";

// Start-up, tutorials and screens
inline constexpr const char* kBootStep = "boot_step";
inline constexpr const char* kBootCompleted = "boot_completed";
inline constexpr const char* kStep = "step";
inline constexpr const char* kDayPlayed = "day_play";
inline constexpr const char* kTutorialBegin = "tutorial_begin";
inline constexpr const char* kTutorialSkipped = "tutorial_skip";
inline constexpr const char* kTutorialComplete = "tutorial_complete";
inline constexpr const char* kTutorialCompleteStep = "tutorial_step";
inline constexpr const char* kBtnClick = "btn_click";
inline constexpr const char* kEnterView = "enter_view";
inline constexpr const char* kOpenPopup = "open_popup";

// Levels, matches and currencies
inline constexpr const char* kGameStart = "game_start";
inline constexpr const char* kLevelStart = "level_start";
inline constexpr const char* kLevelEnd = "level_end";
inline constexpr const char* kLevelContinue = "level_continue";
inline constexpr const char* kLevelFail = "level_fail";
inline constexpr const char* kLevelRestart = "level_restart";
inline constexpr const char* kLevelUp = "level_up";
inline constexpr const char* kMatchFinished = "match_finished";
inline constexpr const char* kEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* kSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kItemName = "item_name";
inline constexpr const char* kVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* kSource = "source";
inline constexpr const char* kSourceContent = "source_content";

// Sign-in
inline constexpr const char* kAuthRequired = "auth_required";
inline constexpr const char* kAuthSuccess = "auth_success";
inline constexpr const char* kAuthFailed = "auth_failed";
inline constexpr const char* kUserLogin = "user_login";

// Revenue
inline constexpr const char* kAdFormat = "ad_format";
inline constexpr const char* kAdNetwork = "ad_network";
inline constexpr const char* kPlacement = "placement";
inline constexpr const char* kAdmobAdRevenue = "admob_ad_revenue";
inline constexpr const char* kAdmobNative = "admob_native";
inline constexpr const char* kIAPSdk = "iap_sdk";
inline constexpr const char* kAdsRevenueSdk = "ad_revenue_sdk";
inline constexpr const char* kAdsRevenueSdkError = "ad_revenue_sdk_error";

// Parameters
inline constexpr const char* kLevel = "level";
inline constexpr const char* kLevelMode = "level_mode";
inline constexpr const char* kAttemptNum = "attempt_num";
inline constexpr const char* kActionNum = "action_num";
inline constexpr const char* kContinueNum = "continue_num";
inline constexpr const char* kUseItemNum = "use_item_num";
inline constexpr const char* kLevelScore = "level_score";
inline constexpr const char* kLevelReward = "level_reward";
inline constexpr const char* kLoseCause = "lose_cause";
inline constexpr const char* kRemainTime = "remain_time";
inline constexpr const char* kRemainMove = "remain_move";
inline constexpr const char* kRemainSpace = "remain_space";
inline constexpr const char* kRemainItem = "remain_item";
inline constexpr const char* kProductId = "productId";
inline constexpr const char* kPlayTime = "play_time";
inline constexpr const char* kPhase = "phase";
inline constexpr const char* kItemUsed = "item_used";
inline constexpr const char* kInAppPurchase = "in_app_purchase";
inline constexpr const char* kRevenue = "revenue";
inline constexpr const char* kValue = "value";
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kQuantity = "quantity";
inline constexpr const char* kContentId = "content_id";
inline constexpr const char* kOrderId = "order_id";
inline constexpr const char* kReceiptId = "receipt_id";
inline constexpr const char* kRewardId = "reward_id";
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kWin = "win";
inline constexpr const char* kTutorialId = "tutorial_id";
inline constexpr const char* kContent = "content";
inline constexpr const char* kValueMicros = "valuemicros";
inline constexpr const char* kPrecision = "precision";
inline constexpr const char* kAdunitid = "adunitid";
inline constexpr const char* kNetwork = "network";

}  // namespace kivra::tracking::TrackingConstants
