/*
 * Finds the currency of a price, scales its amount and formats it as text.
 */
#include "definitions/game/price_config.h"

#include <cmath>

#include "definitions/game/game_definition_asset.h"

namespace kivra {

std::shared_ptr<CurrencyDefinition> PriceConfig::Currency() const {
  // A failed lookup leaves the pointer null, so the next call searches again.
  if (!currency) currency = GameDefinitionAsset::Require().FindCurrency(currencyId);
  return currency;
}

// Calling `Currency()` first is what fills the `currency` member read after it.
std::string PriceConfig::CurrencyName() const { return Currency() ? currency->name : ""; }

PriceConfig PriceConfig::operator*(float multiply) const {
  const float product = static_cast<float>(value) * multiply;
  // In the default rounding mode, 5 * 0.5 = 2.5 gives 2 and 15 * 0.5 = 7.5 gives 8.
  return {currencyId, Saturate<std::int64_t>(std::nearbyint(product))};
}

std::string PriceConfig::ToString() const { return Format("{0} - {1}", CurrencyName(), value); }

void PriceConfig::Fields(Archive& a) { a("currencyId", currencyId)("value", value); }

}  // namespace kivra
