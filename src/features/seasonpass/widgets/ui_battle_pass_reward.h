#pragma once

#include "core/observer_provider.h"
#include "features/progress/ui_base_reward_node.h"

namespace kivra {

/// A level's free or premium reward.
class UIBattlePassReward : public UIBaseRewardNode {};

/// The reward past the last level, which comes again each time its experience is gathered. `highlightNode` shows
/// while it is due; a click before that claims nothing.
class UIBattlePassFinalReward : public UIBaseRewardNode, public IObserver {
 public:
  Ref<Node> highlightNode;

  bool CanClaimed() const { return canClaimed; }

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnClaimClicked() override;

 private:
  bool canClaimed = false;
};

/// Watches, while enabled, what makes the final reward due: `observer` hears the player's stat and the season.
void ObserveFinalReward(const ObserverRef& observer);
void StopObservingFinalReward(const ObserverRef& observer);

}  // namespace kivra
