#pragma once

#include "definitions/rewards/rewards.h"

enum class RewardType { None, Currency, Item, Chest, Stat };

/// A reward of any kind, as a screen shows it. The pointer that matches `type` is set.
struct RewardObject {
  RewardType type = RewardType::None;
  std::shared_ptr<ChestReward> chest;
  std::shared_ptr<CurrencyReward> currency;
  std::shared_ptr<ItemReward> item;
  std::shared_ptr<StatReward> stat;

  RewardObject() = default;
  explicit RewardObject(std::shared_ptr<ChestReward> chest) : type(RewardType::Chest), chest(std::move(chest)) {}
  explicit RewardObject(std::shared_ptr<CurrencyReward> currency)
      : type(RewardType::Currency), currency(std::move(currency)) {}
  explicit RewardObject(std::shared_ptr<ItemReward> item) : type(RewardType::Item), item(std::move(item)) {}
  explicit RewardObject(std::shared_ptr<StatReward> stat) : type(RewardType::Stat), stat(std::move(stat)) {}

  std::shared_ptr<BaseReward> OriginReward() const;
  Sprite Icon() const;
  engine::Template Template() const;
  std::string AmountString() const;
  /// A new draw at every call.
  int Amount() const;
  std::string DisplayName() const;
};
