/*
 * Keeps the packages offered to the player, regenerates groups whose deadline has passed, and
 * records what was granted. Regeneration checks the deadline, replaces the group's packages,
 * announces them and only then moves the deadline. Signals carry these changes to the handlers
 * that OnLoad connects when store data is also kept remotely. Most changes mark the store dirty,
 * while purchases and granted transactions are saved at once.
 */
#include "store/packages/user_store.h"

#include "core/config/global_config.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

/// Those that are always shown, however many, and then random ones up to the limit.
Records<IAPPackage> DrawOffer(Records<IAPPackage> candidates, const LimitConfig& limit) {
  if (limit.type != LimitType::ByAmount) return candidates;
  // Takes the fixed packages out of the candidates, so that none can be drawn twice. With a limit
  // of 3, one fixed package leaves two random draws; four fixed packages are all kept and nothing
  // is drawn.
  Records<IAPPackage> offer = ListExt::RemoveAll(candidates, [](const auto& package) { return package->showAlways; });
  while (ListExt::Count(offer) < limit.value && !candidates.empty()) offer.push_back(ListExt::PopRandom(candidates));
  return offer;
}

Scopes ScopesOf(const InStorePackage& package) {
  return {std::to_string(package.DetailId()), std::to_string(package.GroupId())};
}

}  // namespace

// Loading

void UserStore::Fields(Archive& a) {
  Remotable::Fields(a);
  a("totalBuy", totalBuy)("grantedTransactions", grantedTransactions)("owedReports", owedReports)("cloudSeen", seen);
  // Saves of older versions kept them in the order of their grants.
  if (a.IsReading()) std::ranges::sort(grantedTransactions);
}

void UserStore::OnLoad() {
  const std::size_t savedPackages = datas.size();
  Remotable::OnLoad();
  // A new package has drawn its rewards and begun its promotion, which must not happen again at the next start.
  if (datas.size() != savedPackages) dirty = true;
  // The packages' own Fields does not store the product id, so it is derived from the definition
  // after each load.
  for (const auto& [detailId, package] : datas) package->OnLoadProductId();

  if (!GlobalConfig::StoreRemoteData()) return;
  onGroupUpdated.Connect(this, &UserStore::OnGroupUpdated);
  onGroupRefreshed.Connect(this, &UserStore::OnGroupRefreshed);
  onPackageUpdated.Connect(this, &UserStore::OnPackageUpdated);
}

std::shared_ptr<InStorePackage> UserStore::CreateNew(const IAPPackage& definition) {
  return std::make_shared<InStorePackage>(definition);
}

std::shared_ptr<InStorePackageGroup> UserStore::CreateNewGroup(const IAPPackageGroup& group) {
  return std::make_shared<InStorePackageGroup>(group);
}

std::shared_ptr<IAPPackage> UserStore::FindDetail(int detailId) { return IAPPackageAsset::Require().Find(detailId); }

Records<IAPPackage> UserStore::FindDetailsByGroup(int groupId) {
  return IAPPackageAsset::Require().FindByGroup(groupId);
}

std::shared_ptr<IAPPackageGroup> UserStore::FindGroupDetail(int groupId) {
  return IAPPackageAsset::Require().FindGroup(groupId);
}

std::shared_ptr<IAPPackageGroup> UserStore::FindGroupDetail(const IAPPackage& definition) {
  return FindGroupDetail(definition.groupId);
}

Records<IAPPackageGroup> UserStore::GroupDetails() { return IAPPackageAsset::Require().Groups(); }

// Logins

Records<IAPPackageGroup> UserStore::RefreshingGroups() {
  return ListExt::FindAll(GroupDetails(), [](const auto& group) { return group->refreshConfig.enabled; });
}

void UserStore::UpdateLogin() {
  for (const auto& definition : RefreshingGroups()) {
    const auto group = FindGroup(definition->id);
    if (!group) {
      // A group that the player lacks is created empty of any draw and goes through the same
      // deadline check as the others.
      RefreshGroupAsync(GetOrCreateGroup(*definition));
      continue;
    }
    group->refreshTime.GetTime(UserData::UserId());
    // Only unlimited groups take in new definitions at login; in a limited one they would exceed
    // the number drawn, so they wait for its regeneration.
    if (definition->refreshConfig.limit.type == LimitType::Unlimit) AddNewPackages(definition->id);
  }
}

void UserStore::UpdateNewDayLogin() {
  for (const auto& definition : RefreshingGroups()) RefreshGroupAsync(GetOrCreateGroup(*definition));
}

void UserStore::AddNewPackages(int groupId) {
  for (const auto& definition : FindDetailsByGroup(groupId)) {
    // A package already held keeps its stock, purchase count and settled rewards.
    if (Contains(definition->id)) continue;
    const auto package = CreateNew(*definition);
    Add(package);
    dirty = true;
    onPackageUpdated.Raise(*package);
  }
}

// Holds the group by shared pointer, so that it outlives the waits even if the store drops it
// meanwhile.
Task<> UserStore::RefreshGroupAsync(std::shared_ptr<InStorePackageGroup> group) {
  const DateTime deadline = co_await group->refreshTime.GetTime(UserData::UserId());
  // The group is not due yet: listeners are told, and its packages stay as they are.
  if (deadline > Calendar::Now()) co_return Notify({std::to_string(group->Id())});
  RefreshGroup(*group);
  co_await UpdateRefreshTimeAndNotify(group);
}

void UserStore::RefreshGroup(InStorePackageGroup& group) {
  // Must come before the new packages are made: one that is active on load settles its bundle in
  // its constructor, and reads it through the group's layer.
  group.UpdateLayer();
  // The old packages go together with their purchase counts, so a package drawn again starts from
  // its definition.
  RemoveByGroup(group.Id());
  for (const auto& definition : DrawOffer(FindDetailsByGroup(group.Id()), group.Detail()->refreshConfig.limit)) {
    Add(CreateNew(*definition));
  }
}

Task<> UserStore::UpdateRefreshTimeAndNotify(std::shared_ptr<InStorePackageGroup> group) {
  const std::string scope = std::to_string(group->Id());
  // Announced before the wait below, so that the new packages need not wait for the deadline.
  // Group 7 notifies under "7" and "Refresh7".
  DirtyAndNotify({scope, "Refresh" + scope});
  onGroupRefreshed.Raise(*group);

  co_await group->refreshTime.UpdateTime(UserData::UserId(), group->Detail()->refreshConfig.period);
  onGroupUpdated.Raise(*group);
  // The deadline has changed since the first notice, so the group's listeners are told again.
  DirtyAndNotify({scope});
}

// Packages

Records<InStorePackage> UserStore::FindActiveInGroup(int groupId) {
  return FindByGroup(groupId, &InStorePackage::Active);
}

bool UserStore::HaveFreePackage(int groupId) {
  return ListExt::HaveAny(FindByGroup(groupId),
                          [](const auto& package) { return package->Available() && package->Detail()->free; });
}

std::shared_ptr<InStorePackage> UserStore::FindAndActive(int packageId) {
  const auto package = Find(packageId);
  // Activate answers false for a package that is already active, so only a real change is
  // announced; the package is returned either way.
  if (package && package->Activate()) {
    DirtyAndNotify(ScopesOf(*package));
    onPackageUpdated.Raise(*package);
  }
  return package;
}

void UserStore::UpdateBuyPackage(const std::shared_ptr<InStorePackage>& package) {
  if (!package) return;
  ++totalBuy;
  package->UpdateBuy();
  // Marking the store dirty is not needed here, as the save follows below.
  Notify(ScopesOf(*package));
  onPackageUpdated.Raise(*package);
  Save();
}

std::shared_ptr<InStorePackage> UserStore::AddUnlisted(const IAPPackage& definition) {
  if (!FindGroup(definition.groupId)) return nullptr;
  // The constructor activates a package that is active on load, and otherwise leaves its product
  // id unset. The two calls below therefore load the id and take the package off the shelf in both
  // cases.
  auto package = CreateNew(definition);
  package->OnLoadProductId();
  package->Deactivate();
  Add(package);
  dirty = true;
  return package;
}

bool UserStore::HasGranted(const std::string& transactionId) const {
  // Binary search relies on the sorted order, which Fields restores on reading and RememberGranted
  // keeps.
  return std::ranges::binary_search(grantedTransactions, transactionId);
}

void UserStore::RememberGranted(std::string transactionId) {
  // One search serves both purposes: it finds a duplicate, and otherwise gives the place where
  // inserting keeps the list sorted. An empty id is not recorded.
  const auto place = std::ranges::lower_bound(grantedTransactions, transactionId);
  if (transactionId.empty() || (place != grantedTransactions.end() && *place == transactionId)) return;
  grantedTransactions.insert(place, std::move(transactionId));
  Save();
}

void UserStore::OweReport(OwedReport report) {
  owedReports.push_back(std::move(report));
  dirty = true;
}

void UserStore::ForgetOwedReports() {
  // With nothing owed there is nothing to clear, and the save is spared.
  if (owedReports.empty()) return;
  owedReports.clear();
  Save();
}

}  // namespace kivra
