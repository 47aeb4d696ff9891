/*
 * Holds one shop's offers from draw to sale. A refresh moves the deadline, then Refill clears the
 * old offers, picks a layer or the shop's own list, draws from it and reports to UserShop. Changes
 * of stock reach the shop through each offer's signal and are passed on to UserShop, as an update
 * or as a removal. After loading, the saved offers have to be bound to their definitions before
 * anything reads their details.
 */
#include "store/shops/shop.h"

#include "definitions/layers/layer_asset.h"
#include "playerdata/user_data.h"
#include "store/shops/user_shop.h"

namespace kivra {
namespace {

constexpr double kSecondsPerMinute = 60;

// Without a slot limit everything goes on sale. Otherwise at most one offer of kind One is drawn,
// ahead of the rest: with 3 slots, two such offers and five others, one of the two and two of the
// five.
Records<ShopItemDetail> DrawList(Records<ShopItemDetail> candidates, int maxSlot) {
  if (maxSlot <= 0) return candidates;
  Records<ShopItemDetail> picks;
  const auto exclusive =
      ListExt::RemoveAll(candidates, [](const auto& item) { return item->kind == ShopItemKind::One; });
  if (!exclusive.empty()) picks.push_back(ListExt::Random(exclusive));
  while (ListExt::Count(picks) < maxSlot && !candidates.empty()) picks.push_back(ListExt::PopRandom(candidates));
  return picks;
}

// One random offer for each slot number: candidates in slots 1, 1 and 2 give two offers.
Records<ShopItemDetail> DrawSlots(const Records<ShopItemDetail>& candidates) {
  return ListExt::Map(ListExt::ToListMap(candidates, &ShopItemDetail::slot),
                      [](const auto& slot) { return ListExt::Random(slot.second); });
}

}  // namespace

Records<ShopItemDetail> DrawShopItems(const ShopDetail& shop, Records<ShopItemDetail> candidates) {
  if (shop.type == ShopType::List) return DrawList(std::move(candidates), shop.refreshConfig.maxSlot);
  return shop.type == ShopType::Slot ? DrawSlots(candidates) : Records<ShopItemDetail>();
}

// Offers

bool Shop::HaveFreeItem() const {
  return ListExt::HaveAny(ShopItems(),
                          [](const auto& item) { return item->Quantity() > 0 && item->Price().value == 0; });
}

// Also null when the layer has no offers for this shop, which sends callers to the shop's own
// list.
const Records<ShopItemDetail>* Shop::LayerItems() const {
  if (layerId == kNoId) return nullptr;
  const ShopAsset& catalogue = ShopAsset::Require();
  const auto shopLayer = catalogue.GetShopLayer(catalogue.GetLayerById(layerId), *Detail());
  return shopLayer && !shopLayer->shopItems.empty() ? &shopLayer->shopItems : nullptr;
}

void Shop::Add(std::shared_ptr<ShopItem> item) {
  item->OnUpdated.Connect(this, &Shop::OnShopItemUpdated);
  std::erase(removedIds, item->DetailId());
  shopItems[item->DetailId()] = item;
}

void Shop::Remove(ShopItem& item) {
  // The map may hold the last reference to the item, and erasing it would leave nothing valid for
  // the notification below.
  const auto keptAlive = FindShopItem(item.DetailId());
  item.OnUpdated.Disconnect(this, &Shop::OnShopItemUpdated);
  if (shopItems.erase(item.DetailId())) removedIds.push_back(item.DetailId());
  UserShop::Ins()->NotifyShopItemRemoved(*this, item);
}

void Shop::OnShopItemUpdated(ShopItem& item) {
  if (Detail()->removeItemOutStock && item.OutStock()) return Remove(item);
  UserShop::Ins()->NotifyShopItemUpdated(*this, item);
}

void Shop::Notify() const { UserShop::Ins()->Notify({std::to_string(shopId)}); }

// Refills

int Shop::PeriodSeconds() const { return Saturate<int>(Detail()->refreshConfig.period * kSecondsPerMinute); }

Task<> Shop::DoRefreshAsync(bool forced) {
  // A call made while another is suspended ends here. The flag falls after success and after a
  // caught failure, so a later call can try again.
  if (std::exchange(refreshing, true)) co_return;
  try {
    co_await (forced ? DoRefresh() : RefreshIfDue());
    refreshFailing = false;
  } catch (const std::exception& error) {
    if (!std::exchange(refreshFailing, true)) Log::Warning("Shop {} could not refresh: {}", shopId, error.what());
  }
  refreshing = false;
}

Task<> Shop::RefreshIfDue() {
  const DateTime deadline = co_await refreshTime.GetTime(UserData::UserId());
  if (deadline <= Calendar::Now()) co_return co_await DoRefresh();
  // Another device has refilled the shop, and its refill has not reached this one: the offers on sale are of a
  // period that has ended, and the player is owed those of the account's.
  if (UserShop::Ins()->SellsOfAnEndedPeriod(*this)) co_return Refill();
  Notify();
}

Task<> Shop::DoRefresh() {
  // The old offers stay meanwhile, so that a shop is never shown or saved empty.
  co_await refreshTime.UpdateTimeBySecond(UserData::UserId(), PeriodSeconds());
  Refill();
}

void Shop::Refill() {
  Clear();
  ShopAsset& catalogue = ShopAsset::Require();
  const auto layer = catalogue.GetActiveLayer();
  layerId = layer ? layer->id : kNoId;
  const Records<ShopItemDetail>* layerItems = LayerItems();
  // LayerItems reads layerId, hence the assignment before it. Resetting it when the layer has
  // nothing keeps the saved id in step with the list drawn from, which OnLoad relies on.
  if (!layerItems) layerId = kNoId;

  for (const auto& pick : DrawShopItems(*Detail(), layerItems ? *layerItems : catalogue.FindByGroup(shopId))) {
    Add(std::make_shared<ShopItem>(pick));
  }
  UserShop::Ins()->NotifyShopRefresh(*this);
}

void Shop::Clear() {
  // Offers can outlive the list through shared pointers, and must not report to this shop any
  // more.
  for (const auto& item : ShopItems()) item->OnUpdated.Disconnect(this, &Shop::OnShopItemUpdated);
  shopItems.clear();
  removedIds.clear();
}

// An offer defined with 5 and now at 3 has sold 2. One that was removed has sold its whole defined
// stock.
int Shop::SoldSinceDrawn(int detailId) const {
  if (const auto item = FindShopItem(detailId)) {
    const int drawn = item->Detail()->quantity;
    return drawn >= 0 && item->Quantity() >= 0 ? std::max(0, drawn - item->Quantity()) : 0;
  }
  if (std::ranges::find(removedIds, detailId) == removedIds.end()) return 0;
  // Sold out, and so taken off the shop.
  const Records<ShopItemDetail>* layerItems = LayerItems();
  const auto detail = layerItems ? FindById(*layerItems, detailId) : ShopAsset::Require().Find(detailId);
  return detail ? std::max(0, detail->quantity) : 0;
}

void Shop::TakeDrawn(const Records<ShopItem>& items) {
  Clear();
  for (const auto& item : items) Add(item);
}

// Loading

void Shop::Fields(Archive& a) {
  a("shopId", shopId)("refreshTime", refreshTime)("shopItems", shopItems)("layerId", layerId)("removedIds", removedIds);
}

void Shop::OnLoad() {
  // A shop with a layer takes no new offers from the content; its saved ones are bound to that
  // layer's definitions.
  if (const Records<ShopItemDetail>* layerItems = LayerItems()) {
    return Bind([&](int detailId) { return FindById(*layerItems, detailId); });
  }
  if (Detail()->activeOnLoad && !RefreshEnabled()) AddNewItems();
  UpdateShopItemDetails();
}

void Shop::AddNewItems() {
  for (const auto& detail : ShopAsset::Require().FindByGroup(shopId)) {
    const bool wasRemoved = std::ranges::find(removedIds, detail->id) != removedIds.end();
    if (!wasRemoved && !shopItems.contains(detail->id)) Add(std::make_shared<ShopItem>(detail));
  }
}

void Shop::UpdateShopItemDetails() {
  Bind([](int detailId) { return ShopAsset::Require().Find(detailId); });
}

void Shop::Bind(const std::function<std::shared_ptr<ShopItemDetail>(int)>& findDetail) {
  // ShopItems() returns a copy, so the map can change during the loop. An offer without a
  // definition leaves no trace in removedIds.
  for (const auto& item : ShopItems()) {
    if (auto detail = findDetail(item->DetailId())) {
      item->SetDetail(std::move(detail));
      Add(item);
    } else {
      shopItems.erase(item->DetailId());
    }
  }
}

}  // namespace kivra
