/*
 * Answers the plug-in calls that reach `LocalAndroid` with test ads. Calls come in as JSON
 * arguments to the handlers that `DefineMethods` adds, and answers go out as named messages to one
 * scene node. A plug-in keeps a slot for each size, where two facts meet: whether an ad has
 * loaded, and the box it is wanted in. The ad is drawn once both are there, whichever came first.
 * The subclasses supply the form of the paid text, and the mobile-ads one adds rewarded
 * interstitials on the screen that `LocalAdServer` shares out.
 */
#include "local/ads/local_ad_plugins.h"

#include "engine/render/screen.h"
#include "local/ads/ad_views.h"
#include "local/ads/local_ad_server.h"
#include "local/device/local_android.h"
#include "sdk/ads/mobile_ads.h"

namespace local {
namespace {

using Args = const Json::Array&;
using Text = const std::string&;

constexpr int kSizeCount = 2;
// Both the wait after a failed load and the shortest wait between refreshes.
constexpr double kRetrySeconds = 5;

LocalAdServer& Server() { return Use<LocalAdServer>(); }

/// The native ads of a plug-in class, which answers with messages to the node named `receiver`.
class AdPlugin : public Object, public std::enable_shared_from_this<AdPlugin> {
 public:
  AdPlugin(const char* className, const char* receiver) : className(className), receiver(receiver) {}

  // Needs an object already owned by a `shared_ptr`, because `Define` calls `shared_from_this`. It
  // cannot be called from the constructor.
  virtual void DefineMethods(LocalAndroid& android) {
    Define(android, "Init", [this](Args args) { Init(args.at(0).AsBool(), args.at(1).AsInt()); });
    Define(android, "InitNativeAds", [this](Args args) { InitNativeAds(args.at(0).AsArray()); });
    Define(android, "ShowNativeAds", [this](Args args) { Show(args.at(1).AsInt(), BoxOf(args)); });
    Define(android, "HideNativeAds", [this](Args args) { Hide(args.at(0).AsInt()); });
    // Added directly rather than through `Define`, whose handlers return an empty `Json` and so
    // could not carry the result.
    android.Define(className, "IsNativeAdsReady",
                   [this](Args args) { return Json(slots.at(args.at(1).AsInt()).ready); });
  }

 protected:
  virtual void Init(bool refresh, int delaySeconds) {
    refreshes = refresh;
    refreshSeconds = delaySeconds;
  }
  virtual std::string PaidText(Text adUnit, double dollars) const = 0;

  /// A method without a result. It keeps the plug-in alive.
  void Define(LocalAndroid& android, const char* method, std::function<void(Args)> body) {
    android.Define(className, method, [self = shared_from_this(), body = std::move(body)](Args args) {
      body(args);
      return Json();
    });
  }
  /// To the active node named `receiver`, as the scene would find it. Finding it walks the whole scene, a pile of balls
  /// and all, so the node found is kept until it goes, is switched off or renamed: the game has one of that name.
  void Send(Text message, Text text = {}) const {
    if (!receiverNode || receiverNode->IsBeingDestroyed() || !receiverNode->IsActiveInHierarchy() ||
        receiverNode->name != receiver) {
      receiverNode = Scene::Find(receiver);
    }
    // Without a receiver the message is dropped, and the next `Send` searches again.
    if (receiverNode) receiverNode->Notify([&](Component& component) { component.OnNodeMessage(message, text); });
  }
  // Takes its texts by value, because the callback sends them after the caller has returned.
  Callback<> Sending(std::string message, std::string text = {}) const {
    return {this, [=, this] { Send(message, text); }};
  }

  int refreshSeconds = 0;

 private:
  struct Slot {
    bool ready = false;
    /// While it is shown.
    std::optional<AdViews::NativeBox> box;
  };

  /// From the arguments of "ShowNativeAds", which count from the top of the screen.
  static AdViews::NativeBox BoxOf(Args args) {
    // The arguments give the top before the left, then width and height. The result counts from
    // the bottom: on a screen 1920 high, a box 200 high at 100 from the top gets y = 1920 - 100 -
    // 200 = 1620.
    const Vec2 size(args.at(4).AsInt(), args.at(5).AsInt());
    const Vec2 topLeft(args.at(3).AsInt(), args.at(2).AsInt());
    return {{{topLeft.x, Screen::Size().y - topLeft.y - size.y}, size},
            Archive::Read<Color>(args.at(6)),
            Archive::Read<Color>(args.at(7))};
  }

  void InitNativeAds(const Json::Array& units) {
    if (units.empty()) return;
    nativeUnit = units.front().AsString();
    for (int size = 0; size < kSizeCount; ++size) KeepFresh(size);
  }

  // Runs without end, once for each size, and loads before its first wait. An ad that is ready is
  // replaced only while refreshing is on and its box is shown. Awaiting the load keeps two loads
  // of one loop from overlapping.
  Routine KeepFresh(int size) {
    for (const Slot& slot = slots.at(size);;) {
      if (!slot.ready || (refreshes && slot.box)) {
        co_await Server().Load({this, [this, size](bool filled) { OnLoadEnded(size, filled); }});
      }
      // The delay is read anew in each round, so "SetDelayRefresh" counts from the next wait on. A
      // delay of 30 waits 30 seconds, one of 2 is raised to 5, and a slot that is not ready tries
      // again after 5.
      co_await RealSeconds(slot.ready ? std::max<double>(refreshSeconds, kRetrySeconds) : kRetrySeconds);
    }
  }

  void OnLoadEnded(int size, bool filled) {
    // `ready` is left alone, so an ad from an earlier load can still be shown after a failed
    // refresh.
    if (!filled) return Send("OnNativeLoadedAdFailed", Format("{}_{}", size, nativeUnit));
    Slot& slot = slots.at(size);
    slot.ready = true;
    // The box was asked for before the ad came, or this is a refresh. Either way the ad is drawn
    // and paid for as a new impression.
    if (slot.box) Show(size, *slot.box);
    Send("OnNativeAdLoaded", std::to_string(size));
  }

  // Remembers the box even when no ad is ready, so that `OnLoadEnded` can draw it later. The paid
  // message follows in the next frame.
  void Show(int size, AdViews::NativeBox box) {
    slots.at(size).box = box;
    if (!slots.at(size).ready) return;
    Use<AdViews>().ShowNative(size, box);
    Server().Later(Sending("OnNativeAdPaid", PaidText(nativeUnit, LocalAdServer::kInlineRevenue)));
  }

  // Dropping the box also stops the refreshing and keeps a load under way from drawing. `ready`
  // stays, so the next `Show` draws at once.
  void Hide(int size) {
    slots.at(size).box.reset();
    Use<AdViews>().HideNative(size);
  }

  // Both pointers are kept without a copy, so the texts must outlive the plug-in. The subclasses
  // pass literals.
  const char* className;
  const char* receiver;
  mutable Ref<Node> receiverNode;
  bool refreshes = false;
  std::string nativeUnit;
  // Indexed by size number, 0 or 1. Another number makes `at` throw.
  std::array<Slot, kSizeCount> slots;
};

class MediationPlugin final : public AdPlugin {
 public:
  MediationPlugin() : AdPlugin("com.kivras.applovin.AppLovinAdsHelper", "Kivra_NativeAppLovin") {}

 private:
  std::string PaidText(Text adUnit, double dollars) const override {
    return Format("{}|{}|{}", adUnit, LocalAdServer::kSourceName, dollars);
  }
};

class MobileAdsPlugin final : public AdPlugin {
 public:
  MobileAdsPlugin() : AdPlugin("com.kivras.admob.AdmobAdsHelper", "Kivra_NativeAdmob") {}

  void DefineMethods(LocalAndroid& android) override {
    AdPlugin::DefineMethods(android);
    Define(android, "SetDelayRefresh", [this](Args args) { refreshSeconds = args.at(0).AsInt(); });
    Define(android, "LoadRewardedInterstitial", [this](Args args) { LoadRewarded(args.at(0).AsString()); });
    Define(android, "ShowRewardedInterstitial", [this](Args) { ShowRewarded(); });
  }

 private:
  void Init(bool refresh, int delaySeconds) override {
    AdPlugin::Init(refresh, delaySeconds);
    // Sent a frame later, so the game's call to "Init" has returned before the answer comes.
    Server().Later(Sending("OnInit"));
  }

  std::string PaidText(Text adUnit, double dollars) const override {
    // Rounded to a whole number, since amounts such as 0.0004 have no exact binary form and
    // truncation could lose one.
    return Format("{}_{}_{}_USD_0", adUnit, LocalAdServer::kSourceName, std::llround(dollars * sdk::kMicrosPerUnit));
  }

  void LoadRewarded(Text adUnit) {
    rewardedUnit = adUnit;
    Server().Load({this, &MobileAdsPlugin::OnRewardedLoadEnded});
  }

  void OnRewardedLoadEnded(bool filled) {
    rewardedReady = filled;
    Send(filled ? "RewardedInterstitial_onAdLoaded" : "RewardedInterstitial_OnAdFailedToLoad");
  }

  void ShowRewarded() {
    // The ad is used up by the attempt, even one that fails. A second show without another load
    // ends in "RewardedInterstitial_onAdFailedToShow".
    Server().Present(std::exchange(rewardedReady, false),
                     {.rewarded = true,
                      .onDisplayed = {this, &MobileAdsPlugin::OnRewardedDisplayed},
                      .onReward = Sending("RewardedInterstitial_OnRewarded", "reward_1"),
                      .onClosed = Sending("RewardedInterstitial_OnDismissed"),
                      .onFailed = Sending("RewardedInterstitial_onAdFailedToShow")});
  }

  void OnRewardedDisplayed() {
    Send("RewardedInterstitial_onAdShowed");
    Send("RewardedInterstitial_onAdImpression");
    Send("RewardedInterstitial_onPaidEvent", PaidText(rewardedUnit, LocalAdServer::kFullScreenRevenue));
  }

  std::string rewardedUnit;
  bool rewardedReady = false;
};

}  // namespace

void DefineAdPlugins(LocalAndroid& android) {
  // The pointer made here is temporary. The handlers hold copies of it, and these keep the plug-in
  // alive.
  std::make_shared<MediationPlugin>()->DefineMethods(android);
  std::make_shared<MobileAdsPlugin>()->DefineMethods(android);
}

}  // namespace local
