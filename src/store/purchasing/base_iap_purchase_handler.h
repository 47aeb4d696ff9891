#pragma once

#include "core/purchase_listener.h"
#include "sdk/billing/product.h"

namespace kivra {

/// A component that hears of purchases while it is enabled. Overrides of the two hooks call the ones here.
class BaseIAPPurchaseHandler : public Component, public IPurchaseListener {
 public:
  void OnEnable() override { Service<PurchaseListeners>().AddListener(this); }
  void OnDisable() override { Service<PurchaseListeners>().RemoveListener(this); }

  void OnPurchaseBegin() override = 0;
  void OnPurchaseCompleted(const sdk::Product& product) override = 0;
  void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override = 0;
};

}  // namespace kivra
