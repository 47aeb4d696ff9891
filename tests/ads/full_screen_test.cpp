/*
 * Drives full-screen ads through the public calls and checks what the game sees of them: input,
 * time scale, answers to requests and gaps between ads. The first group covers interstitial and
 * rewarded formats, the second the app open ad, which appears on coming back to the game or at
 * launch. Waiting is simulated: Calendar::Advance moves the clock for the gaps, while Seconds and
 * Frames run the game for loads and retries.
 */
#include "ads/ads_test.h"
#include "core/purchase_listener.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "sdk/billing/product.h"

namespace {

using namespace kivra;
using FullScreenAds = AdsTest;

/// Reads the pointer and the keys directly, as the game modes do.
struct InputWatcher final : Component {
  int seen = 0;
  void OnFrame() override {
    // The sum grows by at most one a frame, since || gives 0 or 1 however many of the three are
    // true.
    seen += Input::PointerWentDown() || Input::PointerWentUp() || Input::KeyWentDown(Key::Escape);
  }
};

TEST_F(FullScreenAds, KeepTapsAndKeysFromTheGame) {
  const auto& watcher = Scene::Root().AddChild("Game").Add<InputWatcher>();
  Ads::ShowRewardAds(Answer());
  ASSERT_TRUE(AdAppears());
  driver.Tap(Vec2(540, 960));
  driver.PressKey(Key::Escape);
  SkipAd();
  EXPECT_EQ(watcher.seen, 0);

  driver.Tap(Vec2(540, 960));
  // One frame for the press and one for the release, which also shows that the watcher does see
  // input once the ad is gone.
  EXPECT_EQ(watcher.seen, 2);
}

TEST_F(FullScreenAds, RestoreTheSpeedFromBeforeTheFirstOfTwoPauses) {
  Time::SetScale(2);
  Ads::ResumeGame();
  Ads::PauseGame();
  // The scale is already 0 here; if this pause kept it as the one to restore, the game would stay
  // stopped.
  Ads::PauseGame();
  Frames(2);
  EXPECT_EQ(Time::Scale(), 0);
  Ads::ResumeGame();
  Frames(2);
  EXPECT_EQ(Time::Scale(), 2);
  EXPECT_FALSE(Service<Audio>().IsPaused());
}

TEST_F(FullScreenAds, InterstitialsKeepAGapAfterEveryAdUnlessForced) {
  Ads::ShowInterstitial(Answer());
  WatchAd();
  Calendar::Advance(58);
  Ads::ShowInterstitial(Answer());
  EXPECT_EQ(answers, (Answers{true, false}));

  *Ads::ForceShowInterstitial = true;
  Ads::ShowInterstitial();
  SkipAd();
  // The forced ad used up the flag, so the gap holds again.
  Ads::ShowInterstitial();
  EXPECT_FALSE(AdAppears());

  Calendar::Advance(60);
  // A rewarded ad starts the gap anew, though 60 seconds had passed since the last interstitial.
  Ads::ShowRewardAds({});
  SkipAd();
  Ads::ShowInterstitial();
  EXPECT_FALSE(AdAppears());
  Calendar::Advance(60);
  Ads::ShowInterstitial();
  EXPECT_TRUE(AdAppears());
  // The first, the forced and the last one; refused requests and the rewarded ad do not count.
  EXPECT_EQ(Preferences::GetInt("kvr_inter_num"), 3);
}

TEST_F(FullScreenAds, RemoteValuesChangeTheGapAndRemoveFormats) {
  WriteAsset("StandIns/RemoteValues.json", R"({"interstitial_ads_show_gap": 5, "disable_banner": true})");
  Restart();
  Restart();  // What one run fetches decides the formats of the next.
  EXPECT_FALSE(Ads::GetAdsController(AdsType::BANNER));

  Ads::ShowInterstitial();
  SkipAd();
  Calendar::Advance(5);
  Ads::ShowInterstitial();
  EXPECT_TRUE(AdAppears());
}

TEST_F(FullScreenAds, AnswerFalseAfterAFailedShowOrNoFillAndThenWorkAgain) {
  const std::pair<AdsType, std::function<void()>> requests[] = {
      {AdsType::INTERSTITIAL, [this] { Ads::ShowInterstitial(Answer()); }},
      {AdsType::REWARDED, [this] { Ads::ShowRewardAds(Answer()); }},
      {AdsType::RWD_INTER, [this] { Ads::ShowRewardInter(Answer()); }},
  };
  for (const auto& [type, request] : requests) {
    SCOPED_TRACE(EnumName(type));
    answers.clear();
    Server().failShow = Server().noFill = true;
    request();
    Seconds(0.5);
    EXPECT_FALSE(Ads::IsShowing(type));
    EXPECT_TRUE(Ads::IsDisplayable(AdsType::APP_OPEN));
    // Nothing is loaded by now and no frame runs before the check, so the refusal has to come at
    // once.
    request();
    EXPECT_EQ(answers, (Answers{false, false}));

    Server().failShow = Server().noFill = false;
    Seconds(Ads::ReloadInterval);
    request();
    WatchAd();
    Ads::SetDisplayable(type, false);
    request();
    EXPECT_EQ(answers, (Answers{false, false, true, false}));
    EXPECT_EQ(Time::Scale(), 1);
  }
  EXPECT_EQ(Recorded("rewarded_no_fill"), 1);
}

TEST_F(FullScreenAds, TwoInterstitialUnitsShareOneRetry) {
  RestartWith([](AdsConfig& config) { config.android.formats[1].displays[0].placement2nd = "second"; });
  int failures = 0;
  Ads::OnInterAdLoadFailed->Connect(*app, [&](auto&&...) { ++failures; });
  Server().noFill = true;
  Ads::LoadInterstitial();
  Seconds(11);
  // Four rounds of the two units; a separate retry for each unit's failure would give more.
  EXPECT_EQ(failures, 8);
}

class AppOpenAds : public AdsTest {
 protected:
  void BeginNextDay() {
    Calendar::Advance(24 * 60 * 60);
    Restart();
  }
  bool ShowsOnResume() {
    LeaveAndComeBack();
    return AdAppears();
  }
  static void Tell(const std::function<void(IPurchaseListener&)>& step) { Service<PurchaseListeners>().Tell(step); }
  static void BeginPurchase() { Tell(&IPurchaseListener::OnPurchaseBegin); }
  static void CompletePurchase() {
    Tell([](IPurchaseListener& listener) { listener.OnPurchaseCompleted({}); });
  }
};

TEST_F(AppOpenAds, ShowOnResumeButNotOnTheFirstDayOrWithinTheGap) {
  EXPECT_FALSE(ShowsOnResume());
  BeginNextDay();
  ASSERT_TRUE(ShowsOnResume());
  EXPECT_TRUE(Ads::IsShowing(AdsType::APP_OPEN));
  // Time runs on behind an app open ad, whereas a rewarded one sets the scale to 0.
  EXPECT_EQ(Time::Scale(), 1);
  SkipAd();
  EXPECT_FALSE(Ads::IsShowing(AdsType::APP_OPEN));
  EXPECT_FALSE(ShowsOnResume());

  Calendar::Advance(60);
  Ads::ShowRewardAds({});
  SkipAd();
  EXPECT_FALSE(ShowsOnResume());
  Calendar::Advance(60);
  EXPECT_TRUE(ShowsOnResume());
}

TEST_F(AppOpenAds, WaitForTheLastOfOverlappingSuspensions) {
  BeginNextDay();
  CompletePurchase();  // Delivered again at start, with no begin.
  EXPECT_TRUE(Ads::IsDisplayable(AdsType::APP_OPEN));

  BeginPurchase();
  Ads::ShowRewardAds({});
  SkipAd();
  // Takes the gap out of the question, so that the open purchase is what holds the ad back.
  Calendar::Advance(60);
  EXPECT_FALSE(ShowsOnResume());
  CompletePurchase();
  EXPECT_TRUE(ShowsOnResume());
}

TEST_F(AppOpenAds, StayOffWhenThePurchaseItselfSwitchedThemOff) {
  BeginPurchase();
  Ads::SetDisplayable(AdsType::APP_OPEN, false);
  // Ending the suspension must not bring back a format that was switched off while it lasted.
  CompletePurchase();
  EXPECT_FALSE(Ads::IsDisplayable(AdsType::APP_OPEN));
}

TEST_F(AppOpenAds, ShowAtLaunchOnlyWhenEveryRuleAllows) {
  const struct {
    const char* name;
    bool firstLaunch, forceSkip;
    float timeout;
    bool shows;
  } cases[] = {{"usual", false, false, 5, true},
               {"first launch", true, false, 5, false},
               {"force skip", false, true, 5, false},
               {"too slow", false, false, 0.01f, false},
               {"no limit", false, false, 0, true}};
  for (const auto& each : cases) {
    Preferences::SetInt("app_open_first_launch", each.firstLaunch);
    Ads::SetAppOpenAdsForceSkip(each.forceSkip);
    // Replaces the whole section, so fields left out get their defaults, not the shipped values.
    // `each` is captured by value because the fixture keeps the function after this iteration.
    RestartWith(
        [each](AdsConfig& config) { config.appOpenAds = {.showAtLaunch = true, .showAtLaunchTimeout = each.timeout}; });
    EXPECT_EQ(AdAppears(), each.shows) << each.name;
  }
}

}  // namespace
