#pragma once

#include "engine/prelude.h"
#include "sdk/billing/product.h"
#include "sdk/billing/purchase_failure_reason.h"

namespace kivra {

// For screens that pass the outcome of a purchase on.
using OnPurchaseCompletedEvent = Signal<const sdk::Product&>;
using OnPurchaseFailedEvent = Signal<const sdk::Product&, sdk::PurchaseFailureReason>;

}  // namespace kivra
