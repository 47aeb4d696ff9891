/*
 * Shows where the player stands on a track: the bar covers the range of the current step, beside
 * an optional buffer bar, marks and next reward. OnFirstFrame finds the track, sets the bars
 * without animation and subscribes; later changes go through UpdateProgress. lastValue is the stat
 * for which the range was last chosen, and comparing it with the live stat tells a move within the
 * range from a change of level.
 */
#include "features/progress/ui_user_progressor.h"

#include "core/extensions/list_ext.h"
#include "core/extensions/string_ext.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

int ValueOf(int statId) { return UserData::Stat(statId).AsInt(); }

std::string Localized(const std::string& key) { return key.empty() ? std::string() : StringExt::ToLocalized(key); }

void ApplyRange(ProgressBar& bar, Range range, float value) {
  // The range goes first, so that the value is not measured against the window of the old step.
  bar.SetRange(range.min, range.max);
  bar.SetValue(value);
}

}  // namespace

void UIUserProgressor::OnCreate() {
  if (!target) target = node->Get<Text>();
  if (!progressor) progressor = node->Get<ProgressBar>();
}

void UIUserProgressor::OnFirstFrame() {
  if (stat == kNoId) return;
  lastValue = ValueOf(stat);
  progressGroup = StatProgressAsset::Ins()->FindGroupByStat(stat);
  if (!progressGroup) return;

  const StatProgressGroupDetail& track = *progressGroup;
  if (progressor) {
    const int points = ValueOf(track.type == StatProgressType::Active ? track.statId : track.progressId);
    const Range range = track.GetRange(lastValue);
    progressor->SetRange(range.min, range.max);
    progressor->SetValueInstantly(points);
    bufferStat = track.type == StatProgressType::Active ? track.bufferedStatId : track.bufferedProgressId;
    // Needs both a buffered stat and a bar to show it; the other methods test only useBuffer
    // before they use bufferProgressor.
    useBuffer = bufferStat != kNoId && bufferProgressor;
    if (useBuffer) {
      bufferProgressor->SetRange(range.min, range.max);
      bufferProgressor->SetValueInstantly(BufferValue());
    }
  }
  // With autoUpdate off this is the one update. The subscription below is made in either case, so
  // turning the flag on later takes effect at the next notification.
  if (!autoUpdate) UpdateProgress();
  std::vector<std::string> scopes{std::to_string(track.statId)};
  if (track.progressId != kNoId) scopes.push_back(std::to_string(track.progressId));
  UserData::Ins()->Subscribe(this, scopes);
}

void UIUserProgressor::OnNotify(Object&, const Scopes&) {
  if (autoUpdate) UpdateProgress();
}

int UIUserProgressor::BufferValue() const { return ValueOf(bufferStat); }

void UIUserProgressor::UpdateProgress() {
  if (!progressGroup) return;
  if (progressGroup->accumulatable) UpdateAccumulated();
  UpdateReward();
}

/// A change of level plays in two stages: to the end of the old step's range, then on from the start of the new one.
void UIUserProgressor::UpdateAccumulated() {
  const int level = ValueOf(progressGroup->statId);
  const int points = ValueOf(progressGroup->progressId);
  if (!progressor) return;
  if (level == lastValue) {
    progressor->SetValue(points);
    UpdateLines();
    if (useBuffer) bufferProgressor->SetValue(BufferValue());
    return;
  }

  const bool levelledUp = level > lastValue;
  progressor->SetValue(levelledUp ? progressor->Max() : progressor->Min());
  lastValue = level;
  // A further change of level within the delay replaces the waiting one, so ShowLevel runs once,
  // with the level and points read when it fires.
  levelChange.Kill();
  levelChange = Tween::DelayedCall(this, progressor->duration, [this, levelledUp] {
    ShowLevel(lastValue, ValueOf(progressGroup->progressId), levelledUp);
  });
}

void UIUserProgressor::ShowLevel(int level, int points, bool levelledUp) {
  const Range range = progressGroup->GetRange(level);
  // After a drop from level 4 to 3 the bar has run down to its minimum, and goes on from the
  // maximum.
  progressor->SetValueInstantly(levelledUp ? progressor->Min() : progressor->Max());
  ApplyRange(*progressor, range, points);
  if (target) target->SetText(Localized(prefix) + std::to_string(level) + Localized(suffix));
  UpdateLines();
  if (useBuffer) ApplyRange(*bufferProgressor, range, BufferValue());
}

void UIUserProgressor::UpdateReward() {
  if (!rewards) return;
  const StatProgressGroupDetail& track = *progressGroup;
  std::shared_ptr<ProgressDetail> next;
  if (track.type == StatProgressType::Active) {
    const int value = ValueOf(track.statId);
    // Strictly greater: with steps at 10, 20 and 30 and a stat of 20, the step at 30 is next. The
    // list has to be in ascending order for the match to be the nearest step.
    next = ListExt::Find(track.progresses, [&](const auto& step) { return step->requireValue > value; });
  } else {
    const Records<ProgressDetail> steps =
        track.linkedProgress ? track.FindLinkedProgresses(lastValue) : track.progresses;
    if (track.accumulatable) {
      const int points = useBuffer ? BufferValue() : ValueOf(track.progressId);
      next = ListExt::Find(steps, [&](const auto& step) { return step->requireValue > points; });
    } else {
      const int level = ValueOf(track.statId);
      next = ListExt::Find(steps, [&](const auto& step) { return step->statValue > level; });
    }
  }
  // Past the last step nothing matches, and the reward set before stays shown.
  if (next) rewards->SetData(next->reward);
}

/// A mark for each linked step but the first, spread evenly over the container.
void UIUserProgressor::UpdateLines() {
  if (!lineContainer || lineContainer->ChildCount() == 0) return;
  const int value = useBuffer ? BufferValue() : ValueOf(progressGroup->progressId);
  // Marks are reused between levels; hiding them all first keeps the surplus of a level with more
  // steps out of sight.
  for (const auto& line : lineContainer->Children()) line->SetActive(false);

  const Records<ProgressDetail> steps = progressGroup->FindLinkedProgresses(lastValue);
  const auto next = ListExt::Find(steps, [&](const auto& step) { return step->requireValue > value; });
  const bool vertical = targetImage && targetImage->fillMethod == FillMethod::Vertical;
  const Rect rect = lineContainer->LocalRect();
  const int count = ListExt::Count(steps);
  const auto at = [&](float share) {
    return vertical ? Vec2(0, rect.min.y + rect.size.y * share) : Vec2(rect.min.x + rect.size.x * share, 0);
  };
  const auto placeCursor = [&](Vec2 local) {
    if (cursor) cursor->SetWorldPosition(lineContainer->LocalToWorld(local));
  };

  const Template& model = lineContainer->Child(0).Source();
  // Starting at 1 leaves child 0 hidden, as the model for copies. Four steps put marks at 0.25,
  // 0.5 and 0.75 of the container; the cast keeps the division from truncating to 0.
  for (int i = 1; i < count; ++i) {
    Ref<Node> line = i < lineContainer->ChildCount() ? &lineContainer->Child(i) : nullptr;
    if (!line && !model) break;
    if (!line) line = &model.Instantiate(lineContainer);
    const Vec2 position = at(static_cast<float>(i) / count);
    line->SetActive(true).SetLocalPosition(position);
    if (steps[i] == next) placeCursor(position);
  }
  // With every linked step reached, the cursor stands at the far end.
  if (!next) placeCursor(at(1));
}

}  // namespace kivra
