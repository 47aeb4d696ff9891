/*
 * Registers its node as a hidden slot when created and removes it from the manager when destroyed.
 */
#include "game/shell/ads/ui_native_ads_controller.h"

#include "game/shell/ads/ui_ads_manager.h"

void UINativeAdsController::OnCreate() {
  nativeAds = node->Get<kivra::ads::UINativeAds>();
  // A node without a type is not registered and stays visible.
  if (type == NATIVES::NONE) return;
  UIAdsManager::Ins()->AddNativeToList(type, node);
  node->SetActive(false);
}

void UINativeAdsController::OnDestroy() {
  // Existing may give nothing, for example when the manager has gone first.
  if (const Ref<UIAdsManager> manager = UIAdsManager::Existing()) manager->RemoveNativeFromList(type);
}
