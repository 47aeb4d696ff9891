#pragma once

#include <cstdint>

#include "definitions/game/currency_definition.h"

namespace kivra {

/// What something costs in a currency of the game.
class PriceConfig {
 public:
  int currencyId = kNoId;
  std::int64_t value = 10;

  PriceConfig() = default;
  PriceConfig(int currencyId, std::int64_t value) : currencyId(currencyId), value(value) {}

  std::shared_ptr<CurrencyDefinition> Currency() const;
  /// Empty when the currency is not defined.
  std::string CurrencyName() const;
  /// Multiplies in single precision and rounds halves to even.
  PriceConfig operator*(float multiply) const;

  std::string ToString() const;
  void Fields(Archive& a);

 private:
  mutable std::shared_ptr<CurrencyDefinition> currency;
};

}  // namespace kivra
