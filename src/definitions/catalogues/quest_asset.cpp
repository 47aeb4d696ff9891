/*
 * Serialises quests, their groups and the group definitions, and finds a group's override in a
 * layer. Each record writes its base fields before its own, and the asset does the same with its
 * groups and then its layers.
 */
#include "definitions/catalogues/quest_asset.h"

#include "definitions/layers/layer_asset.h"

namespace kivra {

void QuestDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("groupId", groupId)("displayName", displayName)("description", description)("icon", icon);
  a("activeOnLoad", activeOnLoad)("removeOnClaimed", removeOnClaimed)("showAlways", showAlways)("serverId", serverId);
  // The member is `requires_` because `requires` is a C++ keyword; the archive key has no
  // underscore, and stored content depends on that key.
  a("require", require)("requires", requires_)("useMultiActions", useMultiActions)("statRequire", statRequire);
  // `reward` is dereferenced, so code that replaces it must not leave it null.
  a("reward", *reward)("activeOnCompleteds", activeOnCompleteds)("slot", slot)("point", point);
  a("pointEnabled", pointEnabled)("silent", silent)("isNavigation", isNavigation)("navigationId", navigationId);
}

void QuestRefreshConfig::Fields(Archive& a) { a("type", type)("period", period)("maxQuest", maxQuest); }

void QuestGroupDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("refreshConfig", refreshConfig)("activeOnLoad", activeOnLoad)("removeOnCompleted", removeOnCompleted);
  a("layerEnabled", layerEnabled)("serverId", serverId)("type", type)("pointIcon", pointIcon);
  a("pointEnabled", pointEnabled)("pointRewardOnly", pointRewardOnly)("pointAutoClaimed", pointAutoClaimed);
  a("pointRewards", pointRewards)("activeOnCompleteds", activeOnCompleteds)("drawMethod", drawMethod)("silent", silent);
}

void QuestGroupDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  a("period", period);
}

// Null when either the layer or its entry for the group is missing. The group's `layerEnabled` is
// not consulted, so a result does not show that the flag is on.
std::shared_ptr<QuestGroupLayer> QuestAsset::GetQuestGroupLayer(int layerId, int groupId) const {
  const auto layer = GetLayerById(layerId);
  return layer ? FindBy(layer->questGroups, &QuestGroupLayer::groupId, groupId) : nullptr;
}

void QuestAsset::Fields(Archive& a) {
  BaseGroupAsset::Fields(a);
  LayerFields(a);
}

}  // namespace kivra
