#pragma once

#include <functional>
#include <unordered_map>

#include "core/singleton.h"
#include "definitions/items/item_detail.h"
#include "definitions/items/random_detail.h"

namespace kivra {

struct UnlockConditionDetail;

/// The catalogue of item definitions, items and random tables.
class ItemAsset : public SingletonScriptObject<ItemAsset> {
 public:
  using Selector = std::function<bool(const ItemDetail&)>;

  Records<ItemDefinition> definitions;
  Records<ItemDetail> items;
  Records<RandomDetail> itemRandoms;

  /// Drops the items whose definition is missing and indexes the rest.
  void Init() override;
  void Clear();

  std::shared_ptr<ItemDefinition> FindDefinition(int id) const;
  std::shared_ptr<ItemDefinition> FindDefinition(std::string_view name) const;
  std::shared_ptr<ItemDetail> Find(int id) const;
  std::shared_ptr<RandomDetail> FindRandomDetail(int itemRandomId) const;

  /// Empty for a definition that is null or missing.
  Records<ItemDetail> FindByDefinition(const std::shared_ptr<ItemDefinition>& definition,
                                       const Selector& selector = {});
  Records<ItemDetail> FindByDefinition(int definitionId);
  Records<ItemDetail> FindByDefinition(std::string_view itemDefinitionName, const Selector& predicate = {});
  /// The items that open when the condition is met.
  Records<ItemDetail> FindByUnlockCondition(const UnlockConditionDetail& unlockCondition) const;

  /// The definition's own list, good until another definition gets one.
  Records<ItemDetail>& GetOrCreateList(const std::shared_ptr<ItemDefinition>& definition);
  void RemoveItemByDefinition(const std::shared_ptr<ItemDefinition>& definition);

  const std::unordered_map<int, std::shared_ptr<ItemDetail>>& ItemMap() const { return itemMap; }
  void Fields(Archive& a);

 private:
  std::unordered_map<int, std::shared_ptr<ItemDetail>> itemMap;
  OrderedMap<std::shared_ptr<ItemDefinition>, Records<ItemDetail>> definitionItemsMap;
};

}  // namespace kivra
