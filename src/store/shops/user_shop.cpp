/*
 * Owns the player's shops and keeps them in step with the cloud records. Local changes arrive
 * through the Notify methods, which mark the data dirty and raise signals; when remote storage is
 * on, handlers of those signals write the matching record. In the other direction, a sync merges
 * the records into the shops, and a refill made on another device replaces this one's draw, less
 * what was sold here. The sums in seen are shared by both of these paths.
 */
#include "store/shops/user_shop.h"

#include "core/config/global_config.h"
#include "playerdata/sync_date.h"
#include "playerdata/user_data.h"

namespace kivra {

using namespace remotedata;

namespace {

constexpr std::string_view kShops = "Shops";

RemoteShopItem RecordOf(const ShopItem& item) {
  return {.Id = item.DetailId(), .Quantity = item.Quantity(), .ContentId = item.DrawnId()};
}

RemoteShop RecordOf(const Shop& shop) {
  RemoteShop record{
      .Id = shop.Id(), .NextRefreshTime = Timestamp::FromLocal(shop.refreshTime.LocalTime()), .LayerId = shop.layerId};
  for (const auto& item : shop.ShopItems()) record.ShopItems[item->DetailId()] = RecordOf(*item);
  return record;
}

/// A change of the shop's offers, made within the period that its deadline marks; one that never refills has one
/// period, which never ends.
Meaning InPeriodOf(const Shop& shop) {
  return Meaning::Change(shop.RefreshEnabled() ? Format("{0}.{1}.NextRefreshTime", kShops, shop.Id()) : "");
}

/// The offers of `record` that the shop's layer or its own list holds.
Records<ShopItem> RecordedItems(const Shop& shop, const RemoteShop& record) {
  // LayerItems reads the shop's layerId, so callers set it from the record first.
  const Records<ShopItemDetail>* layerItems = shop.LayerItems();
  const Records<ShopItemDetail> details = layerItems ? *layerItems : ShopAsset::Require().FindByGroup(shop.Id());
  Records<ShopItem> items;
  for (const auto& [detailId, entry] : record.ShopItems) {
    // Building a random offer rolls an item anew; callers overwrite roll and stock with Restore.
    if (const auto detail = FindById(details, entry.Id)) items.push_back(std::make_shared<ShopItem>(detail));
  }
  return items;
}

}  // namespace

void UserShop::OnLoad() {
  // Shops that the content has dropped must go first, since Shop::OnLoad reads through Detail().
  // Fixed shops are created before that call too, so that it fills them.
  for (const auto& shop : Shops()) {
    if (!shop->Detail()) shops.erase(shop->Id());
  }
  for (const auto& detail : ShopAsset::Require().Shops()) {
    if (detail->activeOnLoad && !detail->refreshConfig.enabled) GetOrCreate(*detail);
  }
  for (const auto& shop : Shops()) shop->OnLoad();

  if (!GlobalConfig::StoreRemoteData()) return;
  OnShopRefresh.Connect(this, &UserShop::UpdateRemoteShopRefreshed);
  OnShopItemUpdated.Connect(this, &UserShop::UpdateRemoteShopItem);
  OnShopItemRemoved.Connect(this, &UserShop::RemoveRemoteShopItem);
}

Shop& UserShop::GetOrCreate(const ShopDetail& detail) {
  // The lookup inserts an empty pointer for a new id, which is filled at once.
  std::shared_ptr<Shop>& shop = shops[detail.id];
  if (!shop) shop = std::make_shared<Shop>(detail);
  return *shop;
}

Records<ShopItem> UserShop::FindShopItems(int shopId) const {
  const auto shop = Find(shopId);
  return shop ? shop->ShopItems() : Records<ShopItem>();
}

void UserShop::UpdateLogin() {
  for (const auto& detail : ShopAsset::Require().Shops()) {
    // The refreshes are not awaited; DoRefreshAsync handles its own exceptions and overlapping
    // calls.
    if (detail->activeOnLoad && detail->refreshConfig.enabled) GetOrCreate(*detail).DoRefreshAsync(/*forced=*/false);
  }
}

void UserShop::NotifyShopRefresh(Shop& shop) {
  DirtyAndNotify({std::to_string(shop.Id())});
  OnShopRefresh.Raise(shop);
}

void UserShop::NotifyShopItemUpdated(Shop& shop, ShopItem& item) {
  // Listeners are told under the offer's id here and under the shop's id by the next line.
  DirtyAndNotify({std::to_string(item.DetailId())});
  shop.Notify();
  OnShopItemUpdated.Raise(shop, item);
}

void UserShop::NotifyShopItemRemoved(Shop& shop, ShopItem& item) {
  DirtyAndNotify({std::to_string(shop.Id())});
  OnShopItemRemoved.Raise(shop, item);
}

// The cloud copy

RemoteShop* UserShop::FindRemoteShop(int shopId) const {
  const auto remote = RemoteData();
  return remote && remote->Shops ? remote->Shops->Find(shopId) : nullptr;
}

void UserShop::CorrectSyncShops() {
  for (const auto& [shopId, shop] : shops) {
    // Fills gaps only: a shop that has a record keeps it as it is.
    if (shop->Detail()->sync && !FindRemoteShop(shopId)) CreateRemoteShop(*shop);
  }
}

bool UserShop::SellsOfAnEndedPeriod(const Shop& shop) const {
  const RemoteShop* record = FindRemoteShop(shop.Id());
  if (!record) return false;
  // With a record for 10:00, a shop deadline of 14:00 and the time at 11:00, the recorded offers
  // have expired and the answer is true. If both deadlines are equal it is false.
  const DateTime drawnFor = record->NextRefreshTime.ToLocal();
  return drawnFor <= Calendar::Now() && drawnFor < shop.refreshTime.LocalTime();
}

void UserShop::CreateRemoteShop(const Shop& shop) { WriteRemoteShop(shop, Meaning::Value()); }

// A refill that another device made for the same deadline stands, and this device's buys come off its stock.
void UserShop::UpdateRemoteShopRefreshed(Shop& shop) {
  WriteRemoteShop(shop, Meaning::NewPeriod(Format("Shops.{0}.NextRefreshTime", shop.Id())));
}

void UserShop::WriteRemoteShop(const Shop& shop, Meaning meaning) {
  const auto remote = RemoteData();
  if (!remote || !remote->Shops) return;
  // The assignment inside the call updates the copy in memory, and the request carries that same
  // record.
  remote->AddRequest(std::move(meaning), kShops, shop.Id(), (*remote->Shops)[shop.Id()] = RecordOf(shop));
}

void UserShop::UpdateRemoteShopItem(Shop& shop, ShopItem& item) {
  RemoteShop* record = FindRemoteShop(shop.Id());
  RemoteShopItem* entry = record ? record->ShopItems.Find(item.DetailId()) : nullptr;
  // An offer that the record does not list is not added to it here.
  if (!entry) return;
  *entry = RecordOf(item);
  RemoteData()->AddRequest(InPeriodOf(shop), Format("Shops.{0}.ShopItems", shop.Id()), item.DetailId(), *entry);
}

void UserShop::RemoveRemoteShopItem(Shop& shop, ShopItem& item) {
  RemoteShop* record = FindRemoteShop(shop.Id());
  // The whole shop record is sent, without the entry; if there was none to erase, nothing is sent.
  if (record && record->ShopItems.erase(item.DetailId())) {
    RemoteData()->AddRequest(InPeriodOf(shop), kShops, shop.Id(), *record);
  }
}

void UserShop::TakeRefillsMadeElsewhere() {
  const auto remote = RemoteData();
  if (!remote || !remote->Shops) return;
  for (const auto& [shopId, shop] : shops) {
    const std::string path = Format("{0}.{1}", kShops, shopId);
    const std::optional<RemoteShop> stored = remote->RecordOfAPeriodBegunElsewhere<RemoteShop>(path);
    if (!stored) continue;
    remote->TakeStored(path);
    // A reference into the copy in memory, so the changes to its entries below are kept there.
    RemoteShop& record = (*remote->Shops)[shopId] = *stored;
    shop->refreshTime.SetLocalTime(record.NextRefreshTime.ToLocal());
    shop->layerId = record.LayerId;
    const Records<ShopItem> drawn = RecordedItems(*shop, record);
    for (const auto& item : drawn) {
      RemoteShopItem& entry = record.ShopItems[item->DetailId()];
      const std::string quantity = Format("{0}.ShopItems.{1}.Quantity", path, item->DetailId());
      if (entry.Quantity >= 0) remote->SeeSum(seen, quantity, entry.Quantity);
      // This device's draw is still on sale, and tells what it sold.
      const int sold = shop->SoldSinceDrawn(item->DetailId());
      // If the record has 5 and this device has sold 2 of its own draw, 3 are left. Endless stock
      // stays as it is.
      const int left = entry.Quantity >= 0 ? std::max(0, entry.Quantity - sold) : entry.Quantity;
      item->Restore(left, entry.ContentId);
      // The record already holds this figure and needs no request.
      if (left == entry.Quantity) continue;
      entry = RecordOf(*item);
      remote->AddRequest(InPeriodOf(*shop), Format("{0}.ShopItems", path), item->DetailId(), entry);
    }
    // Last, because it clears the old draw that SoldSinceDrawn counts from.
    shop->TakeDrawn(drawn);
    DirtyAndNotify({std::to_string(shopId)});
  }
}

void UserShop::OnRemoteDataCreated(FirestoreUserData& remote) {
  remote.onStoreKnown.Connect(this, &UserShop::TakeRefillsMadeElsewhere);
  remote.TrackSums(kShops, seen);
  RemoteMap<RemoteShop>& records = remote.Shops.emplace();
  for (const auto& [shopId, shop] : shops) {
    // Shops whose definition has no sync stay out of this first map.
    if (!shop->Detail()->sync) continue;
    records[shopId] = RecordOf(*shop);
    if (GlobalConfig::SyncDate()) SyncDate::PushSeconds(UserData::UserId(), shopId, shop->PeriodSeconds());
  }
  remote.AddRequest(Meaning::Value(), kShops, records);
}

void UserShop::OnRemoteDataSync(FirestoreUserData& remote) {
  if (!remote.Shops) return OnRemoteDataCreated(remote);
  remote.onStoreKnown.Connect(this, &UserShop::TakeRefillsMadeElsewhere);
  remote.TrackSums(kShops, seen);
  for (const auto& [shopId, record] : *remote.Shops) Merge(remote, record);
}

void UserShop::Merge(FirestoreUserData& remote, const RemoteShop& record) {
  const auto detail = ShopAsset::Require().FindShop(record.Id);
  if (!detail) return;
  // Asked before GetOrCreate, which would add the shop and make this false.
  const bool isNew = !shops.contains(record.Id);
  Shop& shop = GetOrCreate(*detail);
  // Stock that another device sold of another period's offers is no part of this one's, nor this device's of it: a
  // refill moves the deadline. A shop that never refills has one period, whatever moment each device made it at.
  const bool renews = detail->refreshConfig.enabled;
  // Has to be settled before the next line overwrites this device's deadline with the record's.
  const bool samePeriod = !isNew && (!renews || record.NextRefreshTime.ToLocal() == shop.refreshTime.LocalTime());
  shop.refreshTime.SetLocalTime(record.NextRefreshTime.ToLocal());
  shop.layerId = record.LayerId;
  if (isNew) {
    for (const auto& item : RecordedItems(shop, record)) shop.Add(item);
  }

  for (const auto& [detailId, entry] : record.ShopItems) {
    const auto item = shop.FindShopItem(entry.Id);
    if (!item) continue;
    const std::string path = Format("Shops.{0}.ShopItems.{1}.Quantity", record.Id, detailId);
    // Endless stock is no amount.
    const bool counted = entry.Quantity >= 0 && item->Quantity() >= 0;
    if (counted && samePeriod) {
      if (!renews && item->Detail()->quantity >= 0) remote.SeeStart(seen, path, item->Detail()->quantity);
      // Both devices may have sold from the same stock, so the figure is merged; the roll is the
      // record's.
      item->Restore(remote.MergeSum(seen, path, remote.Held(path, entry.Quantity), item->Quantity()), entry.ContentId);
    } else {
      // Another period, or endless stock on either side: the record's quantity replaces this
      // device's, so 4 recorded against 2 here gives 4.
      if (entry.Quantity >= 0) remote.SeeSum(seen, path, entry.Quantity);
      item->Restore(entry.Quantity, entry.ContentId);
    }
  }
}

}  // namespace kivra
