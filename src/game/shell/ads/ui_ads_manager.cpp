/*
 * Keeps a list of advertisement slots by type and shows one after a short delay. Each request
 * first hides every slot and cancels the one still pending, so two quick requests cannot both
 * appear.
 */
#include "game/shell/ads/ui_ads_manager.h"

#include "game/shell/ads/vip_ads.h"
#include "game/shell/data/user_property.h"

void UIAdsManager::AddNativeToList(NATIVES idx, Ref<Node> native) {
  if (std::ranges::find(nativeAds, idx, &NativeDetail::type) == nativeAds.end()) nativeAds.push_back({idx, native});
}

void UIAdsManager::RemoveNativeFromList(NATIVES idx) {
  std::erase_if(nativeAds, [idx](const NativeDetail& each) { return each.type == idx; });
}

void UIAdsManager::ShowNativeAds(NATIVES idx) {
  if (UserProperty::Vip() == 1 || idx == NATIVES::NONE) return;
  const auto entry = std::ranges::find(nativeAds, idx, &NativeDetail::type);
  // Leaves before HideAllAds, so a request for an unknown slot keeps the present one on show.
  if (entry == nativeAds.end() || !entry->nativeObj) return;

  const Ref<Node> slot = entry->nativeObj;
  // Must come before the next two lines, because it clears currentNativeAd and kills pendingSlot.
  HideAllAds();
  currentNativeAd = idx;
  pendingSlot = Tween::DelayedCall(slot, delayTime, [slot] { slot->SetActive(true); });
}

void UIAdsManager::HideAllAds() {
  pendingSlot.Kill();
  for (const NativeDetail& each : nativeAds) {
    if (each.nativeObj) each.nativeObj->SetActive(false);
  }
  currentNativeAd = NATIVES::NONE;
}

int UIAdsManager::CheckActiveAds() const {
  return currentNativeAd == NATIVES::NONE ? kNoSlot : static_cast<int>(currentNativeAd);
}

void UIAdsManager::ShowInDialog(NATIVES idx, Ref<Node> adsContainer) {
  if (adsContainer) VipAds::ShowUnlessVip(*adsContainer);
  if (UserProperty::Vip() == 0) {
    ShowNativeAds(idx);
  } else {
    // Clears away a slot that was shown before the player became a VIP.
    HideAllAds();
  }
}
