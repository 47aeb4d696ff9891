#include <algorithm>

#include "engine/text/strings.h"
#include "playerdata/user_inventory.h"

namespace kivra {

using remotedata::RemoteChestKey;
using remotedata::RemoteItem;
using remotedata::RemoteMap;

void UserInventory::ConnectCloudHandlers() {
  onItemCreated.Connect(this, &UserInventory::OnItemCreated);
  onItemUpdated.Connect(this, &UserInventory::OnItemUpdated);
  OnChestKeyUpdated.Connect(this, &UserInventory::_OnChestKeyUpdated);
}

/// Stats of `record` that the item lacks stay as they are.
RemoteItem UserInventory::ToRemote(const Item& item, RemoteItem record) {
  record.Id = item.Id();
  record.DetailId = item.DetailId();
  record.Amount = item.Amount();
  record.Locked = item.Locked();
  for (const auto& [statId, value] : item.stats) record.Stats[std::to_string(statId)] = value.AsInt();
  return record;
}

/// The cloud keeps stats as whole numbers, so a float stat keeps its local value rather than lose its fraction.
void UserInventory::Merge(const RemoteItem& record, Item& item) {
  item.amount = record.Amount;
  item.locked = record.Locked;
  for (const auto& [key, value] : record.Stats) {
    const std::optional<int> statId = Strings::ParseInt(key);
    if (!statId || !item.stats.contains(*statId)) continue;
    StatValue& stat = item.stats[*statId];
    if (stat.Type() == StatValueType::Int) stat = value;
  }
}

void UserInventory::OnItemCreated(Item& item) {
  const auto remote = RemoteData();
  if (!saveLocally || !remote || !remote->Items) return;
  remote->AddRequest("Items", item.Id(), (*remote->Items)[item.Id()] = ToRemote(item));
}

void UserInventory::OnItemUpdated(Item& item) {
  const auto remote = RemoteData();
  if (!saveLocally || !remote) return;
  RemoteItem* record = remote->Items ? remote->Items->Find(item.Id()) : nullptr;
  if (record) *record = ToRemote(item, *record);
  remote->AddRequest("Items", item.Id(), record ? *record : ToRemote(item));
}

void UserInventory::_OnChestKeyUpdated(ChestKey& key, int /*diff*/) {
  const auto remote = RemoteData();
  if (!saveLocally || !remote) return;
  RemoteChestKey* record = remote->ChestKeys ? remote->ChestKeys->Find(key.ChestId()) : nullptr;
  if (record) record->Amount = key.Amount();
  remote->AddRequest("ChestKeys", key.ChestId(), RemoteChestKey{key.ChestId(), key.Amount()});
}

void UserInventory::OnRemoteDataSync(remotedata::FirestoreUserData& remote) {
  if (!saveLocally) return;
  if (!remote.Items) return OnRemoteDataCreated(remote);
  std::vector<int> merged;
  for (const auto& [id, record] : *remote.Items) {
    const auto item = FindById(record.Id);
    if (!item) continue;
    Merge(record, *item);
    merged.push_back(item->Id());
  }
  RemoteMap<RemoteChestKey>& cloudKeys = remote.ChestKeys ? *remote.ChestKeys : remote.ChestKeys.emplace();
  for (const auto& [id, record] : cloudKeys) {
    if (!chestKeys.contains(record.ChestId)) dirty = true;
    FindOrCreateChestKey(record.ChestId)->SetAmount(record.Amount);
  }
  // What the maps lack is sent, such as an entry that could not be read.
  for (const auto& [id, item] : items) {
    if (std::ranges::find(merged, id) == merged.end()) {
      remote.AddRequest("Items", id, (*remote.Items)[id] = ToRemote(*item));
    }
  }
  for (const auto& [chestId, key] : chestKeys) {
    if (!cloudKeys.Find(chestId)) {
      remote.AddRequest("ChestKeys", chestId, cloudKeys[chestId] = {chestId, key->Amount()});
    }
  }
}

void UserInventory::OnRemoteDataCreated(remotedata::FirestoreUserData& remote) {
  if (!saveLocally) return;
  RemoteMap<RemoteItem> cloudItems;
  for (const auto& [id, item] : items) cloudItems[id] = ToRemote(*item);
  remote.AddRequest("Items", remote.Items.emplace(cloudItems));

  RemoteMap<RemoteChestKey> cloudKeys;
  for (const auto& [chestId, key] : chestKeys) cloudKeys[chestId] = {chestId, key->Amount()};
  remote.AddRequest("ChestKeys", remote.ChestKeys.emplace(cloudKeys));
}

}  // namespace kivra
