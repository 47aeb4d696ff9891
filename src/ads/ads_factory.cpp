/*
 * Chooses the concrete class for a network id or an ad format and returns it, under shared
 * ownership, as its base. Nothing is started here: `Ads` stores the results and calls `Init` on
 * them afterwards. A value without a class ends in `MissingCreator`, which the start code logs
 * before going on with the next entry.
 */
#include "ads/ads_factory.h"

#include "ads/controllers/app_open_ads_controller.h"
#include "ads/controllers/banner_controller.h"
#include "ads/controllers/full_screen_controllers.h"
#include "ads/controllers/native_ads_controller.h"
#include "ads/networks/admob_ads.h"
#include "ads/networks/app_lovin_ads.h"
#include "ads/networks/stub_networks.h"

namespace kivra::ads::AdsFactory {

std::shared_ptr<AdsNetwork> CreateAdsNetwork(const AdsNetworkConfig& config) {
  switch (config.id) {
    case AdsNetworkID::IRONSRC: return std::make_shared<IronSourceAds>(config);
    case AdsNetworkID::ADMOB: return std::make_shared<AdmobAds>(config);
    case AdsNetworkID::APPLOVIN: return std::make_shared<AppLovinAds>(config);
    case AdsNetworkID::ENGINE_VENDOR: return std::make_shared<EngineVendorAds>(config);
    case AdsNetworkID::FB_INSTANT: return std::make_shared<FBInstantAds>(config);
    case AdsNetworkID::JOLIBOX: return std::make_shared<JoliboxAds>(config);
    case AdsNetworkID::ADSBYGOOGLE: return std::make_shared<AdsByGoogle>(config);
    // Has no class, so an enabled entry with this id reaches the throw below.
    case AdsNetworkID::AMAZON: break;
  }
  throw MissingCreator(EnumName(config.id));
}

// The class made for each type is a contract: `ControllerOf` in the request code casts to it
// without a check, so a change here must be matched there.
std::shared_ptr<AdsController> CreateAdsController(AdsType adsType, const BaseAdsSetting* adsSetting) {
  switch (adsType) {
    case AdsType::BANNER: return std::make_shared<BannerController>(adsType, adsSetting);
    case AdsType::INTERSTITIAL: return std::make_shared<InterstitialController>(adsType, adsSetting);
    case AdsType::REWARDED: return std::make_shared<RewardAdsController>(adsType, adsSetting);
    case AdsType::NATIVE: return std::make_shared<NativeAdsController>(adsType, adsSetting);
    case AdsType::RWD_INTER: return std::make_shared<RewardInterController>(adsType, adsSetting);
    case AdsType::APP_OPEN: return std::make_shared<AppOpenAdsController>(adsType, adsSetting);
  }
  // Each case above returns, so only a value outside them gets here.
  throw MissingCreator(EnumName(adsType));
}

}  // namespace kivra::ads::AdsFactory
