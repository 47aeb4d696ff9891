/*
 * Passes the settings of an item definition to an archive, each under its own key, after the base
 * type has handled the fields that it declares.
 */
#include "definitions/items/item_definition.h"

namespace kivra {

void ItemDefinition::Fields(Archive& a) {
  BaseObjectDefinition::Fields(a);
  a("sellInShop", sellInShop)("unlockedByProgress", unlockedByProgress)("init", init)("capacity", capacity);
  a("storageType", storageType)("drawMethod", drawMethod)("uiTemplate", uiTemplate)("itemFilter", itemFilter);
  a("showDisplayName", showDisplayName)("showInitAmount", showInitAmount)("showCapacity", showCapacity);
  a("scriptableCastName", scriptableCastName)("showExtended", showExtended);
}

}  // namespace kivra
