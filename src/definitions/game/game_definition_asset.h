#pragma once

#include "core/singleton.h"
#include "definitions/game/action_definition.h"
#include "definitions/game/currency_definition.h"
#include "definitions/game/feature_config.h"
#include "definitions/properties/enum_property.h"

namespace kivra {

/// A named place of the game, where an offer may be shown.
struct LocationDefinition : BaseDefinition {
  using BaseDefinition::BaseDefinition;
};

/// A named message that a navigation step sends.
struct GameEvent : BaseData {
  using BaseData::BaseData;
};

/// The vocabulary that the rest of the content and the player's data refer to by id.
class GameDefinitionAsset : public SingletonScriptObject<GameDefinitionAsset> {
 public:
  Records<FeatureConfig> features;
  Records<CurrencyDefinition> currencies;
  std::vector<CurrencyExchange> currencyExchanges;
  Records<ActionDefinition> actions;
  Records<EnumDefinition> enums;
  Records<LocationDefinition> locations;
  Records<GameEvent> events;
  std::vector<std::string> categories;

  /// Fills the empty lists of features, currencies and actions with the built-in ones.
  void Init() override;

  std::shared_ptr<CurrencyDefinition> FindCurrency(int id) const;
  std::shared_ptr<CurrencyDefinition> FindCurrencyByName(std::string_view name) const;
  Records<CurrencyDefinition> FindCurrenciesByType(CurrencyType type) const;
  std::shared_ptr<ActionDefinition> FindAction(int id) const;
  std::shared_ptr<EnumDefinition> FindEnum(int id) const;
  std::shared_ptr<FeatureConfig> FindFeature(int featureId) const;
  std::shared_ptr<FeatureConfig> FindFeature(std::string_view featureName) const;
  std::shared_ptr<GameEvent> FindGameEvent(int id) const;

  /// How much of `srcCurrency` buys `valueGet` of `destCurrency`, rounded up; `valueGet` when there is no rate.
  double GetExchangeValue(int srcCurrency, int destCurrency, double valueGet) const;

  void Fields(Archive& a);
};

}  // namespace kivra
