/*
 * Keeps a bar and its text in step with one stat and, with autoClaim, collects the reached
 * milestones after progressDuration. OnEnable finds the track and subscribes; a notification leads
 * to UpdateProgress, which animates through SetRange and may schedule Claim. lastValue holds the
 * stat as last handled, so that a change can be measured against the room left in the bar.
 */
#include "features/progress/ui_hidden_reward_progressor.h"

#include <algorithm>

#include "features/progress/user_progress.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

int ValueOf(int statId) { return UserData::Stat(statId).AsInt(); }

}  // namespace

void UIHiddenRewardProgressor::OnEnable() {
  if (stat == kNoId) return;
  lastValue = ValueOf(stat);
  progressGroupDetail = StatProgressAsset::Ins()->FindGroupByStat(stat);
  progressGroup = progressGroupDetail ? UserProgress::Ins()->FindGroup(progressGroupDetail->id) : nullptr;
  // UpdateProgress uses the track and the bar without checking them, so there must be no
  // subscription unless both exist.
  if (!progressGroupDetail || !progressor) return;

  std::vector<std::string> scopes{std::to_string(progressGroupDetail->statId)};
  if (progressGroupDetail->progressId != kNoId) scopes.push_back(std::to_string(progressGroupDetail->progressId));
  UserData::Ins()->Unsubscribe(this);
  UserData::Ins()->Subscribe(this, scopes);
}

void UIHiddenRewardProgressor::OnDisable() {
  if (const auto profile = UserData::Ins()) profile->Unsubscribe(this);
}

void UIHiddenRewardProgressor::OnNotify(Object&, const Scopes&) { UpdateProgress(); }

/// A change that leaves the window fills the bar first, then shows the new window at twice the speed.
void UIHiddenRewardProgressor::UpdateProgress() {
  const int value = ValueOf(stat);
  const int change = std::abs(value - lastValue);
  lastValue = value;
  progressor->duration = progressDuration;

  // A second stage still waiting from the previous change would redraw the bar over this one.
  secondStage.Kill();
  // With the bar at 130 in a window from 100 to 200, a change of 69 stays inside; one of 70
  // reaches the end and takes the two-stage path.
  if (change < static_cast<int>(progressor->Max()) - static_cast<int>(progressor->Value())) {
    SetRange(*progressor, progressGroupDetail->GetLoopRange(value), value);
  } else {
    SetRange(*progressor, {progressor->Min(), progressor->Max()}, static_cast<int>(progressor->Max()));
    secondStage = Tween::DelayedCall(this, progressor->duration, [this] {
      progressor->duration /= 2;
      SetRange(*progressor, progressGroupDetail->GetLoopRange(lastValue), lastValue);
    });
  }
  // Changes that come while a claim is waiting share it: the delay is not restarted, and the
  // claimable list is read only when it ends.
  if (autoClaim && !claim.IsActive()) claim = Tween::DelayedCall(this, progressDuration, [this] { Claim(); });
}

void UIHiddenRewardProgressor::Claim() {
  if (const auto granted = ClaimRewards(); granted && !granted->list.empty()) onClaimReward.Raise(*granted);
}

std::optional<ConsumedRewards> UIHiddenRewardProgressor::ClaimRewards() {
  if (!progressGroup || !progressGroupDetail) return std::nullopt;
  // A copy, because a granted claim takes its id out of the list that CanClaims refers to.
  std::vector<int> ids = progressGroup->CanClaims();
  if (ids.empty()) return std::nullopt;
  std::ranges::sort(ids);

  ConsumedRewards gathered;
  for (const int id : ids) {
    // An id without a step, or whose claim is refused, grants nothing and the others go on.
    const auto granted = UserProgress::Ins()->ClaimAndReturnConsumedRewards(progressGroupDetail->id,
                                                                            progressGroupDetail->Find(id), false);
    if (granted) std::ranges::copy(granted->list, std::back_inserter(gathered.list));
  }
  return gathered;
}

void UIHiddenRewardProgressor::SetRange(ProgressBar& bar, Range window, int value) {
  // Read before the bar changes, since the text counts from the value held until now.
  const float from = bar.Value();
  bar.SetRange(window.min, window.max);
  bar.SetValue(value);
  if (!progressText) return;
  textCount.Kill();
  textCount = Tween::Value(this, from, value, bar.duration, [this, window](float shown) {
    SetProgressText(window, static_cast<int>(std::lround(shown)));
  });
}

void UIHiddenRewardProgressor::SetProgressText(Range window, int value) {
  const auto min = static_cast<int>(window.min), max = static_cast<int>(window.max);
  progressText->SetText(useRatioDisplay ? Format("{0}/{1}", value - min, max - min) : Format("{0}/{1}", value, max));
}

}  // namespace kivra
