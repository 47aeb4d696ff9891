/*
 * Lists a group's active packages as cards and counts down to the group's refresh. While enabled,
 * UIIAPPackageGroup is subscribed under its group id, and each notification sets the list again,
 * sorts it if asked and restarts the countdown from the seconds left. UIIAPPackageGroupRefreshTime
 * runs a countdown alone, and subscribes only if its group refreshes.
 */
#include "store/widgets/ui_iap_package_group.h"

#include "store/packages/user_store.h"
#include "store/widgets/optional_parts.h"

namespace kivra {
namespace {

// The rank for a descending sort. Free is tested first, so a free package ranks 0 even when out of
// stock.
int StatusOf(const Ref<UIIAPPackage>& card) {
  const InStorePackage& package = *card->InStorePackage();
  if (package.Detail()->free) return 0;
  return package.OutStock() ? -1 : 1;
}

}  // namespace

Template UIPackageContainer::GetPrefab(const std::shared_ptr<InStorePackage>& package, int index) {
  const Template& own = package->Detail()->customTemplate;
  return own ? own : UIListContainer::GetPrefab(package, index);
}

void UIIAPPackageGroup::OnValidate() {
  if (groupId == kNoId) return;
  node->name = "UIIAPGroup - " + FieldOf(IAPPackageAsset::Require().FindGroup(groupId), &IAPPackageGroup::name);
}

void UIIAPPackageGroup::OnEnable() {
  if (groupId != kNoId) UserStore::Ins()->Subscribe(this, {groupId.ToString()});
}

void UIIAPPackageGroup::OnDisable() {
  if (const auto store = UserStore::Ins()) store->Unsubscribe(this);
}

void UIIAPPackageGroup::OnNotify(Object& /*data*/, const Scopes& /*scopes*/) {
  group = UserStore::Ins()->FindGroup(groupId);
  container.SetList(*node, group ? UserStore::Ins()->FindActiveInGroup(groupId) : Records<InStorePackage>());
  if (statusSort) SortByStatus();
  OnPostUpdatePackages();

  optional_parts::Show(refreshTime, group && group->Refreshable());
  if (refreshTime && group) refreshTime->StartWithDuration(group->LastSeconds());
}

void UIIAPPackageGroup::SortByStatus() {
  std::vector<Ref<UIIAPPackage>>& cards = container.uiList;
  const int inUse = ListExt::Count(container.List());
  // Only the cards in use are ranked, as StatusOf needs a package on each. Ranks 0, -1, 1, 1
  // become 1, 1, 0, -1, and equal ones keep the list's order.
  std::ranges::stable_sort(cards.begin(), cards.begin() + inUse, std::greater(), StatusOf);
  // The sort moved only the references; this puts the nodes in the same order.
  for (int i = 0; i < inUse; ++i) cards[i]->node->SetSiblingIndex(i);
}

void UIIAPPackageGroupRefreshTime::OnFirstFrame() {
  if (groupId == kNoId) return;
  if (!refreshTime) refreshTime = node->GetInChildren<UICountDownTime>();
  group = UserStore::Ins()->FindGroup(groupId);
  const bool refreshes = group && group->Refreshable();
  node->SetActive(refreshes);
  if (refreshes) UserStore::Ins()->Subscribe(this, {groupId.ToString()});
}

void UIIAPPackageGroupRefreshTime::OnNotify(Object& /*data*/, const Scopes& /*scopes*/) {
  // The group is set here, since OnFirstFrame subscribes only after finding it.
  refreshTime->StartWithDuration(group->LastSeconds());
}

}  // namespace kivra
