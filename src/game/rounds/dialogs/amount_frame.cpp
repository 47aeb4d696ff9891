/*
 * Swells an amount's frame to a scale of 1.2 and settles it at 1, with a wait as long as both
 * steps, 0.8 seconds.
 */
#include "game/rounds/dialogs/amount_frame.h"

#include "engine/prelude.h"

Wait PopAmountFrame(Text& amount) {
  constexpr float kSwellSeconds = 0.5f;
  constexpr float kSettleSeconds = 0.3f;

  const Ref<Node> frame = amount.node->SetActive(false).Parent();
  Tween::Sequence(frame)
      .Append(Tween::Scale(frame, 1.2f, kSwellSeconds))
      .Append(Tween::Scale(frame, 1, kSettleSeconds).Ease(Ease::OutBounce));
  return GameSeconds(kSwellSeconds + kSettleSeconds);
}
