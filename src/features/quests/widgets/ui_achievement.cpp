/*
 * Shows achievements as rows that follow their records. The group fetches its achievements,
 * matches the number of rows to them and binds them in order. A row subscribes to its record while
 * enabled, and OnNotify() redraws it from the record and its detail. A click goes to the
 * achievements document, not to the row's own display.
 */
#include "features/quests/widgets/ui_achievement.h"

#include "features/quests/user_achievement.h"
#include "store/widgets/optional_parts.h"
#include "ui/text_binding.h"

namespace kivra {

using namespace optional_parts;

void UIAchievement::OnCreate() {
  // The member is read at the click, so a row bound to another achievement needs no new
  // connection.
  if (claimButton) claimButton->onClick.Connect(this, [this] { UserAchievement::Ins()->Claim(achievement); });
}

void UIAchievement::OnEnable() {
  if (achievement) achievement->Subscibe(this);
}

void UIAchievement::OnDisable() {
  if (achievement) achievement->Unsubcribe(this);
}

void UIAchievement::SetData(std::shared_ptr<kivra::Achievement> data) {
  // Without this the former record would go on notifying the row. The new data must not be null,
  // as it is used at once.
  if (achievement) achievement->Unsubcribe(this);
  achievement = std::move(data);
  achievement->Subscibe(this);
}

void UIAchievement::OnNotify(Object&, const Scopes&) {
  const AchievementDetail& detail = *achievement->Detail();
  SetTermOrText(titleText, detail.name);
  SetTermOrText(descriptionText, detail.description);
  SetSprite(icon, detail.icon);
  if (progress) progress->SetProgress(achievement->Progress(), detail.require.value);
  if (rewardContainer) rewardContainer->SetData(detail.reward);
  if (achievement->Claimed()) SetTermOrText(claimedText, "Claimed");
  SetInteractable(claimButton, achievement->AwaitsClaim());
}

void UIAchievementGroup::OnValidate() {
  if (const auto detail = AchievementAsset::Require().FindGroup(groupId)) node->name = detail->name + " Group";
}

void UIAchievementGroup::OnCreate() {
  UserAchievement& document = *UserAchievement::Ins();
  // A group the document lacks gives an empty list, which removes the rows below.
  const Records<Achievement> achievements =
      document.FindGroup(groupId) ? document.FindByGroup(groupId) : Records<Achievement>();

  UIAchievements = node->GetAllInChildren<UIAchievement>();
  // The first row serves as the template, so one must exist if there are achievements. Three
  // achievements and one row make two copies; no achievements remove even that row.
  while (UIAchievements.size() < achievements.size()) {
    UIAchievements.push_back(TemplateOf(UIAchievements.at(0)).Instantiate(node).Get<UIAchievement>());
  }
  while (UIAchievements.size() > achievements.size()) ListExt::Pop(UIAchievements)->node->Destroy();
  // The two lists are equally long by now, so one index fits both.
  for (std::size_t i = 0; i < achievements.size(); ++i) UIAchievements[i]->SetData(achievements[i]);
}

}  // namespace kivra
