#include "store/packages/user_store.h"

namespace kivra {

using namespace remotedata;

namespace {

constexpr std::string_view kStores = "Stores";

RemoteInStorePackage RecordOf(const InStorePackage& package) {
  return {.Id = package.DetailId(),
          .Active = package.Active(),
          .Quantity = package.Quantity(),
          .PurchaseCount = package.PurchaseCount(),
          .PromotionEndTime = Timestamp::FromLocal(package.PromotionEndTime())};
}

}  // namespace

RemoteStore UserStore::ToRemote(const InStorePackageGroup& group) {
  RemoteStore record{.Id = group.Id(),
                     .LayerId = group.layerId,
                     .NextRefreshTime = Timestamp::FromLocal(group.refreshTime.LocalTime())};
  for (const auto& package : FindByGroup(group.Id())) record.Packages[package->DetailId()] = RecordOf(*package);
  return record;
}

RemoteStore* UserStore::FindRemoteStore(int groupId) const {
  const auto remote = RemoteData();
  return remote && remote->Stores ? remote->Stores->Find(groupId) : nullptr;
}

void UserStore::CorrectSyncStores() {
  for (const auto& [groupId, group] : groups) {
    if (group->Detail()->sync && !FindRemoteStore(groupId)) CreateRemoteStore(*group);
  }
}

void UserStore::CreateRemoteStore(const InStorePackageGroup& group) {
  const auto remote = RemoteData();
  if (!remote || !remote->Stores) return;
  remote->AddRequest(kStores, group.Id(), (*remote->Stores)[group.Id()] = ToRemote(group));
}

void UserStore::OnGroupUpdated(InStorePackageGroup& group) {
  RemoteStore* record = FindRemoteStore(group.Id());
  if (!record || !group.Detail()->sync) return;
  record->LayerId = group.layerId;
  record->NextRefreshTime = Timestamp::FromLocal(group.refreshTime.LocalTime());
  RemoteData()->AddRequest(kStores, group.Id(), *record);
}

void UserStore::OnPackageUpdated(InStorePackage& package) {
  const auto remote = RemoteData();
  if (!remote) return;
  // A regeneration may have replaced the package while it was being paid for.
  const bool isOffered = Find(package.DetailId()).get() == &package;
  if (RemoteStore* record = FindRemoteStore(package.GroupId()); record && isOffered) {
    const RemoteInStorePackage& entry = record->Packages[package.DetailId()] = RecordOf(package);
    remote->AddRequest(Format("Stores.{0}.Packages", record->Id), entry.Id, entry);
  }
  QueueTotalPurchase(*remote);
}

void UserStore::QueueTotalPurchase(FirestoreUserData& remote) const {
  remote.TotalPurchase = totalBuy;
  remote.AddRequest("TotalPurchase", totalBuy);
}

void UserStore::OnRemoteDataSync(FirestoreUserData& remote) {
  if (!remote.Stores) return OnRemoteDataCreated(remote);
  if (remote.Holds("TotalPurchase")) {
    totalBuy = remote.TotalPurchase;
  } else {
    QueueTotalPurchase(remote);
  }
  for (const auto& [groupId, record] : *remote.Stores) Merge(record);
}

void UserStore::Merge(const RemoteStore& record) {
  const auto groupDefinition = FindGroupDetail(record.Id);
  if (!groupDefinition) return;
  GetOrCreateGroup(*groupDefinition)->refreshTime.SetLocalTime(record.NextRefreshTime.ToLocal());

  for (const auto& [packageId, entry] : record.Packages) {
    if (!Contains(entry.Id)) {
      const auto definition = FindDetail(entry.Id);
      if (!definition || !FindGroup(definition->groupId)) continue;
      Add(CreateNew(*definition));
    }
    Find(entry.Id)->Restore(entry.Active, entry.Quantity, entry.PurchaseCount, entry.PromotionEndTime.ToLocal());
  }
}

void UserStore::OnRemoteDataCreated(FirestoreUserData& remote) {
  RemoteMap<RemoteStore>& records = remote.Stores.emplace();
  for (const auto& [groupId, group] : groups) {
    if (group->Detail()->sync) records[groupId] = ToRemote(*group);
  }
  remote.AddRequest(kStores, records);
  QueueTotalPurchase(remote);
}

}  // namespace kivra
