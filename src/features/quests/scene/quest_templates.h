#pragma once

#include "features/quests/widgets/quest_progress_drawer.h"
#include "features/quests/widgets/ui_achievement.h"
#include "features/quests/widgets/ui_quest_group.h"
#include "ui/kit/kit.h"

// The quest and achievement widgets in the shared look. They are laid out for a width of 1000.

namespace kit {

inline constexpr Vec2 kGoalCardSize{1000, 200};

/// A card with a `UIQuest`. Its buttons are "Claim" and "Go".
Template QuestCard();
/// The group's cards in a list that scrolls, under its count-down and its milestones if it has those.
/// The milestones' buttons are "Milestone".
kivra::UIQuestGroup& AddQuestPanel(Node& parent, kivra::QuestGroupId group, Place place);
/// A closed drawer along the top of `canvas`, which lets taps through.
QuestProgressDrawer& AddQuestDrawer(Node& canvas);

/// A card with a `UIAchievement`. Its button is "Claim".
Template AchievementCard();
kivra::UIAchievementGroup& AddAchievementList(Node& parent, kivra::AchievementGroupId group, Place place);

}  // namespace kit
