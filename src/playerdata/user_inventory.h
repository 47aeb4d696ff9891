#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>

#include "playerdata/chest_key.h"
#include "playerdata/item.h"
#include "playerdata/remotedata/remotable_user_data.h"

namespace kivra {

struct UnlockConditionDetail;

/// What the player owns besides currencies: items and chest keys.
/// The typed queries answer null for an item that is missing or is not a `T`.
class UserInventory final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserInventory";
  static Ref<UserInventory> Ins() { return LocalData::Get<UserInventory>(); }

  // With the signed change of the amount.
  Signal<Item&, int> onItemAdded;
  Signal<Item&, int> onItemRemoved;
  Signal<ChestKey&, int> OnChestKeyUpdated;
  /// For ordinary items only.
  Signal<Item&> onItemCreated;
  Signal<Item&> onItemUpdated;
  /// Raised by the core cycle, with all that one stat's change has unlocked.
  Signal<const Records<Item>&> onItemsUnlocked;

  template <class T = Item>
  std::shared_ptr<T> FindById(int itemId) const {
    return As<T>(items.ValueOr(itemId));
  }
  template <class T = Item>
  static std::shared_ptr<T> Find(int itemId) {
    return Ins()->FindById<T>(itemId);
  }

  /// The items of the definition that is named like `T`; nothing when the inventory knows no such definition.
  template <class T>
  static std::optional<Records<T>> FindAll() {
    return AllAs<T>(Ins()->FindAll_Internal(typeid(T)));
  }
  /// Those of them for which `predicate(const T&)` holds. Throws `std::bad_cast` if one is not a `T`.
  template <class T, class Predicate>
  static std::optional<Records<T>> FindAll(Predicate predicate) {
    std::optional<Records<T>> found = FindAll<T>();
    if (found)
      std::erase_if(*found, [&](const auto& item) { return item ? !predicate(*item) : throw std::bad_cast(); });
    return found;
  }

  /// The first item of the detail that has all these values; without stat values, its ordinary item.
  template <class T = Item>
  static std::shared_ptr<T> FindByDetail(int detailId, const DistinctStats& stats, const DistinctEnums& enums = {}) {
    return As<T>(Ins()->FindByDetail_Internal(detailId, stats, enums));
  }
  template <class T = Item>
  static std::shared_ptr<T> FindByDetail(int detailId, const DistinctEnums& enums) {
    return FindByDetail<T>(detailId, {}, enums);
  }
  /// All of them; nothing when there are stat values and the detail has no distinct items.
  template <class T = Item>
  static std::optional<Records<T>> FindAllByDetail(int detailId, const DistinctStats& stats) {
    return AllAs<T>(Ins()->FindAllByDetail_Internal(detailId, stats));
  }

  // `detail` is an item detail or its id. These throw when there is no such detail.
  /// The ordinary item.
  template <class T = Item, class Detail>
  static std::shared_ptr<T> FindOrCreate(const Detail& detail) {
    return As<T>(Ins()->FindOrCreateOrdinary(Resolve(detail)));
  }
  /// What `FindByDetail` finds, or else a new distinct item with these values.
  template <class T = Item, class Detail>
  static std::shared_ptr<T> FindOrCreate(const Detail& detail, const DistinctStats& stats,
                                         const DistinctEnums& enums = {}) {
    return As<T>(Ins()->FindOrCreateDistinct(Resolve(detail), stats, enums));
  }
  template <class T = Item, class Detail>
  static std::shared_ptr<T> FindOrCreate(const Detail& detail, const DistinctEnums& enums) {
    return FindOrCreate<T>(detail, {}, enums);
  }
  template <class T = Item, class Detail>
  static std::shared_ptr<T> Create(const Detail& detail, int customId) {
    return As<T>(Ins()->CreateDistinct(Resolve(detail), customId));
  }

  /// Removes the items of the definition that is named like `T`, and tells nobody.
  template <class T>
  static void RemoveAll() {
    Ins()->RemoveAll_Internal(typeid(T));
  }

  std::shared_ptr<Item> Create_Internal(const ItemDetail& detail);
  /// The item gets a random id when `customId` is 0, or is taken, which is logged.
  std::shared_ptr<Item> CreateDistinct(const ItemDetail& detail, int customId);
  static bool Satify(const Item& item, const DistinctStat& distinctStat);
  static bool Satify(const Item& item, const DistinctEnum& distinctEnum);
  /// Unlocks the items that wait for this condition, and answers them.
  Records<Item> UnlockItems(const std::shared_ptr<UnlockConditionDetail>& unlockCondition);

  /// A key notifies under its chest id's decimal text.
  static std::shared_ptr<ChestKey> FindChestKey(int chestId) { return Ins()->chestKeys.ValueOr(chestId); }
  static std::shared_ptr<ChestKey> FindOrCreateChestKey(int chestId);
  Records<ChestKey> ChestKeys() const { return chestKeys.Values(); }
  /// Every item that the content still defines, of whatever definition.
  Records<Item> Items() const;

  void Fields(Archive& a) override { a("items", items)("chestKeys", chestKeys)("cloudSeen", seen); }
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  template <class T>
  static std::shared_ptr<T> As(const std::shared_ptr<Item>& item) {
    return std::dynamic_pointer_cast<T>(item);
  }
  template <class T>
  static std::optional<Records<T>> AllAs(const std::optional<Records<Item>>& found) {
    return found ? std::optional(ListExt::Map(*found, As<T>)) : std::nullopt;
  }
  static const ItemDetail& Resolve(int itemDetailId);
  static const ItemDetail& Resolve(const std::shared_ptr<ItemDetail>& detail);

  void OnLoad() override;
  void InitItems();
  void Index(const std::shared_ptr<Item>& item);
  void ChestKey_OnChanged(ChestKey& key, int diff);

  std::shared_ptr<ItemDefinition> DefinitionNamedLike(const std::type_info& itemClass) const;
  std::optional<Records<Item>> FindAll_Internal(const std::type_info& itemClass) const;
  std::optional<Records<Item>> FindAllByDetail_Internal(int detailId, const DistinctStats& stats) const;
  std::shared_ptr<Item> FindByDetail_Internal(int detailId, const DistinctStats& stats,
                                              const DistinctEnums& enums) const;
  std::shared_ptr<Item> FindOrCreateOrdinary(const ItemDetail& detail);
  std::shared_ptr<Item> FindOrCreateDistinct(const ItemDetail& detail, const DistinctStats& stats,
                                             const DistinctEnums& enums);
  void RemoveAll_Internal(const std::type_info& itemClass);

  // The cloud copy
  void ConnectCloudHandlers();
  void OnItemCreated(Item& item);
  void OnItemUpdated(Item& item);
  void _OnChestKeyUpdated(ChestKey& key, int diff);
  static remotedata::RemoteItem ToRemote(const Item& item, remotedata::RemoteItem record = {});
  void Merge(remotedata::FirestoreUserData& remote, const remotedata::RemoteItem& record, Item& item);

  OrderedMap<int, std::shared_ptr<Item>> items;
  OrderedMap<int, std::shared_ptr<ChestKey>> chestKeys;
  /// What this device last saw the cloud hold of each item's and key's amount.
  remotedata::SeenSums seen{*this};

  OrderedMap<std::shared_ptr<ItemDefinition>, Records<Item>> definitionItemMap;
  /// By detail id.
  OrderedMap<int, Records<Item>> distinctItems;
};

}  // namespace kivra
