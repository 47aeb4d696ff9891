/*
 * Describes rewards earned by watching advertisements, sorted into groups that each have a refresh
 * configuration; the shared group asset does the storage.
 */
#pragma once

#include "definitions/group_asset.h"
#include "definitions/refresh_config.h"
#include "definitions/rewards/reward_detail.h"

namespace kivra {

struct RewardedAdGroup : BaseData {
  RefreshConfig refreshConfig;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

/// A reward for watching `watchRequire` advertisements.
struct RewardedAdConfig : BaseData {
  // The link to the group: the asset's GetGroupId reads it, so it has to match the id of a
  // RewardedAdGroup.
  int groupId = 0;
  Sprite icon;
  std::string displayName;
  int watchRequire = 0;
  /// Goes with the request to show the advertisement.
  std::string context = "default";
  // Starts as an empty-named record of its own rather than null, because Fields dereferences it.
  std::shared_ptr<RewardDetail> reward = RewardDetail::New();

  RewardedAdConfig() = default;
  RewardedAdConfig(std::string name, int groupId) : BaseData(std::move(name)), groupId(groupId) {}

  void Fields(Archive& a) override;
};

class RewardedAdAsset : public BaseGroupAsset<RewardedAdAsset, RewardedAdConfig, RewardedAdGroup> {
 public:
  int GetGroupId(const RewardedAdConfig& data) const override { return data.groupId; }
};

}  // namespace kivra
