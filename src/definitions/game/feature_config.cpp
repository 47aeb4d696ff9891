/*
 * Hands out the four built-in features as shared records and passes a feature's fields to an
 * archive. The accessors go through one map, keyed by id, so repeated calls return the same object
 * and a change made by one holder is seen by the others.
 */
#include "definitions/game/feature_config.h"

namespace kivra {
namespace {

/// The application's one record of a built-in feature.
std::shared_ptr<FeatureConfig> BuiltIn(int id, const char* name) {
  struct BuiltIns : OrderedMap<int, std::shared_ptr<FeatureConfig>> {};

  auto& feature = Service<BuiltIns>()[id];
  // A new id starts as a null pointer, so the defaults are set on the first request only.
  if (!feature) {
    feature = std::make_shared<FeatureConfig>();
    feature->id = id;
    feature->name = name;
    feature->canEditName = false;
  }
  return feature;
}

}  // namespace

std::shared_ptr<FeatureConfig> FeatureConfig::OnlineReward() { return BuiltIn(201, "OnlineReward"); }
std::shared_ptr<FeatureConfig> FeatureConfig::Achievement() { return BuiltIn(202, "Achievement"); }
std::shared_ptr<FeatureConfig> FeatureConfig::Arena() { return BuiltIn(203, "Arena"); }
std::shared_ptr<FeatureConfig> FeatureConfig::Gatcha() { return BuiltIn(204, "Gatcha"); }

void FeatureConfig::Fields(Archive& a) {
  BaseData::Fields(a);
  a("displayName", displayName)("icon", icon)("uiTemplate", uiTemplate)("locked", locked);
  a("unlockConditionId", unlockConditionId)("description", description)("canEditName", canEditName);
}

}  // namespace kivra
