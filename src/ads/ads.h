#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/ads_config.h"
#include "core/observer_provider.h"
#include "core/singleton.h"

namespace kivra::ads {

class AdsController;
class AdsNetwork;

/// The one entry point of advertising. Every operation is safe before `Init`, when no format exists yet.
class Ads final : public SingletonMono<Ads> {
 public:
  using Text = const std::string&;
  using OptionalInfo = const std::optional<AdsInfo>&;
  /// Told whether the ad ran to its end or its reward. It runs while the game is still paused, and at once, with false,
  /// when no ad can be shown.
  using Completion = Callback<bool>;
  using Handler = Callback<Ads&>;

  /// Network and placement.
  using AdsEvent = Signal<Text, Text>;
  using AdsLoadedEvent = Signal<Text, OptionalInfo>;
  /// Network, placement, code and message.
  using AdsEventError = Signal<Text, Text, int, Text>;
  /// Type, network, source, ad unit, format, currency and value in whole units.
  using AdsRevenueEvent = Signal<AdsType, Text, Text, Text, Text, Text, double>;
  using BannerHeightChangedEvent = Signal<float>;

  /// The stat that drives the level gates.
  static constexpr const char* kLevel = "Level";
  /// Seconds from a failed load to the next try.
  static constexpr float ReloadInterval = 3;

  // Start and gates

  /// Creates the networks and formats that the settings list, unless advertising is off in the global configuration.
  static void Init();
  static bool Initialized() { return state->initialized; }
  /// Switches the level gates on, if the player has a level.
  static void HandleRemoteConfig();
  static void SetDisplayable(bool displayable);
  static void SetDisplayable(AdsType type, bool displayable);

  // Requests

  static void ShowBanner(Text adsPlacementName = {});
  static void HideBanner();
  static void ShowInterstitial(Completion onDone = {}, Text adsPlacementName = {});
  static void ShowInterstitial(Text context, Completion onDone, Text adsPlacementName = {});
  static void ShowRewardAds(Completion onCompleted, Text adsPlacementName = {});
  static void ShowRewardAds(Text context, Completion onCompleted, Text adsPlacementName = {});
  static void ShowRewardInter(Completion onCompleted, Text adsPlacementName = {});
  static void ShowRewardInter(Text context, Completion onCompleted, Text adsPlacementName = {});
  static void ShowAppOpenAds();
  static void ShowNative(const NativeAdsData& data);
  static void HideNative(const NativeAdsData& data);
  static void LoadInterstitial();
  static void LoadRewardAds();

  /// Lets the next interstitial request, and only that, ignore the pacing.
  inline static AppLocal<bool> ForceShowInterstitial;
  /// Stored. While it is set no app-open ad shows at launch.
  static bool AppOpenAdsForceSkip();
  static void SetAppOpenAdsForceSkip(bool skip);
  static void SetAppOpenAdsShowAtLoaded(bool show);

  // Queries

  static bool IsDisplayable() { return state->adsDisplayable; }
  static bool IsDisplayable(AdsType type);
  static bool IsAdsEnabled(AdsType type);
  static bool IsAvailable(AdsType type);
  static bool IsShowing(AdsType type);
  static bool IsNativeAdsReady(NativeAdsType adsType, const NativeAdsPlacementName& placementName);
  /// The height in pixels of the banner on show.
  static float BannerSize();
  static AdsController* GetAdsController(AdsType type);
  static AdsNetwork* GetAdsNetwork(AdsNetworkID networkId);
  static std::optional<AdsNetworkConfig> GetAdsNetworkConfig(AdsNetworkID networkId);

  // Observers: of the global switch, or of one format's switch, loads and shows.

  /// `notifyInstant` notifies every observer of the scope, not only the new one.
  static void Subscribe(Handler handler, bool notifyInstant);
  static void Subscribe(AdsType type, Handler handler, bool notifyInstant);
  static void Unsubscribe(const Handler& handler);
  static void Unsubscribe(AdsType type, const Handler& handler);
  static void Notify(AdsType type);

  // Events

  inline static AppLocal<Signal<>> OnInitialized;
  inline static AppLocal<Signal<bool>> onApplicationPause;
  inline static AppLocal<Signal<bool>> onBannerVisibilityChanged;
  inline static AppLocal<AdsLoadedEvent> OnBannerAdLoaded, OnRewardedAdLoaded, OnInterAdLoaded;
  inline static AppLocal<AdsEventError> OnRewardedAdLoadFailed, OnInterAdLoadFailed;
  inline static AppLocal<AdsEvent> OnRewardedAdShowed, OnRewardedAdClicked, OnRewardedAdCompleted, OnRewardedAdCanceled,
      OnRewardedAdShowFailed;
  inline static AppLocal<AdsEvent> OnInterAdShowed, OnInterAdClicked;
  inline static AppLocal<Signal<>> OnAppOpenAdWillShow, OnAppOpenAdHide;
  inline static AppLocal<BannerHeightChangedEvent> OnBannerFullContentOpened, OnBannerFullContentClosed;
  inline static AppLocal<AdsRevenueEvent> OnAdRevenuePaid;

  // For the controllers and the networks

  inline static AppLocal<bool> DebugMode;
  inline static AppLocal<AdsConfig> adsConfig;
  inline static AppLocal<ads::AppOpenAdsConfig> AppOpenAdsConfig;
  inline static AppLocal<ads::BannerConfig> BannerConfig;
  inline static AppLocal<ads::InterstitialConfig> InterstitialConfig;
  /// That of the latest request, for analytics.
  static Text CurrentContext() { return state->context; }

  /// Answers the latest request of the type. Its callback stays registered until the next request replaces it.
  static void UpdateShowAdsComplete(AdsType type, bool completed);
  /// Both may be called from any thread, and take effect when the main thread next drains its queue.
  static void PauseGame();
  static void ResumeGame();
  /// After `delay` seconds of real time.
  static Routine CallDelay(float delay, Callback<> action);
  /// Has the Android activity run one of its methods.
  static void CallJavaFunc(Text func, const Json::Array& args = {});
  static void Log(Text text);

  static void NotifyOnBannerAdLoaded(Text network, OptionalInfo info);
  static void NotifyBannerFullContentOpened(float height);
  static void NotifyBannerFullContentClosed(float height);
  static void NotifyRewardedAdLoaded(Text network, OptionalInfo info);
  static void NotifyRewardedAdLoadFailed(Text network, Text placement, int code, Text message);
  static void NotifyRewardedAdShowed(Text network, Text placement);
  static void NotifyRewardedAdShowFailed(Text network, Text placement);
  static void NotifyRewardedAdClicked(Text network, Text placement);
  static void NotifyRewardedAdCompleted(Text network, Text placement);
  static void NotifyRewardedAdCanceled(Text network, Text placement);
  static void NotifyInterAdLoaded(Text network, OptionalInfo info);
  static void NotifyInterAdLoadFailed(Text network, Text placement, int code, Text message);
  static void NotifyInterAdShowed(Text network, Text placement);
  static void NotifyInterAdClicked(Text network, Text placement);
  static void NotifyAppOpenAdWillShow();
  static void NotifyAppOpenAdHide();
  static void NotifyOnAdRevenuePaid(AdsType adsType, Text adNetwork, Text adsSourceName, Text adUnit, Text adsFormat,
                                    Text currencyCode, double valueMicros);

  void OnAppPause(bool paused) override;

 private:
  static constexpr const char* kNoContext = "none";

  struct State {
    bool initialized = false;
    bool adsDisplayable = true;
    std::string context = kNoContext;
    /// The game's time scale, for as long as an ad holds it at 0.
    std::optional<float> currentTimeScale;
    std::map<AdsType, Completion> showAdsCallbacks;
    ObserverProvider<Ads> observerProvider;
  };

  static void NotifyScope(Text scope);
  static AdsController* GetAdsControllerIfDisplayable(AdsType type);
  static void ShowAds(AdsType type, Completion onCompleted, Text adsPlacementName);
  static void ShowInterstitial_Internal(Completion onDone, Text adsPlacementName);

  void Init_Internal();
  void CreateNetworks();
  void CreateControllers();
  void ConnectDisplayers(const AdsFormatConfig& format, AdsController& controller);
  void HandleLevelChanged();

  inline static AppLocal<State> state;

  OrderedMap<AdsNetworkID, std::shared_ptr<AdsNetwork>> adsNetworks;
  OrderedMap<AdsType, std::shared_ptr<AdsController>> adsControllers;
  bool firstHandleLevelChangedCalled = true;
};

}  // namespace kivra::ads
