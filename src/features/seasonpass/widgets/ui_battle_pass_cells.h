#pragma once

#include <memory>
#include <vector>

#include "core/observer_provider.h"
#include "definitions/catalogues/arena_asset.h"
#include "engine/render/text.h"
#include "engine/tween/animator.h"
#include "features/progress/ui_base_reward_node.h"

namespace kivra {

/// A row of the season's level list.
class IBattlePassCell : public Component {
 public:
  virtual void SetData(std::shared_ptr<const BattlePassLevel> level) = 0;
  /// Plays `showAnimations` from their start.
  virtual void PlayShowAnimation();
  /// Puts the row as it stands once shown.
  void RewindShowAnimation();

  std::vector<Ref<TweenPlayer>> showAnimations;

  const std::shared_ptr<const BattlePassLevel>& Level() const { return level; }

 protected:
  std::shared_ptr<const BattlePassLevel> level;
};

/// A level with its free and its premium reward, each locked until the level is passed (the premium one until the
/// pass is bought, too), then claimable, then claimed. Every part is optional.
class UIBattlePassCell : public IBattlePassCell {
 public:
  Ref<Text> levelText;
  Ref<UIBaseRewardNode> reward;
  Ref<UIBaseRewardNode> premiumReward;
  /// Shows on the levels passed.
  Ref<Node> unlockNode;
  /// Shows on the level passed last.
  Ref<Node> lastestUnlockNode;

  void SetData(std::shared_ptr<const BattlePassLevel> shown) override;

  void OnCreate() override;

 protected:
  virtual void OnClaimedReward();
  virtual void OnClaimedPremiumReward();

 private:
  void UpdateUI();
  void UpdateNode(UIBaseRewardNode& node, bool premium, bool unlocked);
};

/// The last row: the reward past the last level. Its node claims it when that is a `UIBattlePassFinalReward`.
class UIBattlePassFinalCell : public IBattlePassCell, public IObserver {
 public:
  Ref<UIBaseRewardNode> reward;
  Ref<Node> highlightNode;

  bool CanClaimed() const { return canClaimed; }

  void SetData(std::shared_ptr<const BattlePassLevel> shown) override;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool canClaimed = false;
};

}  // namespace kivra
