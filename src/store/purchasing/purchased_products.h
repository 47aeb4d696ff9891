#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prelude.h"

namespace kivra {

/// A list of product ids in the preferences.
class PurchasedProducts {
 public:
  static constexpr std::string_view key = "kivras-products";

  /// Reads the list, once. One that cannot be read is empty.
  static void InitProducts();
  /// Also when it is listed already.
  static void AddProduct(std::string productId);
  static bool ExistProduct(std::string_view productId);
  static void Save();

 private:
  /// Texts, and null for whatever else was stored.
  inline static AppLocal<std::optional<Json::Array>> productIds;
};

}  // namespace kivra
