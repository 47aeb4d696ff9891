#include "store/packages/user_store.h"

namespace kivra {

using namespace remotedata;

namespace {

constexpr std::string_view kStores = "Stores";

/// The path of a group's deadline, which marks the period that its packages' stock and counts belong to.
std::string PeriodOf(int groupId) { return Format("Stores.{0}.NextRefreshTime", groupId); }

/// A change of the group's packages, made within the period that its deadline marks; one that is never regenerated
/// has one period, which never ends.
Meaning InPeriodOf(const InStorePackageGroup& group) {
  return Meaning::Change(group.Refreshable() ? PeriodOf(group.Id()) : "");
}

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

void UserStore::CreateRemoteStore(const InStorePackageGroup& group) { WriteRemoteStore(group, Meaning::Value()); }

// A regeneration that another device made for the same deadline stands, and this device's buys are counted in it.
void UserStore::OnGroupRefreshed(InStorePackageGroup& group) {
  WriteRemoteStore(group, Meaning::NewPeriod(PeriodOf(group.Id())));
}

void UserStore::WriteRemoteStore(const InStorePackageGroup& group, Meaning meaning) {
  const auto remote = RemoteData();
  if (!remote || !remote->Stores) return;
  remote->AddRequest(std::move(meaning), kStores, group.Id(), (*remote->Stores)[group.Id()] = ToRemote(group));
}

// The regeneration's record was written under the deadline that had just passed, and the next start would merge that
// back: its period goes up again under the deadline that follows.
void UserStore::OnGroupUpdated(InStorePackageGroup& group) {
  RemoteStore* record = FindRemoteStore(group.Id());
  if (!record) return;
  record->LayerId = group.layerId;
  record->NextRefreshTime = Timestamp::FromLocal(group.refreshTime.LocalTime());
  RemoteData()->AddRequest(Meaning::NewPeriod(PeriodOf(group.Id())), kStores, group.Id(), *record);
}

void UserStore::OnPackageUpdated(InStorePackage& package) {
  const auto remote = RemoteData();
  if (!remote) return;
  // A regeneration may have replaced the package while it was being paid for.
  const bool isOffered = Find(package.DetailId()).get() == &package;
  const auto group = FindGroup(package.GroupId());
  if (RemoteStore* record = FindRemoteStore(package.GroupId()); record && group && isOffered) {
    const RemoteInStorePackage& entry = record->Packages[package.DetailId()] = RecordOf(package);
    // Of the group's period: a buy that another device's later regeneration passed by takes nothing from it.
    remote->AddRequest(InPeriodOf(*group), Format("Stores.{0}.Packages", record->Id), entry.Id, entry);
  }
  QueueTotalPurchase(*remote);
}

void UserStore::QueueTotalPurchase(FirestoreUserData& remote) const {
  remote.TotalPurchase = totalBuy;
  remote.AddRequest(Meaning::Change(), "TotalPurchase", totalBuy);
}

void UserStore::TakeRegenerationsMadeElsewhere() {
  const auto remote = RemoteData();
  if (!remote || !remote->Stores) return;
  for (const auto& [groupId, group] : groups) {
    const std::string path = Format("{0}.{1}", kStores, groupId);
    const std::optional<RemoteStore> stored = remote->RecordOfAPeriodBegunElsewhere<RemoteStore>(path);
    if (!stored) continue;
    // This device's draw is still on offer, and tells what it bought of it.
    OrderedMap<int, std::shared_ptr<InStorePackage>> drawnHere;
    for (const auto& package : FindByGroup(groupId)) drawnHere[package->DetailId()] = package;
    remote->TakeStored(path);
    RemoteStore& record = (*remote->Stores)[groupId] = *stored;
    group->refreshTime.SetLocalTime(record.NextRefreshTime.ToLocal());
    group->layerId = record.LayerId;
    RemoveByGroup(groupId);
    for (auto& [packageId, entry] : record.Packages) {
      const auto definition = FindDetail(packageId);
      if (!definition || definition->groupId != groupId) continue;
      const std::shared_ptr<InStorePackage> mine = drawnHere.ValueOr(packageId);
      const int bought = mine ? mine->PurchaseCount() : 0;
      const std::string member = Format("{0}.Packages.{1}", path, packageId);
      if (entry.Quantity >= 0) remote->SeeSum(seen, member + ".Quantity", entry.Quantity);
      remote->SeeSum(seen, member + ".PurchaseCount", entry.PurchaseCount);
      const auto package = mine ? mine : CreateNew(*definition);
      package->Restore(entry.Active, entry.Quantity >= 0 ? std::max(0, entry.Quantity - bought) : entry.Quantity,
                       entry.PurchaseCount + bought, entry.PromotionEndTime.ToLocal());
      Add(package);
      if (bought == 0) continue;
      entry = RecordOf(*package);
      remote->AddRequest(InPeriodOf(*group), Format("{0}.Packages", path), packageId, entry);
    }
    const std::string scope = std::to_string(groupId);
    DirtyAndNotify({scope, "Refresh" + scope});
  }
}

void UserStore::OnRemoteDataSync(FirestoreUserData& remote) {
  if (!remote.Stores) return OnRemoteDataCreated(remote);
  remote.onStoreKnown.Connect(this, &UserStore::TakeRegenerationsMadeElsewhere);
  remote.TrackSums("TotalPurchase", seen);
  remote.TrackSums(kStores, seen);
  remote.TotalPurchase = totalBuy =
      remote.MergeSum(seen, "TotalPurchase", remote.Held("TotalPurchase", remote.TotalPurchase), totalBuy);
  for (const auto& [groupId, record] : *remote.Stores) Merge(remote, groupId, record);
}

// Member by member: one that the record lacks, or could not read, keeps the device's value, which is sent.
void UserStore::Merge(FirestoreUserData& remote, int groupId, const RemoteStore& record) {
  const auto groupDefinition = FindGroupDetail(groupId);
  if (!groupDefinition) return;
  const std::string path = Format("Stores.{0}", groupId);
  const bool isNew = !FindGroup(groupId);
  const auto group = GetOrCreateGroup(*groupDefinition);
  // What another device bought of another period's packages is no part of this one's, nor this device's of it: a
  // regeneration moves the deadline. A group that is never regenerated has one period, whatever moment each device
  // made it at.
  const bool renews = group->Refreshable();
  bool samePeriod = !isNew;
  if (remote.Holds(path + ".NextRefreshTime")) {
    samePeriod = samePeriod && (!renews || record.NextRefreshTime.ToLocal() == group->refreshTime.LocalTime());
    group->refreshTime.SetLocalTime(record.NextRefreshTime.ToLocal());
  }
  remote.SendWhatIsNotHeld(path, ToRemote(*group));

  for (const auto& [packageId, entry] : record.Packages) {
    if (!Contains(packageId)) {
      const auto definition = FindDetail(packageId);
      if (!definition || !FindGroup(definition->groupId)) continue;
      Add(CreateNew(*definition));
    }
    const auto package = Find(packageId);
    const std::string member = Format("{0}.Packages.{1}", path, packageId);
    const auto held = [&](const char* name, const auto& stored) { return remote.Held(member + "." + name, stored); };
    // Within one period each is an amount that buys add to or take from; across a regeneration the stored one stands.
    const auto sum = [&](const char* name, int stored, int mine, int start) {
      const std::optional<int> stock = held(name, stored);
      if (stock && samePeriod && !renews) remote.SeeStart(seen, member + "." + name, start);
      if (stock && samePeriod) return remote.MergeSum(seen, member + "." + name, stock, mine);
      if (stock) remote.SeeSum(seen, member + "." + name, *stock);
      return stock.value_or(mine);
    };
    int quantity = package->Quantity();
    // Stock is an amount that buys take from, unless it is endless.
    if (const std::optional<int> stock = held("Quantity", entry.Quantity); stock && *stock >= 0 && quantity >= 0) {
      quantity = sum("Quantity", *stock, quantity, package->Detail()->quantity);
    } else {
      quantity = stock.value_or(quantity);
    }
    package->Restore(held("Active", entry.Active).value_or(package->Active()), quantity,
                     sum("PurchaseCount", entry.PurchaseCount, package->PurchaseCount(), 0),
                     held("PromotionEndTime", entry.PromotionEndTime)
                         .value_or(Timestamp::FromLocal(package->PromotionEndTime()))
                         .ToLocal());
    remote.SendWhatIsNotHeld(member, RecordOf(*package));
  }
}

void UserStore::OnRemoteDataCreated(FirestoreUserData& remote) {
  remote.onStoreKnown.Connect(this, &UserStore::TakeRegenerationsMadeElsewhere);
  remote.TrackSums("TotalPurchase", seen);
  remote.TrackSums(kStores, seen);
  RemoteMap<RemoteStore>& records = remote.Stores.emplace();
  for (const auto& [groupId, group] : groups) {
    if (group->Detail()->sync) records[groupId] = ToRemote(*group);
  }
  remote.AddRequest(Meaning::Value(), kStores, records);
  QueueTotalPurchase(remote);
}

}  // namespace kivra
