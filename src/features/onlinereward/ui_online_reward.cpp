/*
 * Shows the day's online rewards as a home-screen button and as a list of slots, both fed by the
 * one UserOnlineReward document. The button and the list bring the play time up to date when
 * enabled, subscribe to the document, and redraw in OnNotify. Between notifications the
 * count-downs run by themselves and open the claim when they reach zero.
 */
#include "features/onlinereward/ui_online_reward.h"

#include "features/onlinereward/user_online_reward.h"

namespace kivra {
namespace {

UserOnlineReward& Document() { return *UserOnlineReward::Ins(); }

// A slot that needs 300 seconds has 180 left after 120 of play, and 0 rather than -100 after 400.
// No slot also gives 0.
double RemainingFor(const std::shared_ptr<OnlineReward>& slot) {
  return slot ? std::max(0.0, slot->RequireSeconds() - Document().OnlineDuration()) : 0;
}

}  // namespace

void ShowFirstReward(UIRewardDetail& widget, const OnlineReward& slot) {
  const auto& set = slot.Reward();
  // The empty list is set explicitly, so that a reused widget does not go on showing its former
  // reward.
  if (!set || set->Rewards().empty()) return widget.SetData(std::vector<RewardObject>());
  widget.SetData(std::vector{set->Rewards().front()});
}

// The home-screen button

void UIOnlineRewardButton::OnCreate() {
  if (!button) button = node->Get<Button>();
  button->onClick.Connect(this, &UIOnlineRewardButton::OnPressed);
}

void UIOnlineRewardButton::OnEnable() {
  Document().UpdateOnlineDuration();
  Document().Subscribe(this);
}

void UIOnlineRewardButton::OnDisable() { Document().Unsubscribe(this); }

void UIOnlineRewardButton::OnNotify(Object&, const Scopes&) {
  nextOnlineReward = Document().CurrentReward();
  // With no slot left to claim the button hides itself, and the lines below, which need a slot,
  // are skipped.
  if (!nextOnlineReward) {
    node->SetActive(false);
    return;
  }

  MaxSeconds = nextOnlineReward->RequireSeconds();
  ShowFirstReward(*reward, *nextOnlineReward);
  const double remaining = std::max(0.0, MaxSeconds - Document().OnlineDuration());
  ShowReady(remaining <= 0);
  countDownTime->StartWithDuration(remaining);
}

// No notification is needed when the wait runs out. ShowReady hides the count-down, so the test
// fails from the next frame on and the switch happens once.
void UIOnlineRewardButton::OnLateFrame() {
  if (nextOnlineReward && countDownTime->node->IsActiveSelf() && countDownTime->Seconds() <= 0) ShowReady(true);
}

// Readiness is not stored: the hidden count-down stands for it, so its node must be switched
// through ShowReady alone.
bool UIOnlineRewardButton::Ready() const { return !countDownTime->node->IsActiveSelf(); }

void UIOnlineRewardButton::ShowReady(bool ready) {
  highlightNode->SetActive(ready);
  countDownTime->node->SetActive(!ready);
}

void UIOnlineRewardButton::OnPressed() {
  if (!nextOnlineReward) return;
  if (!Ready()) return HandleOnClick();
  // The first ready press just uses up the flag and calls HandleOnClick; the reward stays
  // unclaimed until a later press.
  if (Document().FirstTimeReceive()) {
    Document().DisableFirstTime();
    HandleOnClick();
  } else {
    Document().ClaimReward();
  }
}

// A slot

void UIOnlineReward::OnFirstFrame() {
  button->onClick.Connect(this, [this] { OnClick.Raise(*this); });
}

// Paired with OnDisable, so that a slot enabled again does not handle the end of its count-down
// twice.
void UIOnlineReward::OnEnable() { countDownTime->OnEndCountdown.Connect(this, &UIOnlineReward::OnEndCountdown); }

void UIOnlineReward::OnDisable() { countDownTime->OnEndCountdown.Disconnect(this); }

void UIOnlineReward::SetData(const std::shared_ptr<kivra::OnlineReward>& slot) {
  onlineReward = slot;
  // The flag remembers the lookup even when it found nothing, so a text without LocalizedText is
  // not searched again at each refresh.
  if (!std::exchange(paramsLookedUp, true)) minuteParams = minuteText->node->Get<LocalizedText>();
  const std::string minutes = std::to_string(slot->Minutes());
  if (minuteParams) {
    minuteParams->SetParameter("minute", minutes);
  } else {
    minuteText->SetText("Minute " + minutes);
  }
  ShowFirstReward(*reward, *slot);
  receivedNode->SetActive(slot->claimed);
}

void UIOnlineReward::SetRemainingTime(double seconds) {
  countDownTime->node->SetActive(seconds > 0);
  countDownTime->StartWithDuration(seconds);
}

void UIOnlineReward::OnEndCountdown() {
  countDownTime->node->SetActive(false);
  SetData(onlineReward);
  SetCanClaim(true);
}

// The list

void UIOnlineRewardController::OnEnable() {
  if (!rect) rect = node;
  Document().UpdateOnlineDuration();
  Document().Subscribe(this);
}

void UIOnlineRewardController::OnDisable() {
  for (const Ref<UIOnlineReward>& widget : listContainer.UIList()) {
    // A widget may be gone by the time the list is disabled.
    if (widget) widget->OnClick.Disconnect(this);
  }
  Document().Unsubscribe(this);
}

void UIOnlineRewardController::OnNotify(Object&, const Scopes&) {
  const auto current = Document().CurrentReward();
  const double remaining = RemainingFor(current);
  listContainer.SetList(rect, Document().Rewards(), [&](UIOnlineReward& widget) {
    // Compared by pointer. Once everything is claimed `current` is null, so no row is highlighted,
    // and the remaining time of 0 hides the count-downs.
    const bool highlighted = widget.Slot() == current;
    widget.SetHighlight(highlighted);
    widget.SetCanClaim(highlighted && remaining <= 0);
    widget.SetRemainingTime(remaining);
    // Rows can be reused from one notification to the next; without this a click would be raised
    // once for each past refresh.
    widget.OnClick.Disconnect(this);
    widget.OnClick.Connect(this, [this](UIOnlineReward& clicked) { OnOnlineRewardClicked.Raise(clicked); });
  });
  refreshTime->StartWithDuration(Document().LastSeconds());
}

}  // namespace kivra
