/*
 * Translates between the game and the plug-in's Java class. Requests go out as static Java calls
 * by class and method name; answers come back to OnNodeMessage as a method name and one string.
 * The name is looked up in a constant table, whose entry splits the string where it holds several
 * fields and queues the matching event through Relay. Listeners therefore run later, from the main
 * thread's queue, and not inside OnNodeMessage. The plug-in addresses the node by name, so
 * OnFirstFrame has to set exactly that name.
 */
#include "ads/networks/native_admob.h"

#include "ads/networks/plugin_bridge.h"
#include "core/device/android_util.h"
#include "engine/text/strings.h"
#include "sdk/ads/mobile_ads.h"

namespace kivra::ads {
namespace {

using plugin::Relay;
using RewardEvent = NativeAdmob::RewardedInterstitialEvent;
using Text = const std::string&;

/// `text` is the ad unit, source, value in micro-units, currency and precision, joined by "_". Anything else is
/// dropped.
void RelayPaid(const AppLocal<Signal<const AdsValue&>>& channel, const char* format, Text text) {
  // For example, "unit_source_1500000_USD_3" reports 1.5 USD from that source with precision 3.
  const std::vector<std::string> fields = Strings::Split(text, '_');
  if (fields.size() < 5) return;
  // A number written with a decimal comma is accepted too: "1250,5" is read as 1250.5.
  const std::optional<double> micros = Strings::ParseDouble(Strings::Replace(fields[2], ",", "."));
  const std::optional<int> precision = Strings::ParseInt(fields[4]);
  // An unreadable number drops the whole message, so that no false zero enters the revenue.
  if (!micros || !precision) return;
  Relay(channel, AdsValue{fields[0], format, fields[1], *micros / sdk::kMicrosPerUnit, fields[3], *precision});
}

// "coins_10" raises OnAdsRewarded with "coins" and 10. Without a whole number in the second field
// no event is raised.
void RelayReward(Text text) {
  const std::vector<std::string> fields = Strings::Split(text, '_');
  if (fields.size() < 2) return;
  if (const auto amount = Strings::ParseInt(fields[1])) Relay(RewardEvent::OnAdsRewarded, fields[0], *amount);
}

// A plain function pointer suffices because the table's lambdas capture nothing, and it lets the
// table be a compile-time constant.
struct Message {
  std::string_view name;
  void (*relay)(Text text);
};

// The names must match the plug-in's spelling exactly, including the mix of "On" and "on". The
// search takes the first match, so a second row with the same name would have no effect.
constexpr Message kMessages[] = {
    {"OnInit", [](Text) { Relay(NativeAdmob::OnInitialized); }},

    {"AppOpenAd_onAdLoaded", [](Text unit) { Relay(AppOpenAdEvent::OnAdLoaded, unit); }},
    {"AppOpenAd_onAdLoadFailed", [](Text unit) { Relay(AppOpenAdEvent::OnAdLoadedFailed, unit); }},
    {"AppOpenAd_onAdShowed", [](Text unit) { Relay(AppOpenAdEvent::OnAdShowed, unit); }},
    {"AppOpenAd_onAdClosed", [](Text) { Relay(AppOpenAdEvent::OnAdClosed); }},
    {"AppOpenAd_onPaidEvent", [](Text paid) { RelayPaid(AppOpenAdEvent::onAdsPaidEvent, "app_open", paid); }},

    {"OnNativeAdLoaded", [](Text key) { Relay(NativeAdsEvent::OnAdLoaded, key); }},
    {"OnNativeLoadedAdFailed", plugin::RelayNativeLoadFailure},
    {"OnNativeAdPaid", [](Text paid) { RelayPaid(NativeAdsEvent::onAdsPaidEvent, "native", paid); }},

    {"RewardedInterstitial_onPaidEvent",
     [](Text paid) { RelayPaid(RewardEvent::OnAdsPaidEvent, "reward_inter", paid); }},
    {"RewardedInterstitial_OnRewarded", RelayReward},
    {"RewardedInterstitial_onAdLoaded", [](Text) { Relay(RewardEvent::OnAdsLoaded); }},
    {"RewardedInterstitial_OnAdFailedToLoad", [](Text) { Relay(RewardEvent::OnAdsFailedToLoad); }},
    {"RewardedInterstitial_onAdShowed", [](Text) { Relay(RewardEvent::OnAdsDidPresentFullScreenContent); }},
    {"RewardedInterstitial_onAdFailedToShow", [](Text) { Relay(RewardEvent::OnAdsFailedToPresentFullScreenContent); }},
    {"RewardedInterstitial_onAdImpression", [](Text) { Relay(RewardEvent::OnAdsImpression); }},
    {"RewardedInterstitial_OnDismissed", [](Text) { Relay(RewardEvent::OnAdsDidDismissFullScreenContent); }},
};

}  // namespace

void NativeAdmob::Initialize(const NativeAdsConfig& config) {
  Config = config;
  plugin::Init(kPluginClass, config);
}

void NativeAdmob::SetDelayRefresh(int seconds) {
  AndroidUtil::CallJavaStaticMethod(kPluginClass, "SetDelayRefresh", {seconds});
}

void NativeAdmob::LoadRewardedInterstitial(Text adUnit) {
  AndroidUtil::CallJavaStaticMethod(kPluginClass, "LoadRewardedInterstitial", {adUnit});
}

void NativeAdmob::ShowRewardedInterstitial() {
  AndroidUtil::CallJavaStaticMethod(kPluginClass, "ShowRewardedInterstitial");
}

void NativeAdmob::OnFirstFrame() {
  SingletonMono::OnFirstFrame();
  node->name = "Kivra_NativeAdmob";
}

void NativeAdmob::OnNodeMessage(Text method, Text argument) {
  // A name without a row is ignored silently.
  const auto message = std::ranges::find(kMessages, method, &Message::name);
  if (message != std::end(kMessages)) message->relay(argument);
}

}  // namespace kivra::ads
