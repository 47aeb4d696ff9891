/*
 * Builds items of the class their definition names, and changes their amount, lock, stats and
 * enums. A new item gets its values from Init or InitDistinct, a loaded one from Fields. Later
 * changes mark the inventory dirty and notify it before its events are raised, except through the
 * bulk setters.
 */
#include "playerdata/item.h"

#include "core/game_class_factory.h"
#include "definitions/items/item_asset.h"
#include "playerdata/user_inventory.h"

namespace kivra {

std::shared_ptr<Item> Item::New(const ItemDetail& detail) {
  const auto definition = detail.Definition();
  const auto item = definition ? GameClassFactory::CreateInstance<Item>(definition->name) : nullptr;
  return item ? item : std::make_shared<Item>();
}

std::shared_ptr<Item> Item::Create(const Json& saved) {
  const auto detail = ItemAsset::Require().Find(saved["detailId"].AsInt());
  return detail ? New(*detail) : std::make_shared<Item>();
}

void Item::Fields(Archive& a) {
  DataObject::Fields(a);
  a("amount", amount)("locked", locked)("stats", stats)("enums", enums);
}

std::shared_ptr<ItemDetail> Item::GetDetail() const { return ItemAsset::Require().Find(detailId); }

void Item::Init(const ItemDetail& detail) {
  const auto definition = detail.Definition();
  Init(detail.id, detail.id);
  amount = detail.initAmount;
  locked = definition->unlockedByProgress;
  for (const auto& stat : detail.stats) {
    const auto statDefinition = definition->FindStat(stat->name);
    // A stat left out here is not stored on the item, so GetStat gives -1 for it.
    if (statDefinition && statDefinition->savable) stats[stat->id] = stat->value;
  }
}

void Item::InitDistinct(const ItemDetail& detail, int customId) {
  Init(detail);
  // Must follow Init, which sets id to the detail's; detailId keeps pointing at the detail.
  id = customId != 0 ? customId : BaseData::RandomId();
}

std::int64_t Item::Capacity() const {
  return Detail()->capacity > 0 ? Detail()->capacity : std::numeric_limits<std::int64_t>::max();
}

void Item::AddAmount(int value) {
  const std::int64_t before = std::max<std::int64_t>(amount, 0);
  // An amount beyond the capacity, left by a build with a higher one, only falls.
  const std::int64_t capacity = std::max(Capacity(), before);
  // Compared by subtraction, since before + value could overflow when the capacity is the int64
  // maximum. With capacity 100, 95 + 10 gives 95 > 90, so the amount becomes 100.
  const bool overflows = value > 0 && before > capacity - value;
  amount = overflows ? capacity : std::clamp<std::int64_t>(before + value, 0, capacity);
  // What really changed, not what was asked: that gain of 10 reports 5. Removals report a negative
  // number, and a change of 0 raises only onItemUpdated.
  const int diff = Saturate<int>(static_cast<double>(amount - before));

  UserInventory& inventory = *UserInventory::Ins();
  inventory.DirtyAndNotify(NotifiedScopes());
  if (diff > 0) inventory.onItemAdded.Raise(*this, diff);
  if (diff < 0) inventory.onItemRemoved.Raise(*this, diff);
  inventory.onItemUpdated.Raise(*this);
}

void Item::Unlock() {
  locked = false;
  DirtyAndNotifyUpdate();
}

StatValue Item::SetStat(int statId, StatValue value) {
  stats[statId] = value;
  DirtyAndNotifyUpdate();
  return value;
}

void Item::SetEnum(int enumId, std::uint8_t value) {
  enums[enumId] = value;
  DirtyAndNotifyUpdate();
}

void Item::SetStats(const DistinctStats& distinctStats) {
  for (const DistinctStat& stat : distinctStats) stats[stat.id] = stat.value;
}

void Item::SetEnums(const DistinctEnums& distinctEnums) {
  for (const DistinctEnum& choice : distinctEnums) enums[choice.id] = choice.value;
}

void Item::DirtyAndNotifyUpdate() {
  UserInventory& inventory = *UserInventory::Ins();
  inventory.DirtyAndNotify(NotifiedScopes());
  inventory.onItemUpdated.Raise(*this);
}

// typeid sees the object's dynamic type, so a derived item notifies under its own class.
Scopes Item::NotifiedScopes() const { return {TypeName(typeid(*this)), std::to_string(detailId)}; }

}  // namespace kivra
