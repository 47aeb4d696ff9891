#pragma once

#include "definitions/catalogues/stat_require_detail.h"
#include "definitions/game/action_definition.h"
#include "definitions/group_asset.h"
#include "definitions/layers/layered_content.h"
#include "definitions/refresh_config.h"
#include "definitions/rewards/point_reward.h"

namespace kivra {

struct QuestGroupLayer;

struct QuestDetail : BaseData {
  int groupId = 0;
  std::string displayName;
  std::string description;
  Sprite icon;
  /// When false, it waits until a claimed quest lists it in `activeOnCompleteds`.
  bool activeOnLoad = true;
  bool removeOnClaimed = false;
  /// Part of the group even when a refresh draws a limited number.
  bool showAlways = false;
  int serverId = 0;
  ActionRequire require;
  /// Counts instead of `require` when `useMultiActions` is on.
  ActionRequires requires_;
  bool useMultiActions = false;
  /// When it names a stat, that completes the quest and actions do not.
  StatRequireDetail statRequire;
  std::shared_ptr<RewardDetail> reward = RewardDetail::New();
  std::vector<int> activeOnCompleteds;
  int slot = 0;
  int point = 0;
  bool pointEnabled = false;
  /// Left out of the progress drawer.
  bool silent = false;
  /// Its go button runs the navigation `navigationId`.
  bool isNavigation = false;
  int navigationId = 0;

  QuestDetail() = default;
  QuestDetail(std::string name, int groupId) : BaseData(std::move(name)), groupId(groupId) {}

  void Fields(Archive& a) override;
};

enum class QuestRefeshType { None, OnTime, OnCompleted };

struct QuestRefreshConfig {
  QuestRefeshType type = QuestRefeshType::None;
  PeriodConfig period;
  /// When above 0, how many quests a refresh draws.
  int maxQuest = -1;

  bool Enabled() const { return type != QuestRefeshType::None; }
  void Fields(Archive& a);
};

/// A `List` group draws up to `maxQuest` quests, a `Slot` group one for each slot number.
enum class QuestGroupType { List, Slot };
enum class DrawMethod { Table, Tab };

struct QuestGroupDetail : BaseData {
  QuestRefreshConfig refreshConfig;
  /// When false, it waits until a completed group lists it in `activeOnCompleteds`.
  bool activeOnLoad = true;
  bool removeOnCompleted = false;
  bool layerEnabled = false;
  int serverId = 0;
  QuestGroupType type = QuestGroupType::List;
  Sprite pointIcon;
  bool pointEnabled = false;
  /// Claiming a quest gives its points but not its reward.
  bool pointRewardOnly = false;
  /// A quest that gives points is claimed as soon as it is completed.
  bool pointAutoClaimed = false;
  Records<PointReward> pointRewards;
  std::vector<int> activeOnCompleteds;
  DrawMethod drawMethod = DrawMethod::Tab;
  bool silent = false;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

struct QuestGroupDefinition : BaseDefinition {
  int period = -1;

  using BaseDefinition::BaseDefinition;
  void Fields(Archive& a) override;
};

class QuestAsset : public BaseGroupAsset<QuestAsset, QuestDetail, QuestGroupDetail>, public LayeredContent {
 public:
  Records<QuestDetail> Quests() const { return Datas(); }
  int GetGroupId(const QuestDetail& data) const override { return data.groupId; }
  std::shared_ptr<QuestGroupLayer> GetQuestGroupLayer(int layerId, int groupId) const;

  void Fields(Archive& a);
};

}  // namespace kivra
