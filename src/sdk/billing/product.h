#pragma once

#include <optional>
#include <string>

#include "sdk/billing/product_type.h"

namespace sdk {

struct ProductDefinition {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  /// As the player sees it: "$4.99".
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  /// Decimal text, so that no cent is rounded away: "4.99".
  std::string localizedPrice;
};

/// Something that the store sells.
struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  /// JSON with "Store" and "Payload", while the player owns the product.
  std::optional<std::string> receipt;
  /// The same at every delivery of one payment.
  std::string transactionId;
  /// The game has yet to answer that payment complete, so the store is to deliver it, at any time, however late.
  bool transactionOpen = false;
};

}  // namespace sdk
