/*
 * Presents whichever reward `type` selects. `OriginReward` picks the pointer, and the accessors
 * that use it return an empty value when it is null.
 */
#include "definitions/rewards/reward_object.h"

std::shared_ptr<BaseReward> RewardObject::OriginReward() const {
  switch (type) {
    case RewardType::Currency: return currency;
    case RewardType::Item: return item;
    case RewardType::Chest: return chest;
    case RewardType::Stat: return stat;
    default: return nullptr;
  }
}

Sprite RewardObject::Icon() const {
  const auto reward = OriginReward();
  return reward ? reward->Icon() : Sprite();
}

// Reads `item` directly, so an item reward needs that pointer set.
Template RewardObject::Template() const { return type == RewardType::Item ? item->Template() : engine::Template(); }

std::string RewardObject::AmountString() const {
  // A stat's quantity is its `value`, not the `amount` that the other kinds use.
  if (type == RewardType::Stat) return std::to_string(stat->value);
  const auto reward = OriginReward();
  return reward ? reward->AmountString() : "";
}

int RewardObject::Amount() const {
  if (type == RewardType::Stat) return stat->value;
  const auto reward = OriginReward();
  // Draws from `amount` at each call, so keep the result where one figure must be both shown and
  // granted.
  return reward ? reward->amount.RandomInt() : 0;
}

std::string RewardObject::DisplayName() const {
  const auto reward = OriginReward();
  return reward ? reward->DisplayName() : "";
}
