/*
 * Lists why a purchase can fail; PurchaseFailureDescription starts at Unknown.
 */
#pragma once

namespace sdk {

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

}  // namespace sdk
