#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/observer_provider.h"
#include "definitions/items/distinct.h"
#include "definitions/items/item_detail.h"
#include "playerdata/data_object.h"

namespace kivra {

using DistinctStats = std::vector<DistinctStat>;
using DistinctEnums = std::vector<DistinctEnum>;

/// Something the player owns a number of. An ordinary item has its detail's id; a distinct one has an id of its own.
///
/// An item is of the class that its definition is named after, or else a plain `Item`. Register a class before the
/// inventory is first used: `GameClassFactory::Register<Item, Avatar>("Avatar")`.
/// Changes notify the inventory under the class's full name and the detail id's decimal text.
class Item : public DataObject<ItemDetail> {
 public:
  /// An empty item of the right class for `detail`.
  static std::shared_ptr<Item> New(const ItemDetail& detail);
  /// The same for an item that is being read.
  static std::shared_ptr<Item> Create(const Json& saved);

  using DataObject::Init;
  void Init(const ItemDetail& detail);
  /// A `customId` of 0 draws a random one.
  void InitDistinct(const ItemDetail& detail, int customId);

  std::shared_ptr<ItemDefinition> Definition() const { return Detail()->Definition(); }
  std::shared_ptr<AttributeDetail> Attr(int attrId) const { return Detail()->Attr(attrId); }
  std::shared_ptr<ReferenceDetail> Reference(int attrId) const { return Detail()->Reference(attrId); }

  std::int64_t Amount() const { return amount; }
  /// Neither clamps nor tells anybody.
  void SetAmount(std::int64_t value) { amount = value; }
  /// The most the player may hold: the detail's capacity, where it has one.
  std::int64_t Capacity() const;
  /// Stops at 0 and at the capacity.
  void AddAmount(int value);

  bool Locked() const { return locked; }
  void Unlock();

  /// -1 when the item has no such stat.
  StatValue GetStat(int statId) const { return stats.ValueOr(statId, -1); }
  StatValue SetStat(int statId, StatValue value);
  std::uint8_t GetEnum(int enumId) const { return enums.ValueOr(enumId); }
  void SetEnum(int enumId, std::uint8_t value);
  // These tell nobody.
  void SetStats(const DistinctStats& distinctStats);
  void SetEnums(const DistinctEnums& distinctEnums);

  void DirtyAndNotifyUpdate();

  void Fields(Archive& a) override;

 protected:
  std::shared_ptr<ItemDetail> GetDetail() const override;

 private:
  friend class UserInventory;

  Scopes NotifiedScopes() const;

  std::int64_t amount = 0;
  bool locked = false;
  OrderedMap<int, StatValue> stats;
  OrderedMap<int, std::uint8_t> enums;
};

}  // namespace kivra
