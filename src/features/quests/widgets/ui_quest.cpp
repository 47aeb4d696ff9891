/*
 * Binds one quest to a row of optional widgets and handles its two buttons. SetData() moves the
 * subscription from the old quest to the new one, and a notification fetches the current record
 * before it redraws texts, reward, progress and state. A claim is announced to the listener first
 * and then made here, unless the row leaves it to the listener.
 */
#include "features/quests/widgets/ui_quest.h"

#include "features/quests/user_quest.h"
#include "store/widgets/optional_parts.h"
#include "ui/navigation_handler.h"
#include "ui/text_binding.h"

namespace kivra {

using namespace optional_parts;

void UIQuest::OnFirstFrame() {
  if (claimButton) claimButton->onClick.Connect(this, &UIQuest::DoClaim);
  if (navigationButton) navigationButton->onClick.Connect(this, &UIQuest::DoNavigation);
}

// A fixed id is looked up again at each enabling; otherwise the row takes up the quest it had.
// Going through SetData() drops an earlier subscription first.
void UIQuest::OnEnable() { SetData(questId != kNoId ? UserQuest::Ins()->Find(questId) : quest); }

void UIQuest::OnDisable() {
  if (quest) quest->Unsubcribe(this);
}

void UIQuest::SetData(const std::shared_ptr<kivra::Quest>& data) {
  if (quest) quest->Unsubcribe(this);
  quest = data;
  // Null leaves the row without a subscription, so that no redraw meets a null quest.
  if (quest) quest->Subscibe(this);
}

void UIQuest::OnNotify(Object&, const Scopes&) {
  // A regeneration puts a new record in the old one's place.
  if (const auto current = UserQuest::Ins()->Find(quest->DetailId())) quest = current;
  UpdateUI();
}

namespace {

const Ref<LocalizedText>& FindOnce(std::optional<Ref<LocalizedText>>& cache, const Ref<Text>& text) {
  // The optional tells whether the search was made, the reference inside what it found. A null
  // result is therefore remembered too, and not searched for again.
  if (!cache) cache = text ? text->node->Get<LocalizedText>() : nullptr;
  return *cache;
}

void ShowTermOrText(const Ref<LocalizedText>& localized, const Ref<Text>& text, const std::string& termOrText) {
  // The localised widget takes precedence, because it owns the text and treats the string as a
  // term; a plain text shows the string as it is.
  if (localized) {
    localized->SetTerm(termOrText);
  } else if (text) {
    text->SetText(termOrText);
  }
}

}  // namespace

const Ref<LocalizedText>& UIQuest::NameLoc() { return FindOnce(_nameLoc, nameText); }

const Ref<LocalizedText>& UIQuest::DescLoc() { return FindOnce(_descLoc, descriptionText); }

void UIQuest::UpdateUI() {
  const QuestDetail& detail = *quest->Detail();
  ShowTermOrText(NameLoc(), nameText, detail.displayName);
  ShowTermOrText(DescLoc(), descriptionText, detail.description);
  if (detail.pointEnabled) SetText(pointRewardText, std::to_string(detail.point));
  if (rewardsContainer) rewardsContainer->SetData(quest->Reward());
  ShowProgress();
  ShowState();
}

void UIQuest::ShowProgress() {
  if (progress) progress->SetProgress(quest->progress.value, quest->RequireValue());
  if (!progressor) return;
  progressor->SetRange(0, static_cast<float>(quest->RequireValue()));
  progressor->SetValue(static_cast<float>(quest->progress.value));
}

void UIQuest::ShowState() {
  const bool inProgress = !quest->CanClaim();
  // The two switches are independent. With both on, the button stays visible just for a quest that
  // is complete and unclaimed.
  const bool hidden = (inProgress && hideClaimButtonWhenInProgress) || (quest->claimed && hideClaimButtonWhenClaimed);
  SetInteractable(claimButton, quest->AwaitsClaim());
  Show(claimButton, !hidden);
  Show(claimedNode, quest->claimed);
  Show(inProgressNode, inProgress);
  SetInteractable(navigationButton, quest->Detail()->isNavigation && inProgress);
}

void UIQuest::DoClaim() {
  // A listener may bind this row to another quest.
  const auto claimed = quest;
  if (!claimed || !claimed->AwaitsClaim()) return;
  // Raised before the claim so that the listener knows the row by the time points change:
  // UIQuestGroup takes the start of its flying points from it.
  onQuestClaimed(*this);
  if (AutoConsumeReward) UserQuest::DoClaim(claimed, 1);
}

void UIQuest::DoNavigation() {
  // The quest is checked again here, since DoNavigation() is public and can be called without the
  // button.
  if (quest && quest->Detail()->isNavigation) NavigationHandler::Ins()->DoNavigate(quest->Detail()->navigationId);
}

}  // namespace kivra
