/*
 * Turns the end of the animator states "Open" and "Close" into the matching channel events and
 * ignores other states.
 */
#include "boardmode/widgets/case_animator_event_callback.h"

#include "engine/tween/animator.h"

namespace Brevano {

void UICaseAnimatorEventCallback::OnCreate() {
  node->Get<Animator>()->onStateEnded.Connect(this, [this](const std::string& state) {
    if (state == "Open") OnCaseOpenAnimationDone();
    if (state == "Close") OnCaseCloseAnimationDone();
  });
}

}  // namespace Brevano
