#pragma once

#include <memory>
#include <string>
#include <vector>

#include "definitions/catalogues/quest_asset.h"
#include "playerdata/data_object.h"
#include "playerdata/synchronizable_time.h"

namespace kivra {

class Quest;

/// The player's side of one group of quests: its points, its claimed milestones and its deadline.
class QuestGroup final : public GroupObject<QuestGroupDetail> {
 public:
  /// For loading.
  QuestGroup() = default;
  explicit QuestGroup(const QuestGroupDetail& detail) : GroupObject(detail), refreshTime(detail.id) {}

  /// When a group that refreshes on time gets new quests.
  SynchronizableTime refreshTime;
  /// Collected since the quests were last generated.
  int point = 0;
  /// No quest is left unclaimed.
  bool completed = false;
  /// Taken away after its completion, for good.
  bool removed = false;
  /// A milestone is known by its points.
  std::vector<int> pointClaimeds;
  /// By milestone, the run whose claim the cloud copy took first, or this run's until it says.
  OrderedMap<int, std::string> pointClaimedBy;
  /// The definition ids of the quests that left the group when they were claimed.
  std::vector<int> removedQuests;
  /// The periods begun since the deadline was set: a renewal on completion, an activation, a removal. What was claimed
  /// or counted in an earlier one is no part of the group's.
  int period = 0;
  /// With the points before and after.
  Callback<int, int> onPointUpdated;

  /// The document's scope for changes to a group's state or to one of its quests.
  static std::string StateScope(int groupId) { return std::to_string(groupId); }
  /// The document's scope for changes to a group's list of quests or to its deadline.
  static std::string RefreshScope(int groupId) { return "Refresh" + StateScope(groupId); }

  bool RemoveOnCompleted() const { return Detail()->removeOnCompleted; }
  bool IsRefreshOnTime() const { return Detail()->refreshConfig.type == QuestRefeshType::OnTime; }
  bool IsRefreshOnCompleted() const { return Detail()->refreshConfig.type == QuestRefeshType::OnCompleted; }
  /// To the deadline; negative once it has passed.
  double LastSeconds() const { return refreshTime.DiffSeconds(); }
  std::string ToString() const { return Detail()->name; }
  void Notify() const;

  std::vector<int> ClaimedKeys() const { return pointClaimeds; }
  /// The milestone is not claimed yet, whether or not it is reached.
  bool CanClaim(int milestone) const;
  bool AwaitsClaim(int milestone) const { return point >= milestone && CanClaim(milestone); }
  /// Only notes the claim: `UserQuest::ClaimMilestone` pays.
  void DoClaim(int milestone);
  void AddPoint(int value);

  /// The content layer whose rewards the quests pay, or `kNoId`.
  int LayerId() const { return layerId; }
  void SetLayerId(int newLayerId);
  std::shared_ptr<RewardDetail> GetReward(const Quest& quest);
  /// Starts a new round. What was removed stays removed, and the deadline stays.
  void Reset();

  void Fields(Archive& a) override;

 private:
  std::shared_ptr<QuestGroupDetail> GetDetail() const override;

  int layerId = kNoId;
  std::shared_ptr<QuestGroupLayer> groupLayer;
};

}  // namespace kivra
