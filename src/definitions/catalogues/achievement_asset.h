/*
 * Defines the records of the achievement catalogue. Achievements and groups share the fields of
 * `BaseAchievement`; an achievement names its group by `groupId`, and `AchievementAsset` passes
 * that number on to `BaseGroupAsset`.
 */
#pragma once

#include "definitions/catalogues/stat_require_detail.h"
#include "definitions/group_asset.h"
#include "definitions/rewards/reward_detail.h"

namespace kivra {

/// What an achievement and a group of them have in common.
struct BaseAchievement : BaseData {
  int priority = 0;
  std::string description;
  Sprite icon;
  bool removeOnClaimed = true;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

struct AchievementDetail : BaseAchievement {
  int groupId = 0;
  // Filled from the start because `Fields` dereferences it; code that replaces it must not leave
  // it null.
  std::shared_ptr<RewardDetail> reward = RewardDetail::New();
  StatRequireDetail require;

  AchievementDetail() = default;
  AchievementDetail(std::string name, int groupId) : BaseAchievement(std::move(name)), groupId(groupId) {}

  void Fields(Archive& a) override;
};

struct AchievementGroupDetail : BaseAchievement {
  /// Null until one is authored.
  std::shared_ptr<RewardDetail> reward;

  using BaseAchievement::BaseAchievement;
  void Fields(Archive& a) override;
};

class AchievementAsset : public BaseGroupAsset<AchievementAsset, AchievementDetail, AchievementGroupDetail> {
 public:
  Records<AchievementDetail> Achievements() const { return Datas(); }
  // Tells the base class which group a record belongs to, since the number is a field of the
  // record type.
  int GetGroupId(const AchievementDetail& data) const override { return data.groupId; }
};

}  // namespace kivra
