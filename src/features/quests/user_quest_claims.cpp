/*
 * Advances quests by actions and stats, claims quests and milestones, and opens what a claim
 * unlocks. Actions go through Count, which also settles quests that claim themselves for points; a
 * player's claim goes through Claim, which ends in UpdateGroupCompleted, where the group may be
 * renewed or removed. Each claim is noted in `paidClaims` before its payment is, so that the
 * payment can be taken back if another device claimed first. The signals feed the cloud copy,
 * whose handlers read the quest and group as they stand, so fields are set before a signal is
 * raised.
 */
#include "core/core_events.h"
#include "core/extensions/array_ext.h"
#include "features/quests/user_quest.h"
#include "playerdata/consumed_rewards.h"
#include "playerdata/reward_consumer.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

template <class T>
void AddOnce(std::vector<T>& list, const T& element) {
  if (!ArrayExt::Contains(list, element)) list.push_back(element);
}

bool ClaimsItself(const Quest& quest) {
  return quest.Group()->Detail()->pointAutoClaimed && quest.Detail()->pointEnabled && quest.AwaitsClaim();
}

bool PaysPointsOnly(const QuestGroupDetail& group) { return group.pointEnabled && group.pointRewardOnly; }

}  // namespace

// Queries

Records<Quest> UserQuest::FindByAction(int actionId) const {
  return ListExt::FindAll(datas.Values(), [&](const auto& quest) { return quest->ContainsAction(actionId); });
}

bool UserQuest::HaveReward(int groupId) {
  return FindGroup(groupId) && ListExt::HaveAny(FindByGroup(groupId), &Quest::AwaitsClaim);
}

bool UserQuest::HavePointReward(int groupId) const {
  const auto group = FindGroup(groupId);
  if (!group || !group->Detail()->pointEnabled) return false;
  return ListExt::HaveAny(group->Detail()->pointRewards,
                          [&](const auto& milestone) { return group->AwaitsClaim(milestone->point); });
}

// Actions

void UserQuest::DoAction(const ActionData& action, std::int64_t value, const std::optional<Records<Quest>>& listQuest) {
  UserQuest& quests = *Ins();
  if (listQuest) return quests.Count(action, value, *listQuest);
  Records<Quest> candidates = quests.FindByAction(action.id);
  std::erase_if(candidates, [](const auto& quest) { return quest->claimed; });
  quests.Count(action, value, candidates);
}

void UserQuest::Count(const ActionData& action, std::int64_t value, const Records<Quest>& candidates) {
  Records<Quest> updated;
  Records<QuestGroup> scored;
  Scopes scopes;
  for (const auto& quest : candidates) {
    dirty = true;
    if (!quest->Accepts(action)) continue;
    quest->AddProgress(value);
    // Notes the step in progress, by definition id: from 3 to 5 notes 2. TakeBackCounts subtracts
    // such counts when a claim is beaten.
    ClaimCounts::Note(quest->DetailId(), quest->progress.value - quest->progress.lastValue);
    // Pays the points alone; the reward, follow-ups and completion check belong to Claim.
    if (ClaimsItself(*quest)) {
      NoteClaim(*quest);
      quest->SetClaimed(true);
      quest->Group()->AddPoint(quest->Detail()->point);
      NotePaid(*quest, {.points = quest->Detail()->point});
      AddOnce(scored, quest->Group());
    }
    quest->Notify();
    updated.push_back(quest);
    AddOnce(scopes, QuestGroup::StateScope(quest->GroupId()));
  }

  // Announced after the loop, once per group: three advanced quests of one group notify its scope
  // once.
  Notify(scopes);
  for (const auto& group : scored) onGroupUpdated.Raise(*group);
  if (!updated.empty()) onQuestUpdated.Raise(updated);
}

// Stats

void UserQuest::RegisterStatHandler(const std::shared_ptr<Quest>& quest, int requireStatId) {
  if (!quest || statHandlers.contains(quest->Id())) return;
  // The handler holds its own shared pointer, so the quest stays alive until UnregisterStatHandler
  // drops the entry.
  const Handler handler{this, [=, this](BaseUserData&) { UpdateQuestByStat(*quest, requireStatId); }};
  statHandlers[quest->Id()] = handler;
  UserData::Ins()->Subscribe(std::to_string(requireStatId), handler, /*notify=*/true);
}

void UserQuest::UnregisterStatHandler(const Quest& quest, int requireStatId) {
  // `requireStatId` must be the one registered, as it names the subscription. A second call finds
  // no entry and does nothing.
  if (const auto entry = statHandlers.extract(quest.Id())) {
    UserData::Ins()->Unsubscribe(std::to_string(requireStatId), entry.mapped());
  }
}

void UserQuest::UpdateQuestByStat(Quest& quest, int statId) {
  const int value = UserData::Stat(statId).AsInt();
  quest.UpdateProgress(value);
  quest.Notify();
  // The group's scope hears of it only while the requirement is met; the quest itself is notified
  // either way.
  if (quest.StatRequire().Satify(value)) Notify({QuestGroup::StateScope(quest.GroupId())});
}

// Claims

void UserQuest::DoClaim(std::shared_ptr<Quest> quest, int rewardMultiply) {
  // Holds compares the object, not the id: a pointer kept from before the quest was recreated is
  // refused.
  if (!quest || !quest->AwaitsClaim() || !Ins()->Holds(*quest)) return;
  LocalData::SaveTogether([&] { Ins()->Claim(quest, rewardMultiply); });
}

void UserQuest::Claim(const std::shared_ptr<Quest>& quest, int rewardMultiply) {
  QuestGroup& group = *quest->Group();
  const QuestDetail& detail = *quest->Detail();
  const QuestGroupDetail& groupDetail = *group.Detail();

  // Opened before the action below, so that what it counts towards other quests joins this claim's
  // payment.
  const ClaimCounts counting;
  // Sets `claimedBy`, which onQuestUpdated passes on to the cloud record.
  NoteClaim(*quest);
  quest->SetClaimed(true);
  CoreEvents::DoAction(ActionDefinition::CompleteQuestAction(group.Id()), 1);
  // Has to precede UpdateGroupCompleted: an unclaimed follow-up keeps the group from completing.
  const Records<Quest> followUps = ActiveQuestInGroup(group, detail.activeOnCompleteds);
  if (detail.removeOnClaimed) RemoveClaimed(quest);
  onQuestUpdated.Raise({quest});

  const int points = groupDetail.pointEnabled ? detail.point : 0;
  // Added before UpdateGroupCompleted, which announces the points before it moves the period on.
  // `rewardMultiply` leaves them alone: 10 points at a multiplier of 2 add 10.
  if (groupDetail.pointEnabled) group.AddPoint(points);
  const ConsumedRewards* granted =
      PaysPointsOnly(groupDetail) ? nullptr : RewardConsumer::ConsumeReward(*quest->Reward(), rewardMultiply);
  Payment paid = Payment::Of(granted);
  paid.points = points;
  NotePaid(*quest, counting.With(std::move(paid)));
  if (UpdateGroupCompleted(group)) ActiveNewGroups(groupDetail.activeOnCompleteds);
  dirty = true;

  // The removal has already been announced, so the updates below are only for a group that still
  // stands.
  if (group.removed) return;
  if (!followUps.empty()) onGroupActiveNewQuests.Raise(group, followUps);
  if (groupDetail.pointEnabled || detail.removeOnClaimed) onGroupUpdated.Raise(group);
  if (detail.removeOnClaimed) onQuestRemoved.Raise(*quest);
}

void UserQuest::ClaimMilestone(QuestGroup& group, const PointReward& milestone, int multiply) {
  if (!group.AwaitsClaim(milestone.point)) return;
  LocalData::SaveTogether([&] {
    const ClaimCounts counting;
    const std::string path = MilestoneClaimantPath(group.Id(), milestone.point);
    // An empty answer leaves the milestone without a claimant entry, though it is still claimed.
    if (std::string by = paidClaims.Make(path); !by.empty()) group.pointClaimedBy[milestone.point] = std::move(by);
    group.DoClaim(milestone.point);
    paidClaims.Pay(path, counting.With(Payment::Of(RewardConsumer::ConsumeReward(*milestone.reward, multiply))));
  });
}

// The other device's claim counted the same. A quest claimed since keeps its count, and its claim.
void UserQuest::TakeBackCounts(const OrderedMap<int, std::int64_t>& counts) {
  Records<Quest> updated;
  Scopes scopes;
  for (const auto& [questId, count] : counts) {
    const auto quest = Find(questId);
    if (!quest || quest->claimed || quest->FollowsStat()) continue;
    // The right side is built from the old progress before it is assigned: 7 less 2 gives value 5,
    // last value 7; 2 less 5 stops at 0.
    quest->progress = {.value = std::max<std::int64_t>(0, quest->progress.value - count),
                       .lastValue = quest->progress.value};
    quest->Notify();
    updated.push_back(quest);
    AddOnce(scopes, QuestGroup::StateScope(quest->GroupId()));
  }
  if (updated.empty()) return;
  dirty = true;
  Notify(scopes);
  onQuestUpdated.Raise(updated);
  Save();
}

void UserQuest::RemoveClaimed(const std::shared_ptr<Quest>& quest) {
  // MergeGroup reads this list, so that a quest the store still holds is not brought back within
  // the period.
  AddOnce(quest->Group()->removedQuests, quest->DetailId());
  Remove(quest);
  Notify({QuestGroup::RefreshScope(quest->GroupId())});
}

Records<Quest> UserQuest::ActiveQuestInGroup(QuestGroup& group, const std::vector<int>& questIds) {
  Records<Quest> created;
  for (const int questId : questIds) {
    const auto detail = FindDetail(questId);
    if (!detail) continue;
    // A quest that is already there starts over, losing its progress and claim.
    if (const auto old = Find(questId)) Remove(old);
    Add(created.emplace_back(CreateNew(*detail)));
  }
  if (!created.empty()) Notify({QuestGroup::RefreshScope(group.Id())});
  return created;
}

bool UserQuest::UpdateGroupCompleted(QuestGroup& group) {
  // A group without quests counts as completed, since none is unclaimed.
  group.completed = !ListExt::HaveAny(FindByGroup(group.Id()), [](const auto& quest) { return !quest->claimed; });
  if (group.completed) {
    onGroupUpdated.Raise(group);
    group.Notify();
    if (group.IsRefreshOnCompleted()) {
      UpdateNewGroup(group);
      ++group.period;
      DirtyAndNotifyRefreshGroup(group);
    } else if (group.RemoveOnCompleted()) {
      group.removed = true;
      // Raised before the signal, because OnGroupRemoved copies the period into the cloud record.
      ++group.period;
      group.pointClaimeds.clear();
      group.pointClaimedBy.clear();
      RemoveByGroup(group.Id());
      onGroupRemoved.Raise(group);
    }
    dirty = true;
  }
  group.Notify();
  // Read afresh, as a group renewed above is no longer completed; Claim then opens no follow-up
  // groups.
  return group.completed;
}

}  // namespace kivra
