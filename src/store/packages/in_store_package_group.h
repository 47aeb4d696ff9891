#pragma once

#include <memory>
#include <string>

#include "definitions/catalogues/iap_package_asset.h"
#include "playerdata/data_object.h"
#include "playerdata/synchronizable_time.h"

namespace kivra {

/// The player's state of one group of packages.
class InStorePackageGroup final : public GroupObject<IAPPackageGroup> {
 public:
  /// For loading.
  InStorePackageGroup() = default;
  explicit InStorePackageGroup(const IAPPackageGroup& definition)
      : GroupObject(definition), refreshTime(definition.id) {}

  /// The content layer under which the group was last regenerated.
  int layerId = kNoId;
  SynchronizableTime refreshTime;

  bool Refreshable() const { return Detail()->refreshConfig.enabled; }
  /// Negative once the deadline has passed.
  double LastSeconds() const { return refreshTime.DiffSeconds(); }
  static bool UnifyProductId();
  std::string ToString() const { return FieldOf(Detail(), &IAPPackageGroup::name); }

  /// Moves the group to the layer that the player has reached.
  void UpdateLayer();
  /// The layer's bundles for the package, or else its own.
  const Records<RewardDetail>& GetRewards(const IAPPackage& package) const;

  void Fields(Archive& a) override;

 private:
  std::shared_ptr<IAPPackageGroup> GetDetail() const override { return IAPPackageAsset::Require().FindGroup(id); }
};

}  // namespace kivra
