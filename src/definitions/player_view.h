#pragma once

#include "definitions/properties/stat_value.h"

namespace kivra {

/// The little that content asks about the player. The player's data provides it: `Provide<PlayerView>(...)`.
class PlayerView {
 public:
  virtual ~PlayerView() = default;

  virtual StatValue Stat(int statId) const = 0;
  /// True when the inventory has an entry under this id and it is not locked.
  virtual bool IsItemUnlocked(int itemId) const = 0;
};

}  // namespace kivra
