/*
 * Answers for three kinds of badge which document to observe, which scopes in it matter and
 * whether a reward waits. The observers hold no answer of their own: IsPending() asks the document
 * afresh at each call.
 */
#include "features/quests/widgets/quest_badges.h"

#include "features/quests/user_achievement.h"
#include "features/quests/user_quest.h"

namespace kivra {

BaseUserData& AchievementGroupObserver::Document() const { return *UserAchievement::Ins(); }

bool AchievementGroupObserver::IsPending() const {
  return UserAchievement::Ins()->HaveAchievementReward(badge.achievementGroupId);
}

BaseUserData& QuestGroupObserver::Document() const { return *UserQuest::Ins(); }

bool QuestGroupObserver::IsPending() const {
  return UserQuest::Ins()->HaveReward(badge.questGroupId) || UserQuest::Ins()->HavePointReward(badge.questGroupId);
}

BaseUserData& QuestObserver::Document() const { return *UserQuest::Ins(); }

Scopes QuestObserver::WatchedScopes() const {
  Scopes scopes{badge.questId.ToString()};
  // A regeneration drops a finished quest without a word under the quest's own scope.
  if (const auto detail = QuestAsset::Require().Find(badge.questId)) {
    // Without the quest's detail the group is unknown, and the quest's own scope alone is watched.
    scopes.push_back(QuestGroup::RefreshScope(detail->groupId));
  }
  return scopes;
}

bool QuestObserver::IsPending() const {
  const auto quest = UserQuest::Ins()->Find(badge.questId);
  // A quest that the document no longer holds counts as not pending.
  return quest && quest->AwaitsClaim();
}

}  // namespace kivra
