/*
 * Keeps rewards in one list per kind and joins them into a single display list on demand. The
 * joined list is a cache outside the stored fields.
 */
#include "definitions/rewards/reward_detail.h"

namespace {

// Null entries and rewards of other kinds fail the cast and are skipped; the matches keep their
// order.
template <class Kind>
kivra::Records<Kind> OfKind(const kivra::Records<BaseReward>& mixed) {
  kivra::Records<Kind> found;
  for (const auto& reward : mixed) {
    if (auto typed = std::dynamic_pointer_cast<Kind>(reward)) found.push_back(std::move(typed));
  }
  return found;
}

}  // namespace

RewardDetail::RewardDetail(const kivra::Records<BaseReward>& mixed)
    : chests(OfKind<ChestReward>(mixed)),
      currencies(OfKind<CurrencyReward>(mixed)),
      items(OfKind<ItemReward>(mixed)),
      stats(OfKind<StatReward>(mixed)) {}

std::shared_ptr<RewardDetail> RewardDetail::New(std::string name) {
  return std::make_shared<RewardDetail>(std::move(name));
}

const std::vector<RewardObject>& RewardDetail::Rewards() const {
  // Also returns the list given to the constructor that takes `shown`, even when it is empty.
  if (displayList) return *displayList;

  std::vector<RewardObject>& list = displayList.emplace();
  // The order of these loops is the display order: chests, currencies, items, stats.
  for (const auto& chest : chests) list.emplace_back(chest);
  for (const auto& currency : currencies) list.emplace_back(currency);
  for (const auto& item : items) list.emplace_back(item);
  for (const auto& stat : stats) list.emplace_back(stat);
  return list;
}

void RewardDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("chests", chests)("currencies", currencies)("items", items)("stats", stats);
}
