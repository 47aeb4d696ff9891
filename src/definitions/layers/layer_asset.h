#pragma once

#include "definitions/group_asset.h"
#include "definitions/layers/layer_overrides.h"
#include "definitions/properties/stat_group.h"

namespace kivra {

/// The layers that one stat drives. The flags and lists tell an author what to override; no look-up reads them.
struct LayerGroup : StatGroup {
  bool overrideQuest = false;
  bool overrideOnlineReward = false;
  bool overrideChest = false;
  bool overrideShop = false;
  bool overrideIAPOffer = false;
  bool overrideBattlePass = false;
  std::vector<int> shopIds;
  std::vector<int> questGroupIds;
  std::vector<int> packageGroupIds;

  using StatGroup::StatGroup;
  void Fields(Archive& a) override;
};

/// Overrides of other content, which apply once the group's stat has reached `requireValue`.
struct LayerDetail : BaseData {
  int groupId = 0;
  int requireValue = 0;
  int onlineRewardLinkedLayer = kNoId;
  Records<OnlineRewardLayer> onlineRewards;
  Records<ChestLayer> chests;
  Records<QuestGroupLayer> questGroups;
  Records<ShopLayer> shops;
  Records<IAPPackageGroupLayer> iapPackageGroups;
  /// Another layer, whose pass levels are used instead.
  int arenaLinkedLayer = kNoId;
  Records<BattlePassLevelLayer> battlePassLevels;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

class LayerAsset : public BaseGroupAsset<LayerAsset, LayerDetail, LayerGroup> {
 public:
  Records<LayerDetail> Layers() const { return Datas(); }
  int GetGroupId(const LayerDetail& data) const override { return data.groupId; }

  std::shared_ptr<LayerDetail> FindLayer(int groupId, int layerId);
  /// The group's last layer, in authoring order, that this value reaches.
  std::shared_ptr<LayerDetail> FindLayerByRequireValue(int groupId, int requireValue);

  void CreateGroup(const std::shared_ptr<StatDefinition>& stat);
  void DeleteGroup(const std::shared_ptr<StatDefinition>& stat);
};

/// Keeps the active layer of each driving stat.
class LayerHelper {
 public:
  /// Call it at login and whenever the stat changes.
  static void UpdateActiveLayer(int statId);
  static std::shared_ptr<LayerDetail> GetActiveLayer(int statId);
  /// The rewards listed for a layer, or null.
  static const Records<RewardDetail>* GetRewards(const std::vector<LayerRewardList>& layerRewards, int layerId);

 private:
  inline static AppLocal<OrderedMap<int, std::shared_ptr<LayerDetail>>> activeLayers;
};

}  // namespace kivra
