/*
 * Keeps the player's items and chest keys in step with their cloud records. Local changes arrive
 * through the signals connected in ConnectCloudHandlers, whose handlers bring the cached record up
 * to date and queue a request. Cloud data goes the other way through OnRemoteDataSync, which
 * merges it into the local objects, then writes the result back to the cached maps and sends what
 * the cloud does not hold. Without an Items map, the local state is uploaded whole instead.
 * Nothing is exchanged unless saveLocally is set.
 */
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
  // Keys are the decimal text of the stat id, so stat 7 is stored under "7", and Merge parses them
  // back.
  for (const auto& [statId, value] : item.stats) record.Stats[std::to_string(statId)] = value.AsInt();
  return record;
}

/// Member by member: one that the record lacks, or could not read, keeps the item's value, which is sent. The cloud
/// keeps stats as whole numbers, so a float stat keeps its local value rather than lose its fraction.
void UserInventory::Merge(remotedata::FirestoreUserData& remote, const RemoteItem& record, Item& item) {
  const std::string path = fmt::format("Items.{}", item.Id());
  // An amount beyond the capacity is a build's with a higher one, and stays.
  item.amount = remote.MergeSum(seen, path + ".Amount", remote.Held(path + ".Amount", record.Amount), item.amount,
                                {.highest = static_cast<double>(item.Capacity())});
  item.locked = remote.Held(path + ".Locked", record.Locked).value_or(item.locked);
  for (const auto& [key, value] : record.Stats) {
    const std::optional<int> statId = Strings::ParseInt(key);
    // The contains test keeps the index below from adding a stat that the item lacks; a key that
    // is no number, such as "abc", is skipped too.
    if (!statId || !item.stats.contains(*statId)) continue;
    StatValue& stat = item.stats[*statId];
    if (stat.Type() == StatValueType::Int) stat = value;
  }
  // Built after the merge, so it carries the merged values, while stats that only the record knows
  // come along in the copy.
  remote.SendWhatIsNotHeld(path, ToRemote(item, record));
}

void UserInventory::OnItemCreated(Item& item) {
  const auto remote = RemoteData();
  // Without an Items map nothing is sent here, as OnRemoteDataSync uploads every item when it
  // finds the map missing.
  if (!saveLocally || !remote || !remote->Items) return;
  remote->AddRequest(remotedata::Meaning::Change(), "Items", item.Id(), (*remote->Items)[item.Id()] = ToRemote(item));
}

void UserInventory::OnItemUpdated(Item& item) {
  const auto remote = RemoteData();
  if (!saveLocally || !remote) return;
  RemoteItem* record = remote->Items ? remote->Items->Find(item.Id()) : nullptr;
  if (record) *record = ToRemote(item, *record);
  // Sent even when no record is cached; the request then holds the item's own stats alone.
  remote->AddRequest(remotedata::Meaning::Change(), "Items", item.Id(), record ? *record : ToRemote(item));
}

void UserInventory::_OnChestKeyUpdated(ChestKey& key, int /*diff*/) {
  const auto remote = RemoteData();
  if (!saveLocally || !remote) return;
  RemoteChestKey* record = remote->ChestKeys ? remote->ChestKeys->Find(key.ChestId()) : nullptr;
  if (record) record->Amount = key.Amount();
  remote->AddRequest(remotedata::Meaning::Change(), "ChestKeys", key.ChestId(),
                     RemoteChestKey{key.ChestId(), key.Amount()});
}

void UserInventory::OnRemoteDataSync(remotedata::FirestoreUserData& remote) {
  if (!saveLocally) return;
  if (!remote.Items) return OnRemoteDataCreated(remote);
  remote.TrackSums("Items", seen);
  remote.TrackSums("ChestKeys", seen);
  // What the maps lack is sent, such as an entry that could not be read.
  for (const auto& [id, item] : items) {
    RemoteItem& record = (*remote.Items)[id];
    Merge(remote, record, *item);
    // Written only after Merge, which needs the record as it came from the cloud.
    record = ToRemote(*item, record);
  }
  RemoteMap<RemoteChestKey>& cloudKeys = remote.ChestKeys ? *remote.ChestKeys : remote.ChestKeys.emplace();
  for (const auto& [chestId, record] : cloudKeys) {
    // Tested before the call below, which may add the key. The next loop walks chestKeys, so keys
    // known only to the cloud must be there by then.
    if (!chestKeys.contains(chestId)) dirty = true;
    FindOrCreateChestKey(chestId);
  }
  for (const auto& [chestId, key] : chestKeys) {
    RemoteChestKey& record = cloudKeys[chestId];
    const std::string path = fmt::format("ChestKeys.{}", chestId);
    key->SetAmount(
        remote.MergeSum(seen, path + ".Amount", remote.Held(path + ".Amount", record.Amount), key->Amount()));
    record = {chestId, key->Amount()};
    remote.SendWhatIsNotHeld(path, record);
  }
}

void UserInventory::OnRemoteDataCreated(remotedata::FirestoreUserData& remote) {
  if (!saveLocally) return;
  remote.TrackSums("Items", seen);
  remote.TrackSums("ChestKeys", seen);
  RemoteMap<RemoteItem> cloudItems;
  for (const auto& [id, item] : items) cloudItems[id] = ToRemote(*item);
  // emplace returns the stored map, so the cache and the request start from the same records.
  remote.AddRequest(remotedata::Meaning::Value(), "Items", remote.Items.emplace(cloudItems));

  RemoteMap<RemoteChestKey> cloudKeys;
  for (const auto& [chestId, key] : chestKeys) cloudKeys[chestId] = {chestId, key->Amount()};
  remote.AddRequest(remotedata::Meaning::Value(), "ChestKeys", remote.ChestKeys.emplace(cloudKeys));
}

}  // namespace kivra
