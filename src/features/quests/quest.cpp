/*
 * Answers what a quest requires, records its progress and passes its changes to observers.
 * Requirements come from the multi-action form, a stat or a single action, while group and reward
 * are looked up on first use and kept. Observers are held by UserQuest under the quest's
 * `detailId`, so Notify and the subscriptions must use the same scope.
 */
#include "features/quests/quest.h"

#include "features/quests/user_quest.h"
#include "playerdata/remotedata/own_records.h"

namespace kivra {

std::int64_t Quest::RequireValue() const {
  // The multi-action form is tested first and wins even if the quest also follows a stat.
  if (IsUseMultiRequires()) return ActionRequires().count;
  return FollowsStat() ? StatRequire().value : ActionRequire().count;
}

void Quest::SetClaimed(bool value) {
  claimed = value;
  Notify();
}

const std::shared_ptr<QuestGroup>& Quest::Group() const {
  if (!group) group = UserQuest::Ins()->FindGroup(GroupId());
  return group;
}

const std::shared_ptr<RewardDetail>& Quest::Reward() const {
  // A failed lookup is not remembered: while the result is null, the next call tries again.
  if (!reward && Group()) reward = Group()->GetReward(*this);
  return reward;
}

bool Quest::ContainsAction(int actionId) const {
  if (!IsUseMultiRequires()) return ActionRequire().action.id == actionId;
  return ListExt::HaveAny(ActionRequires().actions, [&](const ActionDetail& each) { return each.id == actionId; });
}

bool Quest::Accepts(const ActionData& action) const {
  return IsUseMultiRequires() ? ActionRequires().Satify(action) : ActionRequire().Satify(action);
}

void Quest::AddProgress(std::int64_t value) {
  progress.lastValue = progress.value;
  // The addition is capped at the room left below the 64-bit maximum: 5 short of it, adding 10
  // adds 5. Counting a negative value as 0 keeps that subtraction from overflowing.
  progress.value +=
      std::min(value, std::numeric_limits<std::int64_t>::max() - std::max<std::int64_t>(progress.value, 0));
}

void Quest::UpdateProgress(std::int64_t value) {
  // Progress only rises here: from 3, a value of 7 stores 7 with `lastValue` 3, while 2 changes
  // nothing.
  if (value > progress.value) progress = {.value = value, .lastValue = progress.value};
}

void Quest::Notify() const { UserQuest::Ins()->Notify({std::to_string(detailId)}); }

void Quest::Subscibe(const ObserverRef& observer) const {
  UserQuest::Ins()->Subscribe(observer, {std::to_string(detailId)});
}

void Quest::Unsubcribe(const ObserverRef& observer) const {
  if (const auto quests = UserQuest::Ins()) quests->Unsubscribe(observer);
}

void Quest::Fields(Archive& a) {
  DataObject::Fields(a);
  a("progress", progress)("claimed", claimed);
  remotedata::ReadLeniently(a, "claimedBy", claimedBy);
}

std::shared_ptr<QuestDetail> Quest::GetDetail() const { return QuestAsset::Require().Find(detailId); }

}  // namespace kivra
