#pragma once

#include "boardmode/game_events.h"

namespace Brevano {

/// Tells the channel when the `Animator` on its node has played "Open" or "Close" to the end.
class UICaseAnimatorEventCallback final : public Component {
 public:
  void OnCaseOpenAnimationDone() const { gameEventSO->OnCaseOpenAnimationDone.Raise(); }
  void OnCaseCloseAnimationDone() const { gameEventSO->OnCaseCloseAnimationDone.Raise(); }

  void OnCreate() override;

 private:
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();
};

}  // namespace Brevano
