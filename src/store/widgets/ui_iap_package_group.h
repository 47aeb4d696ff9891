#pragma once

#include <memory>

#include "store/widgets/ui_iap_package.h"

namespace kivra {

/// Builds every card anew, from its package's own template if it has one.
class UIPackageContainer final : public UIListContainer<std::shared_ptr<InStorePackage>, UIIAPPackage> {
 public:
  UIPackageContainer() { replacePrefab = true; }

 private:
  Template GetPrefab(const std::shared_ptr<InStorePackage>& package, int index) override;
};

/// The active packages of one group, on the cards under its node. It lists nothing until the player has the group.
class UIIAPPackageGroup : public Component, public IObserver {
 public:
  IAPGroupId groupId = kNoId;
  /// Optional.
  Ref<UICountDownTime> refreshTime;
  /// Paid packages in stock come first, then free ones, then sold-out ones.
  bool statusSort = false;
  UIPackageContainer container;

  /// For whoever lays out the scene: names the node after the group.
  void OnValidate();

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnPostUpdatePackages() {}

  std::shared_ptr<InStorePackageGroup> group;

 private:
  void SortByStatus();
};

/// The time until a group is regenerated. It hides when the group never is.
class UIIAPPackageGroupRefreshTime : public Component, public IObserver {
 public:
  IAPGroupId groupId = kNoId;
  /// The first one under the node when not set.
  Ref<UICountDownTime> refreshTime;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnFirstFrame() override;

 private:
  std::shared_ptr<InStorePackageGroup> group;
};

}  // namespace kivra
