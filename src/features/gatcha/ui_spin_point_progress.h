#pragma once

#include <memory>

#include "engine/widgets/progress_bar.h"
#include "features/gatcha/spin.h"
#include "ui/rewards/reward.h"

namespace kivra {

/// One milestone of a wheel's point track.
class UISpinPointReward : public BaseUIData<std::shared_ptr<PointReward>> {
 public:
  Ref<Text> pointText;
  /// Optional: what the milestone gives.
  Ref<UIRewardDetail> rewardView;
  // One of the three shows at a time.
  Ref<Node> lockNode;
  Ref<Node> canClaimNode;
  Ref<Node> claimedNode;
  Ref<Button> button;
  Signal<UISpinPointReward&> onClaimed;

  const std::shared_ptr<PointReward>& Reward() const { return reward; }
  void SetData(const std::shared_ptr<PointReward>& data) override;
  void SetState(bool unlocked, bool canClaimed);

  void OnCreate() override;

 private:
  std::shared_ptr<PointReward> reward;
};

/// A wheel's points on a bar, with the milestones along it.
class UISpinPointProgress : public Component {
 public:
  Ref<ProgressBar> progressor;
  /// As wide as the bar. It starts with one `UISpinPointReward` made from a template.
  Ref<Node> rewardContainer;

  const std::shared_ptr<kivra::Spin>& Spin() const { return spin; }
  /// The highest milestone.
  int MaxRequired() const { return maxRequired; }

  /// Does nothing for a wheel without milestones.
  void SetSpin(std::shared_ptr<kivra::Spin> wheel);
  void SetValue(int points);

 protected:
  virtual void OnRewardClicked(UISpinPointReward& widget);

 private:
  UIListContainer<std::shared_ptr<PointReward>, UISpinPointReward> milestones;
  std::shared_ptr<kivra::Spin> spin;
  int maxRequired = 0;
};

}  // namespace kivra
