#pragma once

#include "game/shell/ads/vip_ads.h"
#include "store/purchasing/base_iap_purchase_handler.h"

/// Any purchase may have made the player a VIP, so advertising follows each one.
class IAPPurchaseHandler final : public kivra::BaseIAPPurchaseHandler {
 public:
  void OnPurchaseBegin() override {}
  void OnPurchaseCompleted(const sdk::Product&) override { VipAds::ApplySwitches(); }
  void OnPurchaseFailed(const sdk::Product&, sdk::PurchaseFailureReason) override {}
};
