/*
 * Checks the layer between the advertising calls and the networks: which networks and displayers a
 * configuration yields, how banners are loaded, shown and replaced, and what passes to and from
 * the plug-ins. Tests that need other formats pass them to RestartWith, so that the new start
 * builds from them. Plug-in traffic runs both ways: calls are read back from LocalAndroid, and
 * answers arrive as messages to a node found by its name.
 */
#include "ads/ads_test.h"
#include "ads/controllers/ads_controller.h"
#include "ads/networks/ads_network.h"
#include "ads/networks/fb_instant_plugin.h"
#include "ads/networks/native_admob.h"
#include "core/device/android_util.h"
#include "engine/storage/resources.h"
#include "local/ads/local_mobile_ads.h"
#include "local/device/local_android.h"
#include "playerdata/user_data.h"

namespace {

using namespace kivra;
using namespace kivra::ads;
using enum AdsNetworkID;
using AdsStart = AdsTest;
using Banners = AdsTest;
using AdNetworks = AdsTest;

bool BannerIsOnScreen() { return static_cast<bool>(Scene::Find("BannerAd")); }

TEST_F(AdsStart, SkipsWhatItCannotBuildAndServesTheRest) {
  RestartWith([](AdsConfig& config) {
    config.networks = {{AMAZON, true}, {JOLIBOX, true}, {FB_INSTANT, true}, {APPLOVIN, true}, {ADMOB, false}};
    config.android.formats = {{AdsType::APP_OPEN, {{ADMOB}}},
                              {AdsType::RWD_INTER, {{APPLOVIN}}},
                              {AdsType::BANNER, {{JOLIBOX}, {APPLOVIN, 1, "first"}, {APPLOVIN, 2, "ignored"}}}};
  });
  EXPECT_EQ(CountLogged("Can not find creator of AMAZON"), 1);
  EXPECT_TRUE(TakeError("USE_JOLIBOX not defined. Can not find creators of BANNER"));
  EXPECT_TRUE(TakeError("USE_MAX_SDK not defined. Can not find creators of RWD_INTER"));
  EXPECT_TRUE(Ads::Initialized());
  EXPECT_TRUE(Ads::GetAdsNetwork(JOLIBOX)->Initialized());
  EXPECT_FALSE(Ads::GetAdsNetwork(FB_INSTANT)->Initialized());
  EXPECT_EQ(Ads::GetAdsController(AdsType::BANNER)->AvailableDisplayer()->Placement(), "first");
  // A single load, so the second APPLOVIN unit, "ignored", was not requested.
  EXPECT_EQ(Recorded("banner_load"), 1);
}

TEST_F(AdsStart, AnswersEveryRequestWhenAdvertisingIsOff) {
  PatchAsset("GlobalConfig", R"({"adsEnabled": false})");
  Restart();
  Ads::SetDisplayable(true);
  Ads::ShowInterstitial(Answer());
  Ads::ShowRewardAds(Answer());
  EXPECT_FALSE(Ads::Initialized());
  EXPECT_FALSE(Ads::IsDisplayable());
  EXPECT_EQ(answers, (Answers{false, false}));
}

TEST_F(AdsStart, GatesTheFormatsByThePlayersLevel) {
  options.assetOverlays.push_back(Resources::ProgramFolder() / "sample");
  Restart();
  // Level 2 is one short of the default showAtLevel of 3, and reaching 3 is enough below.
  ASSERT_TRUE(UserData::SetStat("Level", 2));
  Ads::ShowRewardAds(Answer());
  EXPECT_EQ(answers, Answers{false});
  // This format has no settings to hold a level, so it is open at level 2 too.
  EXPECT_TRUE(Ads::IsAdsEnabled(AdsType::RWD_INTER));

  UserData::SetStat("Level", 3);
  EXPECT_TRUE(Ads::IsAdsEnabled(AdsType::REWARDED));
  // Nothing here asked for a banner; the rise to level 3 shows it.
  EXPECT_TRUE(BannerIsOnScreen());
  Restart();
  EXPECT_FALSE(BannerIsOnScreen()) << "only a change of level shows it";
}

TEST_F(Banners, ARequestWaitsForALoadUnlessItIsHiddenFirst) {
  for (const bool hide : {false, true}) {
    RestartWith([](AdsConfig& config) {
      config.android.formats = {{AdsType::BANNER, {{ADMOB, 1, "strip"}}}};
      // Set inside the hook, which runs during the start, so the first load already meets an empty
      // server.
      Server().noFill = true;
    });
    Ads::ShowBanner();
    if (hide) Ads::HideBanner();
    Server().noFill = false;
    // Longer than the default reload interval of 3, so the retry falls within it.
    Seconds(3.5);
    EXPECT_EQ(BannerIsOnScreen(), !hide);

    Ads::HideBanner();
    Frames();
    EXPECT_FALSE(BannerIsOnScreen());
  }
}

TEST_F(Banners, TheLowerOrderReplacesTheOneOnShow) {
  RestartWith([](AdsConfig& config) {
    config.android.formats = {{AdsType::BANNER, {{ADMOB, 2, "backup"}, {APPLOVIN, 1, "main"}}}};
    Server().noFill = true;
  });
  Server().noFill = false;
  Ads::ShowBanner();
  AdsController& banner = *Ads::GetAdsController(AdsType::BANNER);
  std::vector<std::string> shown;
  banner.onAdsShow.Connect(*app, [&](AdsDisplayer& displayer) { shown.push_back(displayer.Placement()); });
  Seconds(40);
  // The backup of order 2 fills in first, and the unit of order 1 takes its place when it is
  // ready.
  EXPECT_EQ(shown, (std::vector<std::string>{"backup", "main"}));
  EXPECT_TRUE(BannerIsOnScreen());
  EXPECT_FLOAT_EQ(Ads::BannerSize(), 110);
}

TEST_F(AdNetworks, MobileAdsServesTestUnitsAndLetsAnOldAppOpenAdExpire) {
  RestartWith([](AdsConfig& config) {
    config.simulateAdsTest = config.banner.useCollapsible = true;
    // The test runs on the player's first day, when app open ads are otherwise held back.
    config.appOpenAds.skipDayZero = false;
    config.android.formats = {{AdsType::BANNER, {{ADMOB}}}, {AdsType::APP_OPEN, {{ADMOB}}}};
  });
  auto& requests = Use<local::LocalMobileAds>().requests;
  EXPECT_EQ(requests["ca-app-pub-3940256099942544/2014213617"].extras["collapsible"], "bottom");

  Ads::ShowAppOpenAds();
  SkipAd();
  EXPECT_EQ(Recorded("admob_ad_revenue"), 1);
  // SkipAd waited for the next ad to load; four hours later that one is too old to show.
  EXPECT_TRUE(Ads::IsAvailable(AdsType::APP_OPEN));
  Calendar::Advance(4 * 60 * 60);
  EXPECT_FALSE(Ads::IsAvailable(AdsType::APP_OPEN));
}

TEST_F(AdNetworks, ReadThePaidTextsOfThePlugIns) {
  // The AdMob text is split at underscores: the third field is in millionths, so 250 gives
  // 0.00025, a comma serves as decimal point, and the fifth field has to be there and be a number.
  // The AppLovin text is split at bars: the third field is a plain amount, spaces around it are
  // allowed and a comma is refused. A case without revenue expects no event, as for the 150.
  const struct {
    const char* receiver;
    const char* text;
    std::optional<double> revenue;
  } cases[] = {
      {"Kivra_NativeAdmob", "unit_src_250_USD_2", 0.00025},
      {"Kivra_NativeAdmob", "unit_src_2,5_USD_2_more", 2.5 / 1e6},
      {"Kivra_NativeAdmob", "unit_src_250_USD"},
      {"Kivra_NativeAdmob", "unit_src_250_USD_exact"},
      {"Kivra_NativeAppLovin", "unit|src| 2.1e-3 ", 0.0021},
      {"Kivra_NativeAppLovin", "unit|src"},
      {"Kivra_NativeAppLovin", "unit|src|1,000"},
      {"Kivra_NativeAppLovin", "unit|src|150"},
  };
  std::optional<double> revenue;
  Ads::OnAdRevenuePaid->Connect(*app, [&](AdsType, auto&, auto&, auto&, auto&, auto&, double paid) { revenue = paid; });
  for (const auto& each : cases) {
    // Cleared so that the amount of the case before cannot pass for this one's.
    revenue.reset();
    ASSERT_TRUE(Scene::SendMessage(each.receiver, "OnNativeAdPaid", each.text));
    Frames(2);
    EXPECT_EQ(revenue, each.revenue) << each.text;
  }
  EXPECT_TRUE(TakeError("Cannot parse MAX revenue: 1,000, raw=unit|src|1,000"));
  EXPECT_EQ(Recorded("ad_revenue_error"), 1);
}

/// Notes the messages that its node is sent.
class MessageNotes final : public Component {
 public:
  void OnNodeMessage(const std::string& method, const std::string&) override { methods.push_back(method); }
  std::vector<std::string> methods;
};

TEST_F(AdNetworks, APlugInsMessagesGoToTheNodeOfItsReceiversNameWhicheverItIs) {
  int initialised = 0;
  NativeAdmob::OnInitialized->Connect(*app, [&] { ++initialised; });
  const auto init = [&] {
    AndroidUtil::CallJavaStaticMethod(NativeAdmob::kPluginClass, "Init", {false, 0});
    Frames(2);
  };
  init();
  EXPECT_EQ(initialised, 1);

  // The receiver is renamed and another node takes its name, which then goes when the first has it back.
  const Ref<Node> receiver = Scene::Find("Kivra_NativeAdmob");
  ASSERT_TRUE(receiver);
  receiver->name = "Elsewhere";
  Node& other = Scene::Root().AddChild("Kivra_NativeAdmob");
  const MessageNotes& notes = other.Add<MessageNotes>();
  init();
  // The name is looked up when a message is sent, so this one went to the new node and
  // `initialised` stayed at 1; that is why the count ends at 2, not 3, after three calls.
  EXPECT_EQ(notes.methods, std::vector<std::string>{"OnInit"});
  receiver->name = "Kivra_NativeAdmob";
  other.Destroy();
  init();
  EXPECT_EQ(initialised, 2);
}

TEST_F(AdNetworks, HandANativeRequestToThePlugInOncePerSize) {
  const NativeAdsData request{"home", NativeAdsType::MEDIUM, {0.2f, 10.7f, 300.9f, 250}, Color::Hex(0x0A1BFF, 0.5f)};
  Ads::ShowNative(request);
  Ads::ShowNative(request);
  const auto& android = Use<local::LocalAndroid>();
  EXPECT_EQ(android.CountCalls("ShowNativeAds"), 1);
  // Top comes before left, fractions are cut off (10.7 gives 10, 300.9 gives 300), and the colour
  // loses its alpha of 0.5.
  EXPECT_EQ(Json(android.calls.back().args).Dump(), R"(["",1,10,0,300,250,"#0A1BFF","#FFFFFF"])");
}

TEST_F(AdNetworks, TheInstantGamesBridgeAnswersAProfileRequest) {
  FBInstantPlugin::Initialize();
  FBInstantPlugin::Initialize();
  EXPECT_EQ(Scene::FindComponents<fbig::FBInstantObject>().size(), 1u);

  const auto profile = FBInstantPlugin::GetMyProfile();
  // The part before the bar names the request; an answer to another one leaves this task waiting.
  Scene::SendMessage("FBInstantObject", "OnGraphCallbackDone", "/other|{}");
  EXPECT_FALSE(profile.IsDone());
  Scene::SendMessage("FBInstantObject", "OnGraphCallbackDone",
                     R"(/me?fields=id,name,picture.width(128).height(128)|{"picture": {"data": {"width": 128}}})");
  EXPECT_EQ(profile.Result()->picture.data.width, 128);
}

}  // namespace
