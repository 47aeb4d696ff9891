/*
 * Fills the basic lists of the game with built-in records, finds records by id, name or type, and
 * converts amounts between currencies. `Init` leaves a list that already has entries as it was
 * authored, except that one action is added wherever it is absent. The lookups work on the lists
 * themselves, so there is no index to refresh after a change.
 */
#include "definitions/game/game_definition_asset.h"

#include <cmath>

#include "core/extensions/list_ext.h"

namespace kivra {
namespace {

// Saves hold balances by id, so the built-in currencies have the same ones at every start.
constexpr int kCashId = 102;
constexpr int kCoinId = 103;

template <class T>
std::shared_ptr<T> BuiltIn(int id, const char* name) {
  // Each call makes a new record, unlike the features, which come from one shared set.
  auto record = std::make_shared<T>();
  record->id = id;
  record->name = name;
  return record;
}

std::shared_ptr<CurrencyDefinition> BuiltInCurrency(int id, const char* name, CurrencyType type) {
  auto currency = BuiltIn<CurrencyDefinition>(id, name);
  currency->type = type;
  return currency;
}

std::shared_ptr<ActionDefinition> BuiltInAction(int id, const char* name, ActionParamType firstParam) {
  auto action = BuiltIn<ActionDefinition>(id, name);
  action->deletable = false;
  // Just the first parameter type is set; the others keep what `ActionDefinition` gives them.
  action->paramTypes[0] = firstParam;
  return action;
}

}  // namespace

void GameDefinitionAsset::Init() {
  // The three lists are tested separately, so content that defines its own currencies but no
  // actions still receives the built-in actions.
  if (features.empty()) {
    features = {FeatureConfig::OnlineReward(), FeatureConfig::Achievement(), FeatureConfig::Arena(),
                FeatureConfig::Gatcha()};
  }
  if (currencies.empty()) {
    currencies = {BuiltInCurrency(kCashId, "Cash", CurrencyType::Hard),
                  BuiltInCurrency(kCoinId, "Coin", CurrencyType::Soft)};
  }
  if (actions.empty()) {
    actions = {
        BuiltInAction(ActionDefinition::kLoginDay, "Login Day", ActionParamType::None),
        BuiltInAction(ActionDefinition::kUseCurrency, "Use Currency", ActionParamType::Currency),
        BuiltInAction(ActionDefinition::kOpenChest, "Open Chest", ActionParamType::Chest),
        BuiltInAction(ActionDefinition::kCompleteQuestInGroup, "Complete Quest In Group", ActionParamType::QuestGroup),
        BuiltInAction(ActionDefinition::kCompleteTutorial, "Complete Tutorial", ActionParamType::Tutorial),
    };
  }
  // This has to follow the block above, because the default list does not contain this action. It
  // also covers an authored list that lacks it, and a repeated `Init` finds the action by its id
  // and adds nothing.
  if (!FindAction(ActionDefinition::kGainCurrency)) {
    actions.push_back(BuiltInAction(ActionDefinition::kGainCurrency, "Gain Currency", ActionParamType::Currency));
  }
}

std::shared_ptr<CurrencyDefinition> GameDefinitionAsset::FindCurrency(int id) const { return FindById(currencies, id); }

std::shared_ptr<CurrencyDefinition> GameDefinitionAsset::FindCurrencyByName(std::string_view name) const {
  return FindByName(currencies, name);
}

Records<CurrencyDefinition> GameDefinitionAsset::FindCurrenciesByType(CurrencyType type) const {
  return ListExt::FindAll(currencies, [&](const auto& currency) { return currency->type == type; });
}

std::shared_ptr<ActionDefinition> GameDefinitionAsset::FindAction(int id) const { return FindById(actions, id); }

std::shared_ptr<EnumDefinition> GameDefinitionAsset::FindEnum(int id) const { return FindById(enums, id); }

std::shared_ptr<FeatureConfig> GameDefinitionAsset::FindFeature(int featureId) const {
  return FindById(features, featureId);
}

std::shared_ptr<FeatureConfig> GameDefinitionAsset::FindFeature(std::string_view featureName) const {
  return FindByName(features, featureName);
}

std::shared_ptr<GameEvent> GameDefinitionAsset::FindGameEvent(int id) const { return FindById(events, id); }

double GameDefinitionAsset::GetExchangeValue(int srcCurrency, int destCurrency, double valueGet) const {
  for (const CurrencyExchange& rate : currencyExchanges) {
    // A rate works in one direction: coin to cash is not inverted for cash to coin. The first
    // matching entry decides, so later duplicates have no effect.
    if (rate.srcCurrency != srcCurrency || rate.destCurrency != destCurrency) continue;
    // With a rate of 3 source for 2 destination, wanting 5 costs 3 * 5 / 2 = 7.5, which the next
    // line rounds up to 8.
    const float cost = static_cast<float>(rate.srcValue * valueGet) / static_cast<float>(rate.destValue);
    return Saturate<int>(std::ceil(cost));
  }
  // Without a rate the amount is returned as it came, neither rounded nor limited to the range of
  // `int`.
  return valueGet;
}

void GameDefinitionAsset::Fields(Archive& a) {
  a("features", features)("currencies", currencies)("currencyExchanges", currencyExchanges)("actions", actions);
  a("enums", enums)("locations", locations)("events", events)("categories", categories);
}

}  // namespace kivra
