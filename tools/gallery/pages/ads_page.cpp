/*
 * A gallery page that tries the ad widgets, with switches that make the local ad server misbehave.
 * Build first raises the player's level, then places the buttons, native slots, immersive ad and
 * banner. One status text gathers what happens: the show buttons write their answers to it, and
 * the switches their state. Play taps two of the buttons and reads the outcome from that text.
 */
#include "ads/ads.h"
#include "ads/widgets/immersive_ad.h"
#include "ads/widgets/ui_ads_banner_background.h"
#include "ads/widgets/ui_interstitial_buttons.h"
#include "ads/widgets/ui_load_ad_button.h"
#include "ads/widgets/ui_native_ads.h"
#include "ads/widgets/ui_reward_ads_button.h"
#include "gallery/gallery.h"
#include "local/ads/local_ad_server.h"
#include "playerdata/user_data.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra::ads;

constexpr Vec2 kButtonSize{480, 140};

// The label names the button and also begins its answer, and Play relies on both: it taps
// "Rewarded" and waits for "Rewarded answered true". Changing a label in Build means changing it
// there too.
template <class Widget>
Widget& AddShowButton(Node& body, const std::string& label, Tone tone, Vec2 position, Text& status) {
  Node& node = *AddButton(body, label, {label, tone}, {position, kButtonSize}).node;
  auto& widget = node.Add<Widget>();
  // The label is copied, because the caller's string is gone by the time an ad answers. `status`
  // is held by reference and must still exist then.
  widget.showAdsCompleted.Connect(
      status, [&status, label](bool completed) { status.SetText(Format("{} answered {}", label, completed)); });
  return widget;
}

void AddNativeSlot(Node& body, NativeAdsType type, Place place) {
  Node& slot = AddNode(body, EnumName(type), place);
  slot.AddWith<UINativeAds>([&](UINativeAds& ads) {
    ads.adsType = type;
    ads.content = slot;
    // The card is 32 pixels larger than the slot each way: 972 by 412 behind 940 by 380.
    ads.background = AddCard(slot, "Background", {{}, place.size + Vec2(32)});
  });
}

void AddBannerBackground(Node& body) {
  // Hangs on the canvas rather than on the body, which ends above the banner; the two anchors
  // stretch it along the bottom edge.
  Node& band = body.GetInParents<Canvas>()->node->AddChild("BannerBackground");
  band.SetAnchors(Anchor::kBottomLeft, Anchor::kBottomRight).SetPivot(Anchor::kBottom).Add<Image>(Sprite(), kWell);
  band.Add<UIAdsBannerBackground>();
}

// `fault` is a pointer to a member, so one function serves each switch of the server. The server
// is looked up at every tap, not when the page is built.
Action Toggle(std::string label, bool local::LocalAdServer::* fault, Text& status) {
  return {label, [label, fault, &status] {
            bool& on = Use<local::LocalAdServer>().*fault;
            on = !on;
            status.SetText(Format("{}: {}", label, on ? "on" : "off"));
          }};
}

void Build(Node& body) {
  // The sample player starts below the level at which ads begin.
  kivra::UserData::SetStat(Ads::kLevel, Ads::adsConfig->rewardedAds.showAtLevel);

  Text& status = AddBody(body, "Tap a button to see an ad", {{0, 400}, {960, 70}});
  // Centres 510 apart across and 170 down leave gaps of 30 between buttons of 480 by 140.
  AddShowButton<UIRewardAdsButton>(body, "Rewarded", Tone::Mint, {-255, 720}, status);
  AddShowButton<UIInterstitialButton>(body, "Interstitial", Tone::Blue, {255, 720}, status);
  AddShowButton<UIRewardInterstitialButton>(body, "Reward inter", Tone::Violet, {-255, 550}, status);
  auto& load = AddButton(body, "Load", {"Load", Tone::Dark}, {{255, 550}, kButtonSize}).node->Add<UILoadAdButton>();
  load.type = AdsType::REWARDED;
  // Comes after the type is set, so that it sees REWARDED and not the widget's default.
  load.OnValidate();

  AddNativeSlot(body, NativeAdsType::MEDIUM, {{0, 130}, {940, 380}});
  AddNativeSlot(body, NativeAdsType::SMALL, {{0, -215}, {940, 170}});
  AddNode(body, "Immersive", {{0, -440}, {760, 150}}).Add<ImmersiveAd>().FetchAd();
  AddBannerBackground(body);
  Ads::ShowBanner();

  AddActions(body, {{"Banner", [] { Ads::IsShowing(AdsType::BANNER) ? Ads::HideBanner() : Ads::ShowBanner(); }},
                    Toggle("No fill", &local::LocalAdServer::noFill, status),
                    Toggle("Failed show", &local::LocalAdServer::failShow, status)});
}

// Each wait holds the tour until the ad has reached the moment to be pictured. The first ad is
// closed only once its reward is offered and answers true; the second is skipped during its
// countdown and answers false. The first answer must arrive before the second button is tapped.
void Play(const Tour& tour) {
  tour.TapButton("Rewarded");
  tour.ExpectText("Reward in 2");
  tour.Shoot("counting");
  tour.ExpectText("COLLECT REWARD");
  tour.Shoot("watched");
  tour.TapButton("AdClose");
  tour.ExpectText("Rewarded answered true");

  tour.TapButton("Reward inter");
  tour.ExpectText("Reward in 3");
  tour.Shoot("another");
  tour.TapButton("AdSkip");
  tour.ExpectText("Reward inter answered false");
}

// The name also begins the picture files: ads.png comes before Play, then ads-counting.png and the
// others.
const Entry kPage({"ads", "Advertising", Build, Play});

}  // namespace
}  // namespace gallery
