#include "boardmode/popups/black_transition_popup.h"

namespace Brevano {

void BlackTransitionPopup::Show(float showDuration, float startShowDuration, Callback<> onStartShowDone,
                                float endShowDuration, Callback<> onEndShowDone) {
  isShowing = true;
  const Tween fadeIn = Tween::Fade(node, 1, startShowDuration).OnComplete(std::move(onStartShowDone));
  Tween::DelayedCall(this, showDuration, [=, this] {
    // An advertisement may have held game time, and with it the fade in.
    fadeIn.Kill(/*complete=*/true);
    Tween::Fade(node, 0, endShowDuration).OnComplete(this, [=, this] {
      isShowing = false;
      onEndShowDone();
    });
  });
}

}  // namespace Brevano
