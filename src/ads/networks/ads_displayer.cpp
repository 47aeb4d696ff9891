/*
 * Holds what the displayers share: placement lists from the configuration, the ready mark, the
 * delayed load and the revenue notice.
 */
#include "ads/networks/ads_displayer.h"

#include "ads/ads.h"
#include "ads/networks/ads_network.h"

namespace kivra::ads {
namespace {

// An empty placement gives an empty list, not a list with one empty string.
std::vector<std::string> ListOf(const std::string& placement) {
  return placement.empty() ? std::vector<std::string>() : std::vector{placement};
}

}  // namespace

AdsNetworkID AdsDisplayer::NetworkID() const { return AdsNetwork.Id; }

std::string AdsDisplayer::NetworkName() const { return AdsNetwork.ToString(); }

std::vector<std::string> AdsDisplayer::Placements() const {
  return Config.useMultiPlacements ? Config.placements : ListOf(Config.placement);
}

std::vector<std::string> AdsDisplayer::Placement2nds() const {
  return Config.useMultiPlacements ? Config.placement2nds : ListOf(Config.placement2nd);
}

void AdsDisplayer::MarkLoaded() {
  // Set before the signal, so that a listener that asks for availability sees the new state.
  IsAdReady = true;
  onAdsLoaded.Raise({});
}

void AdsDisplayer::LoadLater(float seconds) {
  // The first request wins: after one for 10 seconds, another for 30 is dropped, and a single load
  // follows after 10.
  if (!pendingLoad.IsRunning()) pendingLoad = Ads::CallDelay(seconds, {this, &AdsDisplayer::Load});
}

void AdsDisplayer::NotifyRevenue(const AdsValue& value) const {
  Ads::NotifyOnAdRevenuePaid(Type, NetworkName(), value.AdsSourceName, value.AdUnit, value.AdsFormat,
                             value.CurrencyCode, value.ValueMicros);
}

}  // namespace kivra::ads
