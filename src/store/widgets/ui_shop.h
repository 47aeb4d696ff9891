#pragma once

#include <memory>
#include <vector>

#include "core/observer_provider.h"
#include "store/widgets/ui_shop_item.h"
#include "ui/widgets/count_down.h"

namespace kivra {

class Item;
struct ChestDetail;

/// Lists the offers of one shop on the rows under its node, and sells them. It lists nothing until the player has the
/// shop.
class UIShop : public Component, public IObserver {
 public:
  class ShopItemContainer final : public UIListContainer<std::shared_ptr<ShopItem>, UIShopItem> {
   public:
    explicit ShopItemContainer(UIShop& shop) : shop(shop) {}

   private:
    Template GetPrefab(const std::shared_ptr<ShopItem>& item, int index) override;

    UIShop& shop;
  };

  ShopId shopId = kNoId;
  /// Optional.
  Ref<UICountDownTime> refreshTime;

  /// A row was tapped that the player cannot buy.
  Signal<UIShopItem&> onShopItemSelected;
  /// The row may show another offer by now.
  Signal<UIShopItem&> onBuyShopItem;
  Signal<ShopItem&, Item&> onBuyItem;
  Signal<ShopItem&, Currency&> onBuyCurrency;
  Signal<ShopItem&, const ChestDetail&> onBuyChest;

  ShopItemContainer& ItemContainer() { return itemContainer; }
  const std::vector<Ref<UIShopItem>>& UIShopItems() const { return itemContainer.UIList(); }

  /// For whoever lays out the scene: names the node after the shop.
  void OnValidate();

  void OnNotify(Object& /*data*/, const Scopes& /*scopes*/) override { UpdateShopItems(); }
  void OnFirstFrame() override;

 protected:
  virtual Records<ShopItem> SortShopItems(Records<ShopItem> items) { return items; }
  virtual void UpdateShopItems();
  virtual Template GetCustomPrefab(const ShopItem& /*item*/) { return {}; }
  virtual void OnSelectItem(UIShopItem& /*row*/) {}
  /// Pays, lowers the stock and grants, in one save. Goods that the wallet cannot hold in full are refused, with a word
  /// to the player.
  virtual void OnShopItemClicked(UIShopItem& row);
  virtual void ApplyBuyItem(ShopItem& item);
  virtual void ApplyBuyCurrency(ShopItem& item);
  virtual void ApplyBuyChest(ShopItem& item);

 private:
  void Buy(ShopItem& item);

  ShopItemContainer itemContainer{*this};
};

}  // namespace kivra
