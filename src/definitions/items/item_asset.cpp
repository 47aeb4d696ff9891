/*
 * Answers lookups over the item catalogue by id, name, definition and unlock condition. `Init`
 * builds one index by id and one by definition. Queries by definition or unlock condition read the
 * second, so an item put straight into `items` appears there after the next `Init`, while `Find`
 * searches the list itself.
 */
#include "definitions/items/item_asset.h"

#include "core/extensions/list_ext.h"
#include "definitions/catalogues/unlock_content_asset.h"

namespace kivra {

void ItemAsset::Init() {
  // Emptying both indexes first lets `Init` run again without listing an item twice.
  definitionItemsMap.clear();
  itemMap.clear();
  // Must come before the loop, which uses each definition as a key and would otherwise gather the
  // orphaned items under null.
  std::erase_if(items, [this](const auto& item) { return !FindDefinition(item->definitionId); });
  for (const auto& item : items) {
    GetOrCreateList(FindDefinition(item->definitionId)).push_back(item);
    itemMap[item->id] = item;
  }
}

void ItemAsset::Clear() {
  definitionItemsMap.clear();
  items.clear();
}

std::shared_ptr<ItemDefinition> ItemAsset::FindDefinition(int id) const { return FindById(definitions, id); }

std::shared_ptr<ItemDefinition> ItemAsset::FindDefinition(std::string_view name) const {
  return FindByName(definitions, name);
}

std::shared_ptr<ItemDetail> ItemAsset::Find(int id) const { return FindById(items, id); }

std::shared_ptr<RandomDetail> ItemAsset::FindRandomDetail(int itemRandomId) const {
  return FindById(itemRandoms, itemRandomId);
}

Records<ItemDetail> ItemAsset::FindByDefinition(const std::shared_ptr<ItemDefinition>& definition,
                                                const Selector& selector) {
  // Returning here keeps a null key out of the index, since `GetOrCreateList` would add one.
  if (!definition) return {};
  // This is a copy, so the selector thins out the result and not the definition's own list.
  Records<ItemDetail> found = GetOrCreateList(definition);
  if (selector) std::erase_if(found, [&](const auto& item) { return !selector(*item); });
  return found;
}

Records<ItemDetail> ItemAsset::FindByDefinition(int definitionId) {
  return FindByDefinition(FindDefinition(definitionId));
}

Records<ItemDetail> ItemAsset::FindByDefinition(std::string_view itemDefinitionName, const Selector& predicate) {
  return FindByDefinition(FindDefinition(itemDefinitionName), predicate);
}

Records<ItemDetail> ItemAsset::FindByUnlockCondition(const UnlockConditionDetail& unlockCondition) const {
  Records<ItemDetail> found;
  for (const auto& [definition, itsItems] : definitionItemsMap) {
    if (!definition->unlockedByProgress) continue;
    for (const auto& item : itsItems) {
      const auto content = item->UnlockContent();
      if (content && content->conditionId == unlockCondition.id) found.push_back(item);
    }
  }
  return found;
}

Records<ItemDetail>& ItemAsset::GetOrCreateList(const std::shared_ptr<ItemDefinition>& definition) {
  return definitionItemsMap[definition];
}

void ItemAsset::RemoveItemByDefinition(const std::shared_ptr<ItemDefinition>& definition) {
  // The index decides which items go: one that is in `items` but not yet indexed stays.
  ListExt::RemoveAll(items, definitionItemsMap.ValueOr(definition));
}

void ItemAsset::Fields(Archive& a) { a("definitions", definitions)("items", items)("itemRandoms", itemRandoms); }

}  // namespace kivra
