#pragma once

#include "core/range.h"
#include "definitions/items/distinct.h"
#include "definitions/properties/stat_value.h"
#include "definitions/records.h"
#include "engine/render/sprite.h"

/// One thing that content gives away.
class BaseReward {
 public:
  /// A currency, item, random table, chest or stat, by kind.
  int contentId = kivra::kNoId;
  /// Replaces the content's own icon.
  Sprite icon;
  /// A grant draws a whole number from it.
  kivra::Range amount{1, 1};
  /// The amount is shown as a range.
  bool useRange = false;

  virtual ~BaseReward() = default;

  Sprite Icon() const;
  virtual std::string DisplayName() const = 0;
  std::string AmountString() const;

  virtual void Fields(Archive& a);

 private:
  virtual Sprite FindIcon() const = 0;

  mutable Sprite cachedIcon;
};

enum class ApplyType { Override, Addition };

/// Sets a player stat or adds to it. It gives `value`, not `amount`.
class StatReward final : public BaseReward, public kivra::Cloneable<StatReward> {
 public:
  std::string displayName;
  int value = 0;
  ApplyType applyType = ApplyType::Override;

  /// What a stat that stands at `current` becomes. It keeps its kind.
  kivra::StatValue ApplyTo(kivra::StatValue current, int multiplier = 1) const;

  std::string DisplayName() const override { return displayName; }
  void Fields(Archive& a) override;

 private:
  Sprite FindIcon() const override;
};

enum class ItemRewardType { Specific, Random };

/// An item, or a roll of a random table.
class ItemReward final : public BaseReward, public kivra::Cloneable<ItemReward> {
 public:
  ItemRewardType type = ItemRewardType::Specific;
  int definitionId = kivra::kNoId;
  std::vector<kivra::DistinctStat> stats;
  /// The chance that the item is given at all.
  float probability = 1;

  /// Draws whether the item is given this time.
  bool RandomAbilityAdd() const;
  /// Builds the item's view; empty for a random table or an item without one.
  engine::Template Template() const;

  std::string DisplayName() const override;
  void Fields(Archive& a) override;

 private:
  Sprite FindIcon() const override;

  mutable Ref<Node> view;
};

class CurrencyReward final : public BaseReward, public kivra::Cloneable<CurrencyReward> {
 public:
  std::string DisplayName() const override;

 private:
  Sprite FindIcon() const override;

  mutable std::optional<std::string> displayName;
};

class ChestReward final : public BaseReward, public kivra::Cloneable<ChestReward> {
 public:
  /// Gives keys of the chest, not its content.
  bool useKey = false;

  std::string DisplayName() const override;
  void Fields(Archive& a) override;

 private:
  Sprite FindIcon() const override;

  mutable std::optional<std::string> displayName;
};
