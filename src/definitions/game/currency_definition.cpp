#include "definitions/game/currency_definition.h"

#include "definitions/game/game_definition_asset.h"

namespace kivra {

void CurrencyDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  a("type", type)("numericType", numericType)("icon", icon)("bigIcon", bigIcon);
  a("initialValue", initialValue)("maxValue", maxValue)("description", description);
  a("growOverTime", growOverTime)("growValue", growValue)("growMaxValue", growMaxValue)("growPeriod", growPeriod);
  a("sync", sync);
}

void CurrencyExchange::Fields(Archive& a) {
  a("srcCurrency", srcCurrency)("destCurrency", destCurrency)("srcValue", srcValue)("destValue", destValue);
}

std::shared_ptr<CurrencyDefinition> CurrencyDetail::GetDefinition(int currencyId) const {
  return GameDefinitionAsset::Require().FindCurrency(currencyId);
}

void CurrencyDetail::Fields(Archive& a) {
  BaseDetail::Fields(a);
  a("value", value);
}

}  // namespace kivra
