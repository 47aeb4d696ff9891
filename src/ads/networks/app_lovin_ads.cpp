/*
 * Starts the mediation SDK with the player's consent and sets up the rest when the SDK reports
 * back. The constructor subscribes, `Init` sends the consent and starts the SDK, and
 * `OnSdkInitialized` starts the native plug-in and the displayers before it resolves the
 * initialization task.
 */
#include "ads/networks/app_lovin_ads.h"

#include "ads/ads.h"
#include "ads/networks/app_lovin_displayers.h"
#include "ads/networks/native_app_lovin.h"
#include "tracking/cloud/consent_info_updator.h"

namespace kivra::ads {

AppLovinAds::AppLovinAds(const AdsNetworkConfig& config) : AdsNetwork(config) {
  PendingDisplayerInit = true;
  Service<sdk::MediationEvents>().onInitialized.Connect(this, &AppLovinAds::OnSdkInitialized);
}

void AppLovinAds::Init() {
  const auto& consent = *ConsentInfoUpdator::PurposeConsentsResult;
  auto& mediation = Use<sdk::Mediation>();
  // Without purpose consents to read, consent counts as given; otherwise `IsAppLovinConsent`
  // decides. It is set before `Initialize`, so that the SDK starts with it.
  mediation.SetHasUserConsent(!consent.HavePurposeConsents() || consent.IsAppLovinConsent);
  mediation.Initialize();
}

void AppLovinAds::OnSdkInitialized() {
  auto& mediation = Use<sdk::Mediation>();
  mediation.SetMuted(true);
  // Keeps a repeated signal from initializing the displayers twice.
  Service<sdk::MediationEvents>().onInitialized.Disconnect(this);
  // Comes before `InitDisplayers`, since the native displayer relies on this plug-in.
  NativeAppLovin::Ins()->Initialize(Ads::adsConfig->nativeAds);
  InitDisplayers();
  MarkInitialized();
  if (*Ads::DebugMode && Ads::adsConfig->maxSDKDebug) mediation.ShowMediationDebugger();
}

std::unique_ptr<AdsDisplayer> AppLovinAds::CreateAdsDisplayer(AdsType type, const DisplayConfig& displayConfig) {
  switch (type) {
    case AdsType::BANNER: return std::make_unique<AppLovinBanner>(*this, displayConfig);
    case AdsType::INTERSTITIAL: return std::make_unique<AppLovinInterstitial>(*this, displayConfig);
    case AdsType::REWARDED: return std::make_unique<AppLovinRewardAds>(*this, displayConfig);
    case AdsType::APP_OPEN: return std::make_unique<AppLovinAppOpenAd>(*this, displayConfig);
    case AdsType::NATIVE: return std::make_unique<AppLovinNativeAd>(*this, displayConfig);
    // Leads to the throw below, so registering this format fails.
    case AdsType::RWD_INTER: break;
  }
  throw NoCreator("MAX_SDK", type);
}

}  // namespace kivra::ads
