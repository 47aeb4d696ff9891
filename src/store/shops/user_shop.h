#pragma once

#include <memory>

#include "playerdata/remotedata/remotable_user_data.h"
#include "store/shops/shop.h"

namespace kivra {

/// The player's shops that sell for the game's own currencies. It notifies under the decimal ids of shops and offers.
class UserShop final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserShop";
  static Ref<UserShop> Ins() { return LocalData::Get<UserShop>(); }

  Signal<Shop&> OnShopRefresh;
  /// The offer's quantity has changed.
  Signal<Shop&, ShopItem&> OnShopItemUpdated;
  Signal<Shop&, ShopItem&> OnShopItemRemoved;

  Records<Shop> Shops() const { return shops.Values(); }
  std::shared_ptr<Shop> Find(int shopId) const { return shops.ValueOr(shopId); }
  /// Empty when the player has no such shop.
  Records<ShopItem> FindShopItems(int shopId) const;

  /// Opens the refreshing shops, and refills those that are due.
  void UpdateLogin();
  /// Gives the cloud copy the synced shops that it lacks.
  void CorrectSyncShops();

  /// Whether the shop's offers are of a deadline that has passed, while it has a later one: another device's refill,
  /// which the cloud copy has not brought yet.
  bool SellsOfAnEndedPeriod(const Shop& shop) const;

  void NotifyShopRefresh(Shop& shop);
  void NotifyShopItemUpdated(Shop& shop, ShopItem& item);
  void NotifyShopItemRemoved(Shop& shop, ShopItem& item);

  void Fields(Archive& a) override { a("shops", shops)("cloudSeen", seen); }
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  void OnLoad() override;
  Shop& GetOrCreate(const ShopDetail& detail);

  // The cloud copy
  remotedata::RemoteShop* FindRemoteShop(int shopId) const;
  void CreateRemoteShop(const Shop& shop);
  void UpdateRemoteShopRefreshed(Shop& shop);
  void WriteRemoteShop(const Shop& shop, remotedata::Meaning meaning);
  void UpdateRemoteShopItem(Shop& shop, ShopItem& item);
  void RemoveRemoteShopItem(Shop& shop, ShopItem& item);
  void Merge(remotedata::FirestoreUserData& remote, const remotedata::RemoteShop& record);
  /// Where another device's refill of the same deadline reached the store before this device's, which it therefore
  /// refuses: takes the offers that the store holds, and what this device sold of its own since comes off them.
  void TakeRefillsMadeElsewhere();

  OrderedMap<int, std::shared_ptr<Shop>> shops;
  /// What this device last saw the cloud hold of each offer's stock.
  remotedata::SeenSums seen{*this};
};

}  // namespace kivra
