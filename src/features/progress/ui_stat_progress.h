#pragma once

#include <memory>
#include <vector>

#include "engine/render/text.h"
#include "engine/tween/animator.h"
#include "features/progress/stat_progress_group.h"
#include "features/progress/ui_base_reward_node.h"
#include "ui/rewards/unlock_content.h"

namespace kivra {

/// One milestone of a track in a list: its name, the value that reaches it, what it unlocks and its two rewards.
/// Every part is optional.
class UIStatProgress : public Component {
 public:
  Ref<Text> nameText;
  Ref<Text> requireValueText;
  Ref<UIUnlockContents> unlockContents;
  Ref<UIBaseRewardNode> reward;
  Ref<UIBaseRewardNode> premiumReward;
  /// Restarted when the cell first comes into sight.
  std::vector<Ref<TweenPlayer>> showAnimations;

  const std::shared_ptr<StatProgressGroup>& Group() const { return group; }
  const std::shared_ptr<ProgressDetail>& Detail() const { return detail; }
  int RequireValue() const { return detail ? detail->requireValue : 0; }

  void SetData(std::shared_ptr<StatProgressGroup> track, std::shared_ptr<ProgressDetail> step);
  virtual void UpdateUI();
  virtual void SetUnlockContents();
  virtual void PlayShowAnimation();

  void OnFirstFrame() override;

 private:
  void Claim(bool premium);

  std::shared_ptr<StatProgressGroup> group;
  std::shared_ptr<ProgressDetail> detail;
};

}  // namespace kivra
