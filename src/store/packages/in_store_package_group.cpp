/*
 * Decides which reward bundles apply to a group's packages. The layer's id is stored by
 * UpdateLayer and only read by GetRewards, so a newly reached layer changes nothing until the
 * group is updated.
 */
#include "store/packages/in_store_package_group.h"

#include "core/config/global_config.h"
#include "definitions/layers/layer_asset.h"

namespace kivra {

bool InStorePackageGroup::UnifyProductId() { return GlobalConfig::Require().unifyProductId; }

void InStorePackageGroup::UpdateLayer() {
  const auto layer = IAPPackageAsset::Require().GetActiveLayer();
  layerId = layer ? layer->id : kNoId;
}

const Records<RewardDetail>& InStorePackageGroup::GetRewards(const IAPPackage& package) const {
  const auto groupLayer = layerId == kNoId ? nullptr : IAPPackageAsset::Require().GetIAPGroupLayer(layerId, id);
  // A missing layer, group entry or package entry leads to the package's own bundles.
  const auto layered = groupLayer ? FindBy(groupLayer->packages, &IAPPackageLayer::iapPackageId, package.id) : nullptr;
  return layered ? layered->rewards : package.rewards;
}

void InStorePackageGroup::Fields(Archive& a) {
  GroupObject::Fields(a);
  a("layerId", layerId)("refreshTime", refreshTime);
}

}  // namespace kivra
