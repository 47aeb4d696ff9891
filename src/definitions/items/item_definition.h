#pragma once

#include "definitions/items/item_filter.h"
#include "definitions/properties/object_definition.h"

namespace kivra {

enum class StorageType { Single, Several };
enum class ItemDrawMethod { Table, Card };

/// A kind of thing that a player can own in numbers.
struct ItemDefinition : BaseObjectDefinition {
  bool sellInShop = false;
  /// Its items start locked, until a progress track unlocks them.
  bool unlockedByProgress = false;
  /// The initial amount and the capacity (-1 for no limit) of each new item record.
  int init = 0;
  int capacity = -1;
  StorageType storageType = StorageType::Single;
  ItemDrawMethod drawMethod = ItemDrawMethod::Table;
  /// Presents one item; it has a `UIItemDetail`.
  Template uiTemplate;
  ItemFilter itemFilter;
  bool showDisplayName = false;
  bool showInitAmount = false;
  bool showCapacity = false;
  std::string scriptableCastName;
  bool showExtended = false;

  using BaseObjectDefinition::BaseObjectDefinition;
  void Fields(Archive& a) override;
};

}  // namespace kivra
