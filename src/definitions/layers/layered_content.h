#pragma once

#include "definitions/records.h"

namespace kivra {

struct LayerDetail;

/// An asset whose content the layers of one layer group may override.
struct LayeredContent {
  bool layerEnabled = false;
  int layerGroupId = kNoId;

  /// The layer that the player's stat has reached; null when there is none or layering is off.
  std::shared_ptr<LayerDetail> GetActiveLayer() const;
  /// The layer that a player's document remembers from its last refresh.
  std::shared_ptr<LayerDetail> GetLayerById(int layerId) const;

 protected:
  void LayerFields(Archive& a);

 private:
  bool IsLayered() const { return layerEnabled && layerGroupId != kNoId; }
};

}  // namespace kivra
