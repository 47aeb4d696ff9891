#pragma once

#include "core/range.h"
#include "core/singleton.h"
#include "definitions/properties/stat_definition.h"
#include "definitions/rewards/reward_detail.h"

enum class StatProgressLoopType { Restart, Incremental };

namespace kivra {

class StatProgressGroupDetail;
struct UnlockConditionDetail;
class UnlockContentDetail;

/// One step of a track.
class ProgressDetail : public BaseData {
 public:
  std::string displayName;
  Sprite icon;
  int groupId = 0;
  /// The step's number.
  int statValue = 0;
  /// On a cumulative passive track, the player falls back when the progress does.
  bool downgradable = true;
  /// The value at which the step is reached.
  int requireValue = 0;
  bool unlockContent = false;
  /// The cell shown instead of the track's.
  Template customTemplate;
  int unlockConditionId = kNoId;
  std::vector<int> unlockContentIds;
  std::shared_ptr<RewardDetail> reward = RewardDetail::New();
  std::shared_ptr<RewardDetail> premiumReward = RewardDetail::New();

  using BaseData::BaseData;

  std::shared_ptr<StatProgressGroupDetail> Group() const;
  /// Null after the last step.
  std::shared_ptr<ProgressDetail> Next() const;
  float StepToNext() const;

  /// One entry for each of `unlockContentIds`, null where there is no such content.
  const Records<UnlockContentDetail>& UnlockContents() const;
  /// Nothing makes the next call look them up again.
  void SetUnlockContents(std::optional<Records<UnlockContentDetail>> contents) { unlockContents = std::move(contents); }
  std::shared_ptr<UnlockConditionDetail> UnlockCondition() const;
  void SetUnlockCondition(std::shared_ptr<UnlockConditionDetail> condition);
  std::string UnlockConditionName() const;

  std::string ToString() const override;
  void Fields(Archive& a) override;

 private:
  mutable std::weak_ptr<StatProgressGroupDetail> group;
  mutable std::weak_ptr<ProgressDetail> next;
  mutable bool isLast = false;
  mutable std::optional<Records<UnlockContentDetail>> unlockContents;
  mutable std::shared_ptr<UnlockConditionDetail> unlockCondition;
};

/// A ladder of steps over a player stat; its id is the stat's. On a `Passive` track `statId` is the step's number and
/// advances as `progressId` grows. On an `Active` one the value of `statId` reaches the steps directly.
class StatProgressGroupDetail : public BaseData {
 public:
  StatProgressType type = StatProgressType::Passive;
  /// The width of a looping track's window.
  int stepValue = 1;
  int statId = 0;
  /// A stat that screens show instead of `statId`.
  int bufferedStatId = kNoId;
  int progressId = kNoId;
  int bufferedProgressId = kNoId;
  /// The progress stat is not reset at each step.
  bool accumulatable = false;
  bool loopProgress = false;
  StatProgressLoopType loopProgressType = StatProgressLoopType::Restart;
  bool premiumReward = true;
  /// The stat whose value 1 opens the premium rewards.
  int premiumStatId = kNoId;
  bool linkedProgress = false;
  int linkedStatId = kNoId;
  Records<ProgressDetail> progresses;

  StatProgressGroupDetail() = default;
  explicit StatProgressGroupDetail(const StatDefinition& statDefinition);

  void SetType(StatProgressType value) { type = value; }

  virtual std::shared_ptr<ProgressDetail> Find(int stepId) const;
  virtual std::shared_ptr<ProgressDetail> FindByStatValue(int statValue) const;
  /// The last step, in authoring order, that this value reaches.
  virtual std::shared_ptr<ProgressDetail> FindByRequireValue(int requireValue) const;
  /// The step after `step`; the first one when `step` is not of this track.
  std::shared_ptr<ProgressDetail> StepAfter(const ProgressDetail& step) const;

  /// The track of `progressId`, when `linkedProgress` is on.
  std::shared_ptr<StatProgressGroupDetail> LinkedGroup() const;
  /// The linked track's steps that fall within a step of this passive one; empty when there are none to be had.
  Records<ProgressDetail> FindLinkedProgresses(int statValue) const;

  /// What a progress bar spans at a step; nothing for a number that is no step's.
  Range GetRange(int statValue) const;
  /// The window of a looping track that holds the value.
  Range GetLoopRange(int statValue) const;

  void Fields(Archive& a) override;

 private:
  mutable std::weak_ptr<StatProgressGroupDetail> linkedGroup;
};

class StatProgressAsset : public SingletonScriptObject<StatProgressAsset> {
 public:
  Records<StatProgressGroupDetail> groups;
  /// A track was created or deleted.
  Signal<> onGroupChanged;

  std::vector<int> StatIds() const;
  std::shared_ptr<StatProgressGroupDetail> FindGroup(int groupId) const;
  std::shared_ptr<StatProgressGroupDetail> FindGroupByStat(int statId) const;
  std::shared_ptr<StatProgressGroupDetail> FindGroupByProgress(int progressId) const;

  // These throw `std::invalid_argument` when the stat has no track.
  Range GetRange(int statId, int statValue) const;
  std::shared_ptr<ProgressDetail> Find(int statId, int statValue) const;
  std::shared_ptr<ProgressDetail> FindByRequire(int statId, int requireValue) const;

  /// The stat's track, made if it has none.
  std::shared_ptr<StatProgressGroupDetail> CreateGroup(const std::shared_ptr<StatDefinition>& stat);
  void DeleteGroup(const StatDefinition& stat);
  void UpdateProgressType(const StatDefinition& stat);

  void Fields(Archive& a);

 private:
  const StatProgressGroupDetail& TrackOf(int statId) const;
};

}  // namespace kivra
