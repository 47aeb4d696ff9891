/*
 * Keeps the player's items in one table by id, with two lookups derived from it: by definition
 * and, for distinct items, by detail. `Index` fills both lookups, at load and whenever an item is
 * created, so an item must be put into the table and indexed together. An ordinary item is found
 * under its detail's own id, while distinct items of one detail have ids of their own and are told
 * apart by their values. Chest keys live in a separate table, and their changes are passed on as
 * the inventory's own signal.
 */
#include "playerdata/user_inventory.h"

#include "definitions/catalogues/unlock_content_asset.h"
#include "definitions/items/item_asset.h"

namespace kivra {
namespace {

// An empty list is satisfied by every item, so leaving out the enums does not narrow a search.
template <class Distincts>
bool SatifiesAll(const Item& item, const Distincts& distincts) {
  return std::all_of(distincts.begin(), distincts.end(),
                     [&](const auto& distinct) { return UserInventory::Satify(item, distinct); });
}

bool WaitsFor(const Item& item, const UnlockConditionDetail& condition) {
  // An item that is already unlocked waits for nothing, and neither does one whose detail has no
  // unlock content or whose content has no condition.
  const auto content = item.Locked() ? item.Detail()->UnlockContent() : nullptr;
  const auto awaited = content ? content->UnlockCondition() : nullptr;
  return awaited && awaited->id == condition.id;
}

}  // namespace

// `InitItems` runs before the cloud handlers are connected, so they do not hear `onItemCreated`
// for the items it makes. Keys from the save are connected here, later ones in
// `FindOrCreateChestKey`.
void UserInventory::OnLoad() {
  InitItems();
  for (const auto& [chestId, key] : chestKeys) key->OnAmountChanged.Connect(this, &UserInventory::ChestKey_OnChanged);
  ConnectCloudHandlers();
}

void UserInventory::InitItems() {
  for (const auto& item : items.Values()) {
    // An item whose detail or definition has gone from the content is removed from the save. The
    // check also protects `Index`, which uses the definition without testing it.
    if (item->Detail() && item->Definition()) {
      Index(item);
    } else {
      items.erase(item->Id());
    }
  }
  for (const auto& detail : ItemAsset::Require().items) {
    // Inactive details get no item here, but one can still be made on request.
    if (detail->active && !items.contains(detail->id)) Create_Internal(*detail);
  }
}

void UserInventory::Index(const std::shared_ptr<Item>& item) {
  const auto definition = item->Definition();
  definitionItemMap[definition].push_back(item);
  // Three things make an item distinct: an id other than its detail's, a detail that already has
  // distinct items, or a definition with a distinct stat. Item 9123 of detail 40 starts the list
  // for 40 by the first rule; an item 40 indexed after it joins by the second.
  const bool distinct = item->Id() != item->DetailId() || distinctItems.contains(item->DetailId()) ||
                        ListExt::HaveAny(definition->stats, [](const auto& stat) { return stat->distinct; });
  if (distinct) distinctItems[item->DetailId()].push_back(item);
}

// The id must be free, or the new item would replace the old one in the table while the lookups
// still held both. `InitItems` and `FindOrCreateOrdinary` check this first.
std::shared_ptr<Item> UserInventory::Create_Internal(const ItemDetail& detail) {
  const auto item = Item::New(detail);
  item->Init(detail);
  Index(items[item->Id()] = item);
  // Raised last, so that a listener can already find the item.
  onItemCreated.Raise(*item);
  return item;
}

std::shared_ptr<Item> UserInventory::CreateDistinct(const ItemDetail& detail, int customId) {
  if (customId != 0 && items.contains(customId)) Log::Error("Item with Id {0} exists", customId);
  const auto item = Item::New(detail);
  // The loop below draws again with 0 until the id is free, which covers a taken custom id as well
  // as a random one that clashes.
  item->InitDistinct(detail, customId);
  while (items.contains(item->Id())) item->InitDistinct(detail, 0);
  Index(items[item->Id()] = item);
  return item;
}

bool UserInventory::Satify(const Item& item, const DistinctStat& distinctStat) {
  // An item that lacks the stat does not match, even when the wanted value is 0.
  const StatValue* value = item.stats.Find(distinctStat.id);
  return value && *value == StatValue(distinctStat.value);
}

bool UserInventory::Satify(const Item& item, const DistinctEnum& distinctEnum) {
  const std::uint8_t* value = item.enums.Find(distinctEnum.id);
  return value && *value == distinctEnum.value;
}

Records<Item> UserInventory::UnlockItems(const std::shared_ptr<UnlockConditionDetail>& unlockCondition) {
  Records<Item> unlocked;
  if (!unlockCondition) return unlocked;
  for (const auto& [definition, lockedItems] : definitionItemMap) {
    if (!definition->unlockedByProgress) continue;
    for (const auto& item : lockedItems) {
      if (WaitsFor(*item, *unlockCondition)) unlocked.push_back(item);
    }
  }
  // Unlocking waits until the search is over, so whatever `Unlock` sets off cannot disturb the
  // walk through the map.
  for (const auto& item : unlocked) item->Unlock();
  return unlocked;
}

std::shared_ptr<ChestKey> UserInventory::FindOrCreateChestKey(int chestId) {
  UserInventory& inventory = *Ins();
  // Looking up a missing id makes an empty slot, and `key` refers to that slot, so the assignment
  // below stores the new key in the table.
  std::shared_ptr<ChestKey>& key = inventory.chestKeys[chestId];
  if (!key) {
    key = std::make_shared<ChestKey>(chestId);
    key->OnAmountChanged.Connect(&inventory, &UserInventory::ChestKey_OnChanged);
  }
  return key;
}

void UserInventory::ChestKey_OnChanged(ChestKey& key, int diff) {
  DirtyAndNotify({std::to_string(key.ChestId())});
  OnChestKeyUpdated.Raise(key, diff);
}

// Throwing here gives the creating methods a detail that is known to exist.
const ItemDetail& UserInventory::Resolve(int itemDetailId) {
  if (const auto detail = ItemAsset::Require().Find(itemDetailId)) return *detail;
  throw std::invalid_argument(
      fmt::format("Can not FindOrCreate. ItemDetailId {0} is not exist in assets", itemDetailId));
}

const ItemDetail& UserInventory::Resolve(const std::shared_ptr<ItemDetail>& detail) {
  if (!detail) throw std::invalid_argument("Can not FindOrCreate. ItemDetail is null.");
  return *detail;
}

std::shared_ptr<ItemDefinition> UserInventory::DefinitionNamedLike(const std::type_info& itemClass) const {
  const std::string fullName = TypeName(itemClass);
  // "kivra::Sword" becomes "Sword". A name without a colon stays whole, because `npos` + 1 wraps
  // round to 0.
  const std::string simpleName = fullName.substr(fullName.rfind(':') + 1);
  // Searches the definitions that have had an item indexed in this run, not the whole content.
  for (const auto& [definition, members] : definitionItemMap) {
    if (definition->name == simpleName) return definition;
  }
  return nullptr;
}

Records<Item> UserInventory::Items() const {
  return ListExt::FindAll(items.Values(), [](const auto& item) { return item->Detail() && item->Definition(); });
}

std::optional<Records<Item>> UserInventory::FindAll_Internal(const std::type_info& itemClass) const {
  const auto definition = DefinitionNamedLike(itemClass);
  return definition ? std::optional(definitionItemMap.ValueOr(definition)) : std::nullopt;
}

std::optional<Records<Item>> UserInventory::FindAllByDetail_Internal(int detailId, const DistinctStats& stats) const {
  // A list of one, whose entry is null when the ordinary item is missing.
  if (stats.empty()) return Records<Item>{FindById(detailId)};
  const Records<Item>* candidates = distinctItems.Find(detailId);
  if (!candidates) return std::nullopt;
  return ListExt::FindAll(*candidates, [&](const auto& item) { return SatifiesAll(*item, stats); });
}

std::shared_ptr<Item> UserInventory::FindByDetail_Internal(int detailId, const DistinctStats& stats,
                                                           const DistinctEnums& enums) const {
  if (stats.empty()) return FindById(detailId);
  return ListExt::Find(distinctItems.ValueOr(detailId),
                       [&](const auto& item) { return SatifiesAll(*item, stats) && SatifiesAll(*item, enums); });
}

std::shared_ptr<Item> UserInventory::FindOrCreateOrdinary(const ItemDetail& detail) {
  const auto item = FindById(detail.id);
  return item ? item : Create_Internal(detail);
}

std::shared_ptr<Item> UserInventory::FindOrCreateDistinct(const ItemDetail& detail, const DistinctStats& stats,
                                                          const DistinctEnums& enums) {
  if (auto found = FindByDetail_Internal(detail.id, stats, enums)) return found;
  const auto item = CreateDistinct(detail, 0);
  // The values may be set after indexing, since the lookups go by definition and detail id, not by
  // value.
  item->SetStats(stats);
  item->SetEnums(enums);
  return item;
}

void UserInventory::RemoveAll_Internal(const std::type_info& itemClass) {
  const auto definition = DefinitionNamedLike(itemClass);
  if (!definition) return;
  // The definition keeps its place in the map with an empty list, so a later `FindAll` answers an
  // empty list, not nothing. The loop walks the old list, which the exchange has taken out.
  for (const auto& item : std::exchange(definitionItemMap[definition], {})) {
    items.erase(item->Id());
    distinctItems.erase(item->DetailId());
  }
}

}  // namespace kivra
