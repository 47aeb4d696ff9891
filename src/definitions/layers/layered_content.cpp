/*
 * Both look-ups give null, without touching the layer data, unless layering is on and a group is
 * set.
 */
#include "definitions/layers/layered_content.h"

#include "definitions/layers/layer_asset.h"

namespace kivra {

std::shared_ptr<LayerDetail> LayeredContent::GetActiveLayer() const {
  // The group id doubles as the stat id under which the active layer is kept.
  return IsLayered() ? LayerHelper::GetActiveLayer(layerGroupId) : nullptr;
}

std::shared_ptr<LayerDetail> LayeredContent::GetLayerById(int layerId) const {
  return IsLayered() ? LayerAsset::Require().FindLayer(layerGroupId, layerId) : nullptr;
}

void LayeredContent::LayerFields(Archive& a) { a("layerEnabled", layerEnabled)("layerGroupId", layerGroupId); }

}  // namespace kivra
