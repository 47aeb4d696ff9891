/*
 * Lists a shop's offers as rows and carries a tap through to the sale. Notices from the player's
 * shop data rebuild the list, which gives each row its click handler. A tap passes the checks
 * first; only then do payment, stock and goods change inside one save, and the row's own signal
 * follows after it.
 */
#include "store/widgets/ui_shop.h"

#include "definitions/catalogues/chest_asset.h"
#include "playerdata/reward_consumer.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_inventory.h"
#include "store/shops/user_shop.h"
#include "store/wallet_changes.h"
#include "store/widgets/full_wallet.h"

namespace kivra {

// The shop's custom prefab wins, then the offer's own template, then the container's default.
Template UIShop::ShopItemContainer::GetPrefab(const std::shared_ptr<ShopItem>& item, int index) {
  if (Template custom = shop.GetCustomPrefab(*item)) return custom;
  const Template& own = item->Detail()->template_;
  return own ? own : UIListContainer::GetPrefab(item, index);
}

void UIShop::OnValidate() {
  if (shopId != kNoId) node->name = "UIShop - " + FieldOf(ShopAsset::Require().FindShop(shopId), &ShopDetail::name);
}

void UIShop::OnFirstFrame() {
  if (shopId != kNoId) UserShop::Ins()->Subscribe(this, {shopId.ToString()});
}

// Also runs while the player has no such shop: the templates are then not replaced and the
// countdown is not started.
void UIShop::UpdateShopItems() {
  const auto shop = UserShop::Ins()->Find(shopId);
  itemContainer.replacePrefab = shop && shop->Detail()->replaceTemplate;
  itemContainer.SetList(*node, SortShopItems(UserShop::Ins()->FindShopItems(shopId)),
                        [this](UIShopItem& row) { row.onShopItemClicked = {this, &UIShop::OnShopItemClicked}; });
  if (refreshTime && shop && shop->RefreshEnabled()) refreshTime->StartWithDuration(shop->LastSeconds());
}

void UIShop::OnShopItemClicked(UIShopItem& row) {
  // A copy: lowering the stock may give the row another offer.
  const std::shared_ptr<ShopItem> item = row.ShopItem();
  if (!row.UserCanPay() || row.OutStock()) {
    onShopItemSelected.Raise(row);
    return OnSelectItem(row);
  }
  // Checked before any payment, so an offer whose content is missing costs the player nothing.
  if (!item->HasContent()) {
    return Log::Error("Shop offer {} is not sold: its content {} is missing", item->DetailId(), item->ContentId());
  }
  // Still ahead of the save, so a refusal leaves price and stock untouched.
  if (const auto full = OverfilledBy(ChangesOf(*item))) return TellWalletIsFull(*full);
  LocalData::SaveTogether([&] { Buy(*item); });
  onBuyShopItem.Raise(row);
}

void UIShop::Buy(ShopItem& item) {
  // A price below 1 is free and needs no wallet entry; a price of 250 is added as -250.0.
  if (const PriceConfig& price = item.Price(); price.value >= 1) {
    UserCurrency::Get(price.currencyId)->AddValue(-static_cast<double>(price.value), /*forceSave=*/true);
  }
  // Lowered before the grant, so listeners to the goods' signals already see the new stock.
  item.AddQuantity(-1);
  switch (item.Detail()->type) {
    case ShopItemType::Currency: return ApplyBuyCurrency(item);
    case ShopItemType::Item:
    case ShopItemType::Random: return ApplyBuyItem(item);
    case ShopItemType::Chest: return ApplyBuyChest(item);
    case ShopItemType::All: return;
  }
}

void UIShop::ApplyBuyItem(ShopItem& item) {
  const auto owned = UserInventory::FindOrCreate(item.ContentId());
  if (!owned) return;
  owned->AddAmount(item.ContentValue());
  onBuyItem.Raise(item, *owned);
}

void UIShop::ApplyBuyCurrency(ShopItem& item) {
  const auto currency = UserCurrency::Get(item.ContentId());
  currency->AddValue(item.ContentValue(), /*forceSave=*/true);
  onBuyCurrency.Raise(item, *currency);
}

void UIShop::ApplyBuyChest(ShopItem& item) {
  const auto chest = ChestAsset::Require().Find(item.ContentId());
  RewardConsumer::OpenChest(chest, item.ContentValue());
  onBuyChest.Raise(item, *chest);
}

}  // namespace kivra
