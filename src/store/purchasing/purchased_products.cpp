/*
 * Keeps product ids as one JSON array in the preferences, read into memory on first use and
 * written back whole with each addition.
 */
#include "store/purchasing/purchased_products.h"

#include "engine/storage/preferences.h"

namespace kivra {

void PurchasedProducts::InitProducts() {
  if (*productIds) return;
  // Emplaced before the read, so text that cannot be parsed leaves an empty list instead of a
  // retry at each call.
  Json::Array& list = productIds->emplace();
  const std::optional<Json> stored = Json::TryParse(Preferences::GetString(key));
  if (!stored || !stored->IsArray()) return;
  for (const Json& element : stored->AsArray()) list.push_back(element.IsString() ? element : Json());
}

void PurchasedProducts::AddProduct(std::string productId) {
  InitProducts();
  (*productIds)->emplace_back(std::move(productId));
  Save();
}

bool PurchasedProducts::ExistProduct(std::string_view productId) {
  InitProducts();
  const Json::Array& list = **productIds;
  return std::find(list.begin(), list.end(), Json(productId)) != list.end();
}

void PurchasedProducts::Save() {
  InitProducts();
  Preferences::SetString(key, Json(**productIds).Dump());
  Preferences::Save();
}

}  // namespace kivra
