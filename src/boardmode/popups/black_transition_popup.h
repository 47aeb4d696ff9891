#pragma once

#include "core/singleton.h"

namespace Brevano {

/// Fades its node, which covers the whole screen, in and out again.
class BlackTransitionPopup final : public kivra::SingletonMono<BlackTransitionPopup> {
 public:
  /// The fade out begins `showDuration` of unscaled time after this call.
  void Show(float showDuration, float startShowDuration, Callback<> onStartShowDone, float endShowDuration,
            Callback<> onEndShowDone);
  /// From `Show` until just before `onEndShowDone`.
  bool IsShowing() const { return isShowing; }

 private:
  bool isShowing = false;
};

}  // namespace Brevano
