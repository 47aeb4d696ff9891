#include "local/ads/local_ads.h"

#include "local/ads/local_ad_plugins.h"
#include "local/ads/local_ad_server.h"
#include "local/ads/local_mediation.h"
#include "local/ads/local_mobile_ads.h"
#include "local/device/local_android.h"
#include "local/provide_as.h"

namespace local {

void ProvideAds(std::shared_ptr<AdViews> views) {
  Provide<AdViews>(std::move(views));
  ProvideAs<LocalAdServer, sdk::ImmersiveAds>();
  ProvideAs<LocalMediation, sdk::Mediation>();
  ProvideAs<LocalMobileAds, sdk::MobileAds>();
  DefineAdPlugins(Use<LocalAndroid>());
}

}  // namespace local
