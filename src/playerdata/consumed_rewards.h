#pragma once

#include <memory>
#include <string>

#include "definitions/records.h"
#include "definitions/rewards/reward_object.h"

namespace kivra {
class Currency;
class Item;
struct ChestDetail;
}  // namespace kivra

/// One thing that the player really received, after the draws and the multiplier.
struct ConsumedReward {
  RewardType Type = RewardType::None;
  Sprite Icon;
  /// Builds an item's view.
  engine::Template Template;
  int Amount = 0;
  std::string Name;
  /// For screens that mark what the player has for the first time.
  bool New = false;

  ConsumedReward(std::string name, int amount) : Amount(amount), Name(std::move(name)) {}
  ConsumedReward(std::string name, Sprite icon, int amount)
      : Icon(std::move(icon)), Amount(amount), Name(std::move(name)) {}
  ConsumedReward(std::string name, engine::Template view, int amount)
      : Template(std::move(view)), Amount(amount), Name(std::move(name)) {}
  virtual ~ConsumedReward() = default;

  void AddAmount(int amount) { Amount = Saturate<int>(static_cast<double>(Amount) + amount); }
  virtual std::string ToString() const { return Name; }
};

struct CurrencyConsumedReward final : ConsumedReward {
  std::shared_ptr<kivra::Currency> Currency;

  CurrencyConsumedReward(const std::shared_ptr<kivra::Currency>& currency, int fund);
  CurrencyConsumedReward(Sprite icon, const std::shared_ptr<kivra::Currency>& currency, int fund);
  std::string ToString() const override;
};

struct ItemConsumedReward final : ConsumedReward {
  std::shared_ptr<kivra::Item> Item;

  ItemConsumedReward(const std::shared_ptr<kivra::Item>& item, int amount);
  std::string ToString() const override;
};

struct ChestKeyConsumedReward final : ConsumedReward {
  std::shared_ptr<kivra::ChestDetail> Chest;

  ChestKeyConsumedReward(Sprite icon, const std::shared_ptr<kivra::ChestDetail>& chest, int amount);
  std::string ToString() const override;
};

/// Carries its number in `Value`; its `Amount` stays 0.
struct StatConsumedReward final : ConsumedReward {
  int StatId = 0;
  int Value = 0;
  /// What an addition changed the stat by, within its bounds; 0 where the reward set it.
  double Added = 0;

  StatConsumedReward(int statId, int value, std::string name, Sprite icon);
  std::string ToString() const override;
};

/// What one grant gave, in order.
struct ConsumedRewards {
  /// "iap", "chest" or empty.
  std::string source;
  /// The store's product id, or the chest's name.
  std::string source_content;
  kivra::Records<ConsumedReward> list;

  bool Contains(RewardType type) const { return !FindAll(type).empty(); }
  kivra::Records<ConsumedReward> FindAll(RewardType type) const;
  void Clear() { *this = {}; }
  /// One line for each entry.
  std::string ToString() const;
};
