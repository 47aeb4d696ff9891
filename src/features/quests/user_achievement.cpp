/*
 * Pays out goals on player stats and remembers which were claimed. Whether a goal is reached is
 * read from the stat on each query, so only flags and the ids of removed achievements are stored.
 * A claim passes from Claim to Pay inside one combined save, and the definitions come from the
 * achievement catalogue.
 */
#include "features/quests/user_achievement.h"

#include "core/extensions/array_ext.h"
#include "playerdata/reward_consumer.h"
#include "playerdata/user_data.h"

namespace kivra {

// The records

bool Achievement::Satify(const StatRequireDetail& require) {
  return require.Satify(UserData::Stat(require.statId).AsInt());
}

int Achievement::Progress() const { return UserData::Stat(Require().statId).AsInt(); }

void Achievement::SetActive(bool value) {
  active = value;
  Notify();
}

// Notifies without marking the document dirty; Pay does that at its end.
void Achievement::SetClaimed(bool value) {
  claimed = value;
  Notify();
}

void Achievement::Notify() const { UserAchievement::Ins()->Notify({std::to_string(detailId)}); }

void Achievement::Subscibe(const ObserverRef& observer) const {
  UserAchievement::Ins()->Subscribe(observer, {std::to_string(detailId)});
}

// Unlike Subscibe, this allows for the document being gone, so observers can still let go late.
void Achievement::Unsubcribe(const ObserverRef& observer) const {
  if (const auto achievements = UserAchievement::Ins()) achievements->Unsubscribe(observer);
}

void Achievement::Fields(Archive& a) {
  DataObject::Fields(a);
  a("active", active)("hide", hide)("claimed", claimed);
}

std::shared_ptr<AchievementDetail> Achievement::GetDetail() const { return AchievementAsset::Require().Find(detailId); }

std::shared_ptr<AchievementGroupDetail> AchievementGroup::GetDetail() const {
  return AchievementAsset::Require().FindGroup(id);
}

// Claims

bool UserAchievement::HaveAchievementReward(int achievementGroupId) {
  return FindGroup(achievementGroupId) && ListExt::HaveAny(FindByGroup(achievementGroupId), &Achievement::AwaitsClaim);
}

// Takes the pointer by value, so the achievement outlives its removal from the document, and Pay
// can still raise signals with it. The check precedes the save, so a second claim changes nothing.
void UserAchievement::Claim(std::shared_ptr<Achievement> achievement) {
  if (achievement && achievement->AwaitsClaim()) LocalData::SaveTogether([&] { Pay(achievement); });
}

void UserAchievement::Pay(const std::shared_ptr<Achievement>& achievement) {
  // Set before the reward is paid, so that a repeated claim made by a listener during the payment
  // finds nothing to claim.
  achievement->SetClaimed(true);
  const ConsumedRewards granted = *RewardConsumer::ConsumeReward(*achievement->Detail()->reward, 1);
  onAchievementClaimed.Raise(*achievement, granted);

  if (achievement->Detail()->removeOnClaimed) {
    // CanCreateData reads this list; without the entry the achievement would be created afresh,
    // unclaimed, at a later load.
    removedIds.push_back(achievement->DetailId());
    Remove(achievement);
    onAchievementRemoved.Raise(*achievement);
  }
  // SetClaimed notified before the reward was granted. This second notice lets observers see the
  // state after it.
  achievement->Notify();
  DirtyAndNotify({std::to_string(achievement->GroupId())});
}

// Loading

void UserAchievement::Fields(Archive& a) {
  BaseUserDataGroup::Fields(a);
  a("removedIds", removedIds);
}

bool UserAchievement::CanCreateData(const AchievementDetail& detail, AchievementGroup&) {
  return !ArrayExt::Contains(removedIds, detail.id);
}

std::shared_ptr<Achievement> UserAchievement::CreateNew(const AchievementDetail& detail) {
  return std::make_shared<Achievement>(detail);
}

std::shared_ptr<AchievementGroup> UserAchievement::CreateNewGroup(const AchievementGroupDetail& groupDetail) {
  return std::make_shared<AchievementGroup>(groupDetail);
}

std::shared_ptr<AchievementDetail> UserAchievement::FindDetail(int detailId) {
  return AchievementAsset::Require().Find(detailId);
}

Records<AchievementDetail> UserAchievement::FindDetailsByGroup(int groupId) {
  return AchievementAsset::Require().FindByGroup(groupId);
}

std::shared_ptr<AchievementGroupDetail> UserAchievement::FindGroupDetail(int groupId) {
  return AchievementAsset::Require().FindGroup(groupId);
}

std::shared_ptr<AchievementGroupDetail> UserAchievement::FindGroupDetail(const AchievementDetail& detail) {
  return FindGroupDetail(detail.groupId);
}

Records<AchievementGroupDetail> UserAchievement::GroupDetails() { return AchievementAsset::Require().Groups(); }

}  // namespace kivra
