#pragma once

#include <memory>
#include <vector>

#include "playerdata/synchronizable_time.h"
#include "store/shops/shop_item.h"

namespace kivra {

/// The offers that a refill puts on sale, in their order.
Records<ShopItemDetail> DrawShopItems(const ShopDetail& shop, Records<ShopItemDetail> candidates);

/// The player's state of one shop.
class Shop final : public Object {
 public:
  /// For loading.
  Shop() = default;
  /// Empty, and due for a refill.
  explicit Shop(const ShopDetail& detail) : refreshTime(detail.id), shopId(detail.id) {}

  SynchronizableTime refreshTime;
  /// The content layer that the offers come from.
  int layerId = kNoId;

  int Id() const { return shopId; }
  std::shared_ptr<ShopDetail> Detail() const { return ShopAsset::Require().FindShop(shopId); }
  ShopType Type() const { return Detail()->type; }

  Records<ShopItem> ShopItems() const { return shopItems.Values(); }
  std::shared_ptr<ShopItem> FindShopItem(int detailId) const { return shopItems.ValueOr(detailId); }
  /// A limited offer without a price is in stock.
  bool HaveFreeItem() const;
  /// The offers of the shop's layer; null when no layer applies.
  const Records<ShopItemDetail>* LayerItems() const;

  /// Takes the place of any offer of the same definition.
  void Add(std::shared_ptr<ShopItem> item);
  void Remove(ShopItem& item);

  bool RefreshEnabled() const { return Detail()->refreshConfig.enabled; }
  bool Refreshing() const { return refreshing; }
  bool CanRefresh() const { return !refreshing && LastSeconds() < 0 && RefreshEnabled(); }
  /// Negative once the deadline has passed.
  double LastSeconds() const { return refreshTime.DiffSeconds(); }
  int PeriodSeconds() const;

  /// How many of the offer `detailId` were sold since the offers were drawn: none of an endless one.
  int SoldSinceDrawn(int detailId) const;
  /// Puts `items`, drawn on another device for the same deadline, on sale in place of the offers that this one drew.
  void TakeDrawn(const Records<ShopItem>& items);

  /// Refills the shop if it is due, unless a refresh is running. One that fails may simply be tried again.
  Task<> DoRefreshAsync(bool forced);
  /// Moves the deadline and draws new offers.
  Task<> DoRefresh();
  void Notify() const;

  /// Binds the saved offers to the content, and drops those that it no longer has.
  void OnLoad();
  void UpdateShopItemDetails();

  void Fields(Archive& a);

 private:
  void OnShopItemUpdated(ShopItem& item);
  Task<> RefreshIfDue();
  /// Draws new offers for the deadline that the shop has.
  void Refill();
  void Clear();
  void AddNewItems();
  void Bind(const std::function<std::shared_ptr<ShopItemDetail>(int detailId)>& findDetail);

  int shopId = kNoId;
  /// By detail id.
  OrderedMap<int, std::shared_ptr<ShopItem>> shopItems;
  /// Since the last refill. Without them a fixed shop would take a sold-out offer for a new one.
  std::vector<int> removedIds;
  bool refreshing = false;
  bool refreshFailing = false;
};

}  // namespace kivra
