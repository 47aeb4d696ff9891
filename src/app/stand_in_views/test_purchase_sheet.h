#pragma once

#include "local/billing/local_billing.h"

namespace app {

/// Slides up over everything with the product, its price and the buttons "PurchaseBuy" and "PurchaseCancel".
class TestPurchaseSheet final : public local::PurchaseSheet {
 public:
  void Ask(const sdk::Product& product, Callback<bool> onAnswer) override;
};

}  // namespace app
