/*
 * Turns a reward on screen into a request that a game's handlers may answer with a tooltip.
 * `ShowReward` finds the reward's content by kind and id and passes it to the matching
 * `Show...Tooltip`, which raises that kind's signal. `IsAnswered` looks at the same signals, so
 * that a button can tell beforehand whether a request would be heard.
 */
#include "ui/rewards/tooltip.h"

#include <stdexcept>

#include "definitions/catalogues/chest_asset.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/items/item_asset.h"
#include "ui/rewards/reward.h"

namespace kivra {
namespace {

// Gives handlers a reference that they need not check for null. `ShowReward` tests its records
// first, so this throws only for those who call the `Show...Tooltip` methods directly.
template <class Record>
const Record& Required(const std::shared_ptr<Record>& record, std::string_view what) {
  if (!record) throw std::invalid_argument(Format("ShowChestTooltip null {}", what));
  return *record;
}

void LogMissing(std::string_view tooltip, std::string_view record, int id) {
  Log::Info("Try Request show {} tooltip but can not find {} id {}", tooltip, record, id);
}

}  // namespace

bool Tooltip::IsAnswered(RewardType type) {
  switch (type) {
    case RewardType::Currency: return requestCurrencyTooltip->HasHandlers();
    // `RewardType::Item` does not tell a random item from a fixed one, so a handler for either is
    // enough.
    case RewardType::Item: return requestItemTooltip->HasHandlers() || requestRandomItemTooltip->HasHandlers();
    case RewardType::Chest: return requestChestTooltip->HasHandlers();
    case RewardType::Stat: return requestStatTooltip->HasHandlers();
    case RewardType::None: break;
  }
  return false;
}

void Tooltip::ShowReward(const UIReward& uiReward) {
  const RewardObject& reward = uiReward.Reward();
  if (reward.type == RewardType::None || reward.type == RewardType::Stat) return;
  // A row without an info button can still be asked about; the tooltip then goes beside the row
  // itself.
  Node& target = uiReward.infoButton ? *uiReward.infoButton->node : *uiReward.node;
  // The id means something only together with the kind: 7 is sought among the currencies for a
  // currency reward, but in `ChestAsset` for a chest.
  const int id = reward.OriginReward()->contentId;

  if (reward.type == RewardType::Currency) {
    const auto currency = GameDefinitionAsset::Require().FindCurrency(id);
    currency ? ShowCurrencyTooltip(target, currency) : LogMissing("currency", "currency", id);
  } else if (reward.type == RewardType::Chest) {
    const auto chest = ChestAsset::Require().Find(id);
    // `Find` may come back empty, and that is logged here rather than left to throw in the call.
    chest ? ShowChestTooltip(target, chest) : LogMissing("chest", "chest detail", id);
  } else if (reward.item->type == ItemRewardType::Random) {
    // `reward.item` is read only here, after the other kinds have been ruled out. Every item type
    // but `Random` falls through to the plain lookup below.
    const auto table = ItemAsset::Require().FindRandomDetail(id);
    table ? ShowRandomItemTooltip(target, table) : LogMissing("random item", "random detail", id);
  } else {
    const auto item = ItemAsset::Require().Find(id);
    item ? ShowItemTooltip(target, item) : LogMissing("item", "item detail", id);
  }
}

void Tooltip::ShowChestTooltip(Node& target, const std::shared_ptr<ChestDetail>& chestDetail) {
  requestChestTooltip->Raise(target, Required(chestDetail, "chest detail"));
}

void Tooltip::ShowItemTooltip(Node& target, const std::shared_ptr<ItemDetail>& itemDetail) {
  requestItemTooltip->Raise(target, Required(itemDetail, "item detail"));
}

void Tooltip::ShowRandomItemTooltip(Node& target, const std::shared_ptr<RandomDetail>& randomDetail) {
  requestRandomItemTooltip->Raise(target, Required(randomDetail, "random Detail"));
}

void Tooltip::ShowCurrencyTooltip(Node& target, const std::shared_ptr<CurrencyDefinition>& currency) {
  requestCurrencyTooltip->Raise(target, Required(currency, "currency"));
}

}  // namespace kivra
