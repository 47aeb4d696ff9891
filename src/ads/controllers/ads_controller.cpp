/*
 * Holds the displayers of one format in ascending order and routes their signals to the
 * controller's virtual handlers. AddDisplayer does both, so the lookups can simply walk the list
 * from its front, and a subclass reacts to an event by overriding the handler. The base handlers
 * for load and show call Ads::Notify with the format, so an override that still wants this must
 * call them.
 */
#include "ads/controllers/ads_controller.h"

#include "ads/ads.h"
#include "tracking/cloud/remote_config.h"

namespace kivra::ads {
namespace {

int OrderOf(const Ref<AdsDisplayer>& displayer) { return displayer->Config.order; }

}  // namespace

AdsDisplayer* AdsController::AvailableDisplayer() const {
  // The list is sorted, so the first match is also the ready displayer of the lowest order.
  const auto found = std::ranges::find_if(displayers, [](const auto& each) { return each->AdsAvailable(); });
  return found == displayers.end() ? nullptr : found->Get();
}

AdsDisplayer* AdsController::FindAdDisplayer(AdsNetworkID networkID) const {
  const auto found = std::ranges::find_if(displayers, [&](const auto& each) { return each->NetworkID() == networkID; });
  return found == displayers.end() ? nullptr : found->Get();
}

void AdsController::AddDisplayer(AdsDisplayer& displayer) {
  // Two entries for one network share a displayer, which must not report everything twice.
  const Ref<AdsDisplayer> added = displayer;
  if (std::ranges::count(displayers, added) > 0) return;

  displayer.onAdsLoaded.Connect(this, [this, added](Ads::OptionalInfo info) { OnAdsLoaded(*added, info); });
  displayer.onAdsLoadFailed.Connect(
      this, [this, added](int code, const std::string& message) { OnAdsLoadFailed(*added, code, message); });
  displayer.onAdsShow.Connect(this, [this, added] { OnAdsShow(*added); });
  displayer.onAdsShowFailed.Connect(this, [this, added] { OnAdsShowFailed(*added); });
  displayer.onAdsShowCompleted.Connect(this, [this, added] { OnAdsShowComplete(*added); });
  displayer.onAdsClicked.Connect(this, [this, added] { OnAdsClicked(*added); });
  displayer.onAdsCancel.Connect(this, [this, added] { OnAdsCancel(*added); });
  displayer.onAdsHide.Connect(this, [this, added] { OnAdsHide(*added); });

  // Without a setting the displayer keeps the ManualLoad it came with.
  if (AdsSetting) displayer.ManualLoad = AdsSetting->manualLoad;
  // Inserting at the upper bound keeps the list sorted and places equal orders in the sequence
  // they were added: a new 2 in the list 1, 2, 3 lands just before the 3.
  displayers.insert(std::ranges::upper_bound(displayers, OrderOf(added), {}, OrderOf), added);
}

void AdsController::OnAdsLoaded(AdsDisplayer& displayer, Ads::OptionalInfo) { Ads::Notify(displayer.Type); }

void AdsController::OnAdsShow(AdsDisplayer& displayer) { Ads::Notify(displayer.Type); }

void AdsController::LoadAll() const {
  for (const Ref<AdsDisplayer>& displayer : displayers) displayer->Load();
}

AdsDisplayer* AdsController::EnableHighestOrder() const {
  if (displayers.empty()) return nullptr;
  // On a tie max_element returns the first, so of the orders 1, 3, 3 the middle entry is enabled.
  AdsDisplayer& highest = **std::ranges::max_element(displayers, {}, OrderOf);
  highest.Enabled = true;
  return &highest;
}

DateTime AdsController::EndOfGap(const char* remoteKey, int defaultSeconds) {
  return Calendar::Now().AddSeconds(RemoteConfig::GetInt(remoteKey, defaultSeconds));
}

}  // namespace kivra::ads
