#pragma once

#include "definitions/items/distinct.h"
#include "definitions/items/item_filter.h"

namespace kivra {

enum class RandomContentType { Item, SubRandom };

/// One outcome of a random table: an item, or another table to roll.
struct RandomContentDetail {
  int itemDefinitionId = kNoId;
  /// The item or the nested table.
  int contentId = kNoId;
  RandomContentType type = RandomContentType::Item;
  std::vector<DistinctStat> stats;
  int weight = 100;
  /// For authors; the roll goes by `weight`.
  float probability = 0;

  std::shared_ptr<ItemDetail> Item() const;
  void Fields(Archive& a);
};

/// A weighted table of items.
class RandomDetail : public BaseData {
 public:
  std::string displayName;
  Sprite icon;
  Records<RandomContentDetail> randoms;
  ItemFilter itemFilter;

  RandomDetail() = default;
  explicit RandomDetail(const std::string& name) : BaseData(name), displayName(name) {}

  /// An `Item` outcome that the player has unlocked. Null when the table, or a nested one that came up, has none to
  /// give, is missing or leads round in a circle.
  std::shared_ptr<RandomContentDetail> DoRandom() const { return Roll(0); }

  void Fields(Archive& a) override;

 private:
  std::shared_ptr<RandomContentDetail> Roll(int depth) const;
};

}  // namespace kivra
