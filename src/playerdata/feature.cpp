/*
 * Caches a feature's definition once a lookup finds one, and announces an unlock through the
 * profile under the definition's name.
 */
#include "playerdata/feature.h"

#include "definitions/game/game_definition_asset.h"
#include "playerdata/user_data.h"

namespace kivra {

const std::shared_ptr<FeatureConfig>& Feature::Config() const {
  if (!config) config = GameDefinitionAsset::Require().FindFeature(id);
  return config;
}

void Feature::Unlock() {
  locked = false;
  UserData::Ins()->DirtyAndNotify({ToString()});
}

}  // namespace kivra
