#pragma once

#include <memory>
#include <optional>

#include "core/observer_provider.h"
#include "engine/render/text.h"
#include "engine/widgets/progress_bar.h"
#include "features/progress/stat_progress_group.h"

namespace kivra {

/// A bar over the loop window of a looping track's stat, which may claim the milestones that the stat reaches by
/// itself, without showing them.
class UIHiddenRewardProgressor : public Component, public IObserver {
 public:
  int stat = kNoId;
  /// Optional: the value within the window.
  Ref<Text> progressText;
  Ref<ProgressBar> progressor;
  bool autoClaim = false;
  float progressDuration = 0.5f;
  /// "30/100" for 130 in the window from 100 to 200, rather than "130/200".
  bool useRatioDisplay = false;
  /// With what the claims of one change granted together.
  Signal<const ConsumedRewards&> onClaimReward;

  const std::shared_ptr<StatProgressGroup>& ProgressGroup() const { return progressGroup; }
  const std::shared_ptr<StatProgressGroupDetail>& ProgressGroupDetail() const { return progressGroupDetail; }

  /// Claims the normal side's claimable milestones in the order of their ids; nothing when there are none.
  virtual std::optional<ConsumedRewards> ClaimRewards();

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void UpdateProgress();
  /// Sets the bar, and counts the text up to `value` as the bar moves.
  virtual void SetRange(ProgressBar& bar, Range window, int value);
  virtual void SetProgressText(Range window, int value);

 private:
  void Claim();

  int lastValue = 0;
  std::shared_ptr<StatProgressGroup> progressGroup;
  std::shared_ptr<StatProgressGroupDetail> progressGroupDetail;
  Tween secondStage;
  Tween textCount;
  Tween claim;
};

}  // namespace kivra
