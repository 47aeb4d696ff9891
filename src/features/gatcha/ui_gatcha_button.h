#pragma once

#include "core/observer_provider.h"
#include "engine/widgets/button.h"
#include "ui/widgets/count_down.h"

namespace kivra {

/// The way to whichever of the wheel and the boxes the player has.
class UIGatchaButton : public Component, public IObserver {
 public:
  /// That of its own node when left empty.
  Ref<Button> button;
  /// To the end of the wheel's period.
  Ref<UICountDownTime> countDownTime;
  Ref<Node> spinNode;
  Ref<Node> luckyBoxesNode;
  Signal<> onSpinClick;
  /// Whenever there is no wheel.
  Signal<> onLuckyBoxClick;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnFirstFrame() override;
};

}  // namespace kivra
