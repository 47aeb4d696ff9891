#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "features/quests/quest.h"
#include "features/quests/quest_group.h"
#include "playerdata/paid_claims.h"
#include "playerdata/remotedata/remotable_user_data.h"

namespace kivra {

/// The player's quests, by definition id, and their groups. `Quest` and `QuestGroup` name the scopes it notifies.
/// A group that has come into being stays in the document; its quests come and go.
class UserQuest final : public remotedata::RemotableUserDataGroup<remotedata::FirestoreUserData, Quest, QuestDetail,
                                                                  QuestGroup, QuestGroupDetail> {
 public:
  static constexpr std::string_view kName = "UserQuest";
  static Ref<UserQuest> Ins() { return LocalData::Get<UserQuest>(); }

  /// Created by a same-day login, or as the follow-up of another group.
  Signal<QuestGroup&> onGroupActived;
  /// Its completion, points, milestones or removed quests changed.
  Signal<QuestGroup&> onGroupUpdated;
  Signal<QuestGroup&> onGroupRemoved;
  Signal<QuestGroup&> onGroupRefreshed;
  /// A claim has added follow-up quests.
  Signal<QuestGroup&, const Records<Quest>&> onGroupActiveNewQuests;
  Signal<Quest&> onQuestRemoved;
  /// An action has advanced them, or one was claimed. Progress that comes from a stat raises nothing.
  Signal<const Records<Quest>&> onQuestUpdated;

  // Logins and refreshes

  /// Creates the groups that refresh on time and are still missing.
  void UpdateLogin();
  /// Regenerates, one after another, the groups whose deadline has passed.
  Task<> UpdateNewDayLogin(Callback<> onCompleted);
  Task<> RefreshGroupByTime(std::shared_ptr<QuestGroup> group);
  /// Announces a regenerated group, and again when its deadline has moved.
  Task<> UpdateRefreshTimeAndNotify(std::shared_ptr<QuestGroup> group);
  /// Replaces the group's quests and tells nobody.
  void UpdateNewGroup(QuestGroup& group);
  void CreateQuestsInGroup(QuestGroup& group);
  void DirtyAndNotifyRefreshGroup(QuestGroup& group);
  /// For tools. Throws when the group does not exist.
  void ForceRefreshAndActive(int groupId);

  // These end the stat subscriptions of the quests that go.
  void Remove(std::shared_ptr<Quest> quest);
  void RemoveByGroup(int groupId);

  // Progress and claims

  /// Counts an action for the unclaimed quests that name it, or else for exactly those of `listQuest`.
  static void DoAction(const ActionData& action, std::int64_t value,
                       const std::optional<Records<Quest>>& listQuest = std::nullopt);
  /// Saves the claim together with what it pays. Does nothing for a quest that is unfinished, claimed or dropped.
  static void DoClaim(std::shared_ptr<Quest> quest, int rewardMultiply);
  /// Claims the group's milestone of `milestone` points and pays its reward times `multiply`, saved together. Does
  /// nothing for one that is not reached or already claimed.
  void ClaimMilestone(QuestGroup& group, const PointReward& milestone, int multiply);

  Records<Quest> FindByAction(int actionId) const;
  // False for a group that the document lacks.
  bool HaveReward(int groupId);
  bool HavePointReward(int groupId) const;

  /// Answers the quests that it created.
  Records<Quest> ActiveQuestInGroup(QuestGroup& group, const std::vector<int>& questIds);
  Task<> ActiveNewGroups(std::vector<int> activeOnCompleteds);
  /// Whether the group is completed afterwards, which one that refreshes on completion never is.
  bool UpdateGroupCompleted(QuestGroup& group);

  /// The quest takes the stat's value at once.
  void RegisterStatHandler(const std::shared_ptr<Quest>& quest, int requireStatId);
  void UnregisterStatHandler(const Quest& quest, int requireStatId);
  void UpdateQuestByStat(Quest& quest, int statId);

  void Fields(Archive& a) override;
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  void OnLoad() override;
  bool AutoCreateNewGroup(const QuestGroupDetail& groupDetail) override;
  bool CanCreateData(const QuestDetail& detail, QuestGroup& group) override;
  bool ShouldUpdateGroup(QuestGroup& group) override { return !group.removed; }
  std::shared_ptr<Quest> CreateNew(const QuestDetail& detail) override;
  std::shared_ptr<QuestGroup> CreateNewGroup(const QuestGroupDetail& groupDetail) override;
  std::shared_ptr<QuestDetail> FindDetail(int detailId) override;
  Records<QuestDetail> FindDetailsByGroup(int groupId) override;
  std::shared_ptr<QuestGroupDetail> FindGroupDetail(int groupId) override;
  std::shared_ptr<QuestGroupDetail> FindGroupDetail(const QuestDetail& detail) override;
  Records<QuestGroupDetail> GroupDetails() override;

  bool Holds(const Quest& quest) const { return Find(quest.DetailId()).get() == &quest; }
  Records<QuestDetail> DrawQuests(QuestGroup& group);
  std::shared_ptr<QuestGroup> ActivateGroup(const QuestGroupDetail& groupDetail);
  /// New groups have missed today's login action.
  void CountLoginIn(const Records<QuestGroup>& newGroups);

  void Count(const ActionData& action, std::int64_t value, const Records<Quest>& candidates);
  void Claim(const std::shared_ptr<Quest>& quest, int rewardMultiply);
  /// Notes the claim of `quest` in the cloud copy, by this run.
  void NoteClaim(Quest& quest);
  /// What the claim of `quest`, noted before, paid.
  void NotePaid(const Quest& quest, Payment paid);
  void RemoveClaimed(const std::shared_ptr<Quest>& quest);
  /// Takes back what a beaten claim counted towards the quests, by quest id.
  void TakeBackCounts(const OrderedMap<int, std::int64_t>& counts);

  // The cloud copy
  void ConnectCloudHandlers();
  remotedata::RemoteQuestGroup* FindRemoteGroup(int groupId) const;
  remotedata::RemoteQuestGroup RecordOf(const QuestGroup& group);
  void CreateRemoteQuestGroup(QuestGroup& group);
  void WriteRemoteGroup(const QuestGroup& group, remotedata::Meaning meaning);
  void OnGroupRefreshed(QuestGroup& group);
  void OnDeadlineMoved(const QuestGroup& group);
  void OnGroupUpdated(QuestGroup& group);
  void OnGroupRemoved(QuestGroup& group);
  void OnGroupActiveNewQuest(QuestGroup& group, const Records<Quest>& quests);
  void OnQuestRemoved(Quest& quest);
  /// Takes the quest out of the group's record in the cloud copy, leaving the store's other quests of the group alone.
  /// Where the cloud copy keeps the run whose claim of the group's milestone it took first.
  static std::string MilestoneClaimantPath(int groupId, int milestone);
  void WriteQuestRemoved(remotedata::FirestoreUserData& remote, remotedata::RemoteQuestGroup& record, int questId);
  void OnQuestUpdated(const Records<Quest>& quests);
  void UpdateRemoteQuests(remotedata::RemoteQuestGroup& record, const Records<Quest>& quests);
  /// Takes back what this device paid for each claim that another device made first.
  void SettleClaims();
  /// `taken`: the cloud's group is of a later period that another device began, and is taken as it stands.
  void MergeGroup(remotedata::FirestoreUserData& remote, const remotedata::RemoteQuestGroup& record, QuestGroup& group,
                  bool taken = false);
  /// Takes from the store, as it stands, each group of which another device began a later period than this device
  /// is in: what this device did in its own is void there, and what the player sees is what the store holds.
  void TakeLaterPeriods();
  /// `samePeriod`: the cloud's group is of the period that the device's counts in.
  void MergeQuest(remotedata::FirestoreUserData& remote, const remotedata::RemoteQuest& record, int groupId,
                  bool samePeriod);
  /// The merge of a count of the group's period: a sum within one period, else the cloud's, which is of a later one.
  template <class Number>
  Number MergeCount(remotedata::FirestoreUserData& remote, const std::string& path, Number stored, Number value,
                    bool samePeriod);
  std::vector<int> MissingFollowUps(const std::vector<int>& groupIds) const;

  /// By the quest's own id, not its definition's.
  std::map<int, Handler> statHandlers;
  /// What this device last saw the cloud hold of each progress and group's points.
  remotedata::SeenSums seen{*this};
  /// The claims paid here that the cloud copy has not yet said were this device's first.
  PaidClaims paidClaims;
};

}  // namespace kivra
