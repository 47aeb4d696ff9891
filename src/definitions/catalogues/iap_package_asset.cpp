/*
 * Serialises packages and their groups, and answers two lookups: a package by store id, and a
 * group's override by layer. The first compares ids through ProductId, so its result depends on
 * the global config. The second searches one layer and may hop from there to a linked one.
 */
#include "definitions/catalogues/iap_package_asset.h"

#include "core/config/global_config.h"
#include "core/extensions/list_ext.h"
#include "definitions/layers/layer_asset.h"

namespace kivra {

const std::string& IAPPackage::ProductId() const {
  // Needs the global config to be in place, and so does a search by product id, which calls this
  // for the packages it compares.
  return GlobalConfig::Require().unifyProductId ? productId : androidProductId;
}

void IAPPackage::Fields(Archive& a) {
  BaseData::Fields(a);
  a("groupId", groupId)("productId", productId)("androidProductId", androidProductId)("iosProductId", iosProductId);
  a("effectiveValue", effectiveValue)("icon", icon)("displayName", displayName)("description", description);
  a("customTemplate", customTemplate)("type", type)("quantity", quantity)("activeOnLoad", activeOnLoad)("free", free);
  a("promotedOnActive", promotedOnActive)("specifyRandomItem", specifyRandomItem)("showAlways", showAlways);
  a("promotionProductId", promotionProductId)("promotionTitle", promotionTitle)("promotionIcon", promotionIcon);
  a("promotionDescription", promotionDescription)("promotionDuration", promotionDuration);
  a("decorBackground", decorBackground)("decorContent", decorContent)("saleOff", saleOff);
  a("useMultiRewards", useMultiRewards)("randomMultiRewards", randomMultiRewards)("rewards", rewards);
}

void IAPPackageGroup::Fields(Archive& a) {
  BaseData::Fields(a);
  a("x2FirstBuy", x2FirstBuy)("refreshConfig", refreshConfig)("layerEnabled", layerEnabled)("sync", sync);
}

std::shared_ptr<IAPPackage> IAPPackageAsset::Find(std::string_view productId) const {
  return ListExt::Find(datas, [&](const auto& package) {
    // An empty promotion id means that the package has none. Without the emptiness test, a search
    // for an empty id would match every unpromoted package.
    return package->ProductId() == productId || (!productId.empty() && package->promotionProductId == productId);
  });
}

std::shared_ptr<IAPPackageGroupLayer> IAPPackageAsset::GetIAPGroupLayer(int layerId, int groupId) const {
  const auto overrideIn = [&](int id) {
    const auto layer = GetLayerById(id);
    return layer ? FindBy(layer->iapPackageGroups, &IAPPackageGroupLayer::groupId, groupId) : nullptr;
  };
  const auto groupLayer = overrideIn(layerId);
  // If the override in layer 3 links to 5 and the one in 5 links to 7, the result is the override
  // in 5, and 7 is not visited. If 5 has none for this group, the result is null rather than the
  // override in 3.
  return groupLayer && groupLayer->iapLinkedLayer != kNoId ? overrideIn(groupLayer->iapLinkedLayer) : groupLayer;
}

void IAPPackageAsset::Fields(Archive& a) {
  BaseGroupAsset::Fields(a);
  LayerFields(a);
  a("triggers", triggers);
}

}  // namespace kivra
