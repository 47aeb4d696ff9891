/*
 * Builds the records of what a player received and writes them as text. Each constructor hands a
 * name, an icon and an amount to the base and then sets Type, the key by which FindAll selects
 * entries. Currency, item and chest records also share ownership of the object they came from,
 * which their ToString reads again.
 */
#include "playerdata/consumed_rewards.h"

#include "core/extensions/list_ext.h"
#include "definitions/catalogues/chest_asset.h"
#include "definitions/properties/user_property_asset.h"
#include "playerdata/currency.h"
#include "playerdata/item.h"

CurrencyConsumedReward::CurrencyConsumedReward(const std::shared_ptr<kivra::Currency>& currency, int fund)
    : CurrencyConsumedReward(currency->Icon(), currency, fund) {}

// The currency must not be null, since its name is read here.
CurrencyConsumedReward::CurrencyConsumedReward(Sprite icon, const std::shared_ptr<kivra::Currency>& currency, int fund)
    : ConsumedReward(currency->Name(), std::move(icon), fund), Currency(currency) {
  Type = RewardType::Currency;
}

std::string CurrencyConsumedReward::ToString() const {
  return fmt::format("Currency: {0}\t{1}", Currency->Name(), Amount);
}

ItemConsumedReward::ItemConsumedReward(const std::shared_ptr<kivra::Item>& item, int amount)
    : ConsumedReward(item->Detail()->name, item->Detail()->icon, amount), Item(item) {
  Type = RewardType::Item;
  // An item without a view keeps the default template.
  if (const Ref<Node> view = item->Detail()->UITemplate()) Template = view->Source();
}

std::string ItemConsumedReward::ToString() const { return fmt::format("Item: {0} - {1}", Item->ToString(), Amount); }

ChestKeyConsumedReward::ChestKeyConsumedReward(Sprite icon, const std::shared_ptr<kivra::ChestDetail>& chest,
                                               int amount)
    : ConsumedReward(chest->displayName, std::move(icon), amount), Chest(chest) {
  Type = RewardType::Chest;
}

std::string ChestKeyConsumedReward::ToString() const { return fmt::format("Chest Key: {0}\t{1}", Chest->name, Amount); }

// The number goes to Value, so AddAmount, which works on Amount, does not change it.
StatConsumedReward::StatConsumedReward(int statId, int value, std::string name, Sprite icon)
    : ConsumedReward(std::move(name), std::move(icon), 0), StatId(statId), Value(value) {
  Type = RewardType::Stat;
}

std::string StatConsumedReward::ToString() const {
  const auto definition = kivra::UserPropertyAsset::Require().FindStat(StatId);
  // Falls back on the name given at construction when the asset does not know the stat.
  return fmt::format("User Stat: {0} - {1}", definition ? definition->name : Name, Value);
}

kivra::Records<ConsumedReward> ConsumedRewards::FindAll(RewardType type) const {
  // Null entries are passed over here, whereas ToString below gives them an empty line.
  return ListExt::FindAll(list, [&](const auto& entry) { return entry && entry->Type == type; });
}

std::string ConsumedRewards::ToString() const {
  std::string text;
  for (const auto& entry : list) text += (entry ? entry->ToString() : "") + "\n";
  return text;
}
