#pragma once

#include "definitions/rewards/reward_object.h"

/// A set of rewards, granted and shown in the order of these lists.
class RewardDetail : public kivra::BaseData {
 public:
  kivra::Records<ChestReward> chests;
  kivra::Records<CurrencyReward> currencies;
  kivra::Records<ItemReward> items;
  kivra::Records<StatReward> stats;

  RewardDetail() = default;
  explicit RewardDetail(std::string name) : BaseData(std::move(name)) {}
  /// Sorts the rewards into the lists of their kinds.
  explicit RewardDetail(const kivra::Records<BaseReward>& mixed);
  /// A set that shows these rewards and grants nothing.
  explicit RewardDetail(std::vector<RewardObject> shown) : displayList(std::move(shown)) {}

  /// An empty set with an id of its own.
  static std::shared_ptr<RewardDetail> New(std::string name = {});

  /// The display list. It is made at the first call and misses what is added later.
  const std::vector<RewardObject>& Rewards() const;

  void Fields(Archive& a) override;

 private:
  mutable std::optional<std::vector<RewardObject>> displayList;
};
