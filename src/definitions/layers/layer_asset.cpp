/*
 * Finds the layer that a stat's value has reached and remembers it per stat. A group goes by the
 * id of the stat that drives it, so one id serves to read the stat, search the group and key the
 * active layer. `GetActiveLayer` only reads what `UpdateActiveLayer` stored last; it does not look
 * at the stat again.
 */
#include "definitions/layers/layer_asset.h"

#include "definitions/catalogues/shop_asset.h"
#include "definitions/player_view.h"

namespace kivra {
namespace {

// Stops a null stat before any group is added or removed.
const StatDefinition& Present(const std::shared_ptr<StatDefinition>& stat) {
  if (!stat) throw std::invalid_argument("Stat is null");
  return *stat;
}

}  // namespace

void LayerGroup::Fields(Archive& a) {
  StatGroup::Fields(a);
  a("overrideQuest", overrideQuest)("overrideOnlineReward", overrideOnlineReward)("overrideChest", overrideChest);
  a("overrideShop", overrideShop)("overrideIAPOffer", overrideIAPOffer)("overrideBattlePass", overrideBattlePass);
  a("shopIds", shopIds)("questGroupIds", questGroupIds)("packageGroupIds", packageGroupIds);
}

void LayerDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("groupId", groupId)("requireValue", requireValue);
  a("onlineRewardLinkedLayer", onlineRewardLinkedLayer)("onlineRewards", onlineRewards);
  a("chests", chests)("questGroups", questGroups)("shops", shops)("iapPackageGroups", iapPackageGroups);
  a("arenaLinkedLayer", arenaLinkedLayer)("battlePassLevels", battlePassLevels);
}

std::shared_ptr<LayerDetail> LayerAsset::FindLayer(int groupId, int layerId) {
  return FindById(GetOrCreate(groupId), layerId);
}

std::shared_ptr<LayerDetail> LayerAsset::FindLayerByRequireValue(int groupId, int requireValue) {
  return FindLastReached(GetOrCreate(groupId), requireValue);
}

void LayerAsset::CreateGroup(const std::shared_ptr<StatDefinition>& stat) {
  AddGroup(std::make_shared<LayerGroup>(Present(stat)));
}

void LayerAsset::DeleteGroup(const std::shared_ptr<StatDefinition>& stat) { RemoveGroup(Present(stat).id); }

void LayerHelper::UpdateActiveLayer(int statId) {
  // The result replaces the stat's entry even when it is null, so a layer that no longer applies
  // does not linger.
  const int value = Use<PlayerView>().Stat(statId).AsInt();
  (*activeLayers)[statId] = LayerAsset::Require().FindLayerByRequireValue(statId, value);
}

std::shared_ptr<LayerDetail> LayerHelper::GetActiveLayer(int statId) { return activeLayers->ValueOr(statId); }

// Gives a pointer into the caller's own lists, valid only while they stay unchanged. The first
// entry for the layer wins, and one without rewards still gives a pointer to an empty list, not
// null.
const Records<RewardDetail>* LayerHelper::GetRewards(const std::vector<LayerRewardList>& layerRewards, int layerId) {
  for (const LayerRewardList& list : layerRewards) {
    if (list.layerId == layerId) return &list.rewards;
  }
  return nullptr;
}

}  // namespace kivra
