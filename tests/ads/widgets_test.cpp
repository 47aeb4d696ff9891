/*
 * Puts advertising widgets on a canvas and checks both their own signals and what the game does
 * around the ad. AddButton sends a widget's completion into `answers`, so the tests read the
 * outcomes there in order. The native slot and the banner background are checked by what is active
 * and where it lies.
 */
#include "ads/ads_test.h"
#include "ads/widgets/ui_ads_banner_background.h"
#include "ads/widgets/ui_interstitial_buttons.h"
#include "ads/widgets/ui_native_ads.h"
#include "ads/widgets/ui_reward_ads_button.h"
#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "ui/kit/kit.h"
#include "ui/layout/safe_area.h"

namespace {

using namespace kivra::ads;

class AdWidgets : public AdsTest {
 protected:
  static Node& AddCanvas() { return Canvas::Create(Scene::Root(), "Canvas", {SortingLayer::Views}); }

  template <class Widget>
  Widget& AddButton() {
    auto& widget = kit::AddButton(AddCanvas(), "Watch", {"WATCH"}, {{}, {400, 140}}).node->Add<Widget>();
    widget.showAdsCompleted.Connect(Answer());
    Frames();
    return widget;
  }
};

TEST_F(AdWidgets, ARewardedButtonStopsTheGameAndPaysOnlyForAWholeAd) {
  auto& widget = AddButton<UIRewardAdsButton>();
  std::string events;
  widget.onAdsRewarded.Connect(*app, [&] { events += "rewarded "; });
  widget.onAdsCanceled.Connect(*app, [&] { events += "canceled "; });
  Time::SetScale(2);

  driver.TapButton("Watch");
  ASSERT_TRUE(AdAppears());
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_TRUE(Service<Audio>().IsPaused());
  SkipAd();
  driver.TapButton("Watch");
  WatchAd();

  EXPECT_EQ(answers, (Answers{false, true}));
  EXPECT_EQ(events, "canceled rewarded ");
  // Back to the scale from before the ad, not to 1.
  EXPECT_EQ(Time::Scale(), 2);
  EXPECT_FALSE(Service<Audio>().IsPaused());
  EXPECT_EQ(Recorded("rewarded"), 2);
  EXPECT_EQ(Recorded("rewarded_complete"), 1);
  EXPECT_EQ(Recorded("ad_impression"), 2);
}

TEST_F(AdWidgets, ARewardedButtonFollowsTheFillAndTheSwitches) {
  auto& widget = AddButton<UIRewardAdsButton>();
  for (const AdsType type : {AdsType::BANNER, AdsType::INTERSTITIAL, AdsType::APP_OPEN}) {
    Ads::SetDisplayable(type, false);
  }
  // The ad loaded earlier can still be shown; it is the load after it that finds nothing and
  // disables the button.
  Server().noFill = true;
  driver.TapButton("Watch");
  SkipAd();
  EXPECT_FALSE(widget.button->interactable);
  Server().noFill = false;
  Seconds(Ads::ReloadInterval);
  EXPECT_TRUE(widget.button->interactable);

  Ads::SetDisplayable(false);
  widget.node->SetActive(true);
  // The widget switches its node off again when ads may not be shown.
  EXPECT_FALSE(widget.node->IsActiveSelf());
}

TEST_F(AdWidgets, OnlyTheRewardedInterstitialButtonWaitsForItsAd) {
  AddButton<UIInterstitialButton>();
  driver.TapButton("Watch");
  // Answered before the ad has ended; skipping it then adds nothing.
  EXPECT_EQ(answers, Answers{true});
  SkipAd();
  // Both buttons are called "Watch", so the first has to go before the second can be found by
  // name.
  Scene::Find("Watch")->Destroy();

  AddButton<UIRewardInterstitialButton>();
  driver.TapButton("Watch");
  SkipAd();
  EXPECT_EQ(answers, (Answers{true, false}));
}

TEST_F(AdWidgets, ANativeSlotWaitsForAnAdAndPutsItOverItsContent) {
  // The server is empty from the start, so the slot first has to cope without an ad.
  RestartWith([](AdsConfig&) { Server().noFill = true; });
  Node& slot = kit::AddNode(AddCanvas(), "Slot", {{40, 300}, {800, 400}});
  Node& background = slot.AddChild("Background");
  slot.AddWith<UINativeAds>([&](UINativeAds& ads) {
    ads.content = slot;
    ads.background = background;
  });
  Frames();
  EXPECT_FALSE(background.IsActiveSelf());

  Server().noFill = false;
  ASSERT_TRUE(RunUntil([&] { return background.IsActiveSelf(); }));
  EXPECT_LT(glm::distance(Driver::CentreOf(*Scene::Find("NativeAd")), Driver::CentreOf(slot)), 0.01f);
  EXPECT_EQ(Recorded("native_no_fill"), 1);

  // An inactive slot takes its ad off the screen.
  slot.SetActive(false);
  Frames();
  EXPECT_FALSE(Scene::Find("NativeAd"));
}

TEST_F(AdWidgets, TheBannerBackgroundCoversTheBannerAndTheInset) {
  Screen::SetSafeArea({{0, 30}, {1080, 1890}});
  Node& canvas = AddCanvas();
  Node& band = canvas.AddChild("Band");
  band.Add<UIAdsBannerBackground>().safeArea = canvas.AddChild("Safe").Stretch().Add<kivra::SafeArea>();
  Frames();
  EXPECT_FALSE(band.IsActiveSelf());

  Ads::ShowBanner();
  Frames(2);
  EXPECT_TRUE(band.IsActiveSelf());
  // The banner's 110 and the inset of 30 below the safe area.
  EXPECT_FLOAT_EQ(band.SizeDelta().y, 140);
}

}  // namespace
