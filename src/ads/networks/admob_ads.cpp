/*
 * Starts the mobile-ads network and brings up its displayers. `Init` hands the native-ad settings
 * to the plug-in and subscribes to two signals. The plug-in's signal starts the registered
 * displayers and then resolves the initialization task; the remote-config signal only adjusts the
 * native refresh delay.
 */
#include "ads/networks/admob_ads.h"

#include "ads/ads.h"
#include "ads/networks/admob_displayers.h"
#include "ads/networks/native_admob.h"
#include "tracking/cloud/firebase_manager.h"
#include "tracking/cloud/remote_config.h"

namespace kivra::ads {

void AdmobAds::Init() {
  NativeAdsConfig = Ads::adsConfig->nativeAds;
  // Connected before `Initialize`, so that a signal raised during that call is not missed.
  NativeAdmob::OnInitialized->Connect(this, &AdmobAds::OnPluginInitialized);
  NativeAdmob::Ins()->Initialize(NativeAdsConfig);
  FirebaseManager::OnRemoteConfigFetchedCompleted->Connect(this, &AdmobAds::OnRemoteConfigFetched);
}

void AdmobAds::OnPluginInitialized() {
  InitDisplayers();
  MarkInitialized();
}

// The flag is ignored: whatever its value, the delay is read, with the local `delayRefreshSeconds`
// as the default. Disconnecting first makes this run once.
void AdmobAds::OnRemoteConfigFetched(bool) {
  FirebaseManager::OnRemoteConfigFetchedCompleted->Disconnect(this);
  NativeAdmob::SetDelayRefresh(RemoteConfig::GetInt("native_delay_refresh", NativeAdsConfig.delayRefreshSeconds));
}

std::unique_ptr<AdsDisplayer> AdmobAds::CreateAdsDisplayer(AdsType type, const DisplayConfig& displayConfig) {
  switch (type) {
    case AdsType::APP_OPEN: return std::make_unique<AdmobAppOpenAd>(*this, displayConfig);
    case AdsType::BANNER: return std::make_unique<AdmobBanner>(*this, displayConfig);
    case AdsType::INTERSTITIAL: return std::make_unique<AdmobInterstitial>(*this, displayConfig);
    case AdsType::REWARDED: return std::make_unique<AdmobRewardAds>(*this, displayConfig);
    case AdsType::RWD_INTER: return std::make_unique<AdmobRewardInter>(*this, displayConfig);
    case AdsType::NATIVE: return std::make_unique<AdmobNativeAd>(*this, displayConfig);
  }
  throw NoCreator("GOOGLE_MOBILE_ADS", type);
}

}  // namespace kivra::ads
