#pragma once

#include "definitions/player_view.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"

namespace kivra {

/// Answers the content's questions from the player's documents.
class SavedPlayerView final : public PlayerView {
 public:
  StatValue Stat(int statId) const override { return UserData::Stat(statId); }
  bool IsItemUnlocked(int itemId) const override {
    const auto item = UserInventory::Find<Item>(itemId);
    return item && !item->Locked();
  }
};

}  // namespace kivra
