/*
 * Serialises chests and picks a chest's content by asking GetChestLayer for an override in the
 * active layer, with null leading back to the chest's own content.
 */
#include "definitions/catalogues/chest_asset.h"

#include "definitions/layers/layer_asset.h"

namespace kivra {

ChestContent ChestContent::Clone() const { return {CloneAll(currencies), CloneAll(items)}; }

void ChestContent::Fields(Archive& a) { a("currencies", currencies)("items", items); }

void ChestDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("displayName", displayName)("icon", icon)("keyIcon", keyIcon)("content", content);
  a("layerEnabled", layerEnabled)("trackingId", trackingId);
}

std::shared_ptr<ChestDetail> ChestAsset::Find(int id) const { return FindById(chests, id); }

// Both branches refer to content held elsewhere, so nothing is copied, and the result can be used
// only while the chest or layer record that owns it lives.
const ChestContent& ChestAsset::GetActualChestContent(const ChestDetail& chestDetail) const {
  const auto chestLayer = GetChestLayer(GetActiveLayer(), chestDetail);
  return chestLayer ? chestLayer->content : chestDetail.content;
}

std::shared_ptr<ChestLayer> ChestAsset::GetChestLayer(const std::shared_ptr<LayerDetail>& layer,
                                                      const ChestDetail& chestDetail) const {
  // The flag counts before the layer is searched, so an override listed for a chest with
  // `layerEnabled` off is ignored.
  if (!layer || !chestDetail.layerEnabled) return nullptr;
  return FindBy(layer->chests, &ChestLayer::chestId, chestDetail.id);
}

void ChestAsset::Fields(Archive& a) {
  LayerFields(a);
  a("chests", chests);
}

}  // namespace kivra
