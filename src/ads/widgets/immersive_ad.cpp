/*
 * Hands the component's node to the immersive-ads SDK for fetching.
 */
#include "ads/widgets/immersive_ad.h"

#include "sdk/ads/immersive_ads.h"

namespace kivra::ads {

void ImmersiveAd::FetchAd() { Use<sdk::ImmersiveAds>().FetchAd(*node); }

}  // namespace kivra::ads
