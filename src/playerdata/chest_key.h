#pragma once

#include <memory>

#include "engine/prelude.h"

namespace kivra {

struct ChestDetail;

/// The player's keys of one chest; never fewer than none.
class ChestKey {
 public:
  explicit ChestKey(int chestId = 0) : chestId(chestId) {}

  /// With the change, also when that is 0.
  Signal<ChestKey&, int> OnAmountChanged;

  int ChestId() const { return chestId; }
  /// Null while the content lacks the chest.
  const std::shared_ptr<kivra::ChestDetail>& ChestDetail() const;

  int Amount() const { return amount; }
  void AddAmount(int value);
  /// Tells nobody.
  void SetAmount(int value) { amount = std::max(0, value); }

  void Fields(Archive& a) { a("chestId", chestId)("amount", amount); }

 private:
  int chestId;
  int amount = 0;
  mutable std::shared_ptr<kivra::ChestDetail> chest;
};

}  // namespace kivra
