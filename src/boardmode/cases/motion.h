#pragma once

#include "engine/prelude.h"

// The movements that cases, balls and holders share.

namespace Brevano {

/// Nearly everything here starts and stops gently.
inline Tween Smooth(Tween tween) { return tween.Ease(Ease::InOutSine); }

/// Scales to `factor` times `rest`, holds, then goes back to `rest`.
inline Tween Squash(Node& node, Vec2 rest, float factor, float outSeconds = 0.1f, float backSeconds = 0.1f,
                    float holdSeconds = 0) {
  return Tween::Sequence(node)
      .Append(Smooth(Tween::Scale(node, rest * factor, outSeconds)))
      .AppendInterval(holdSeconds)
      .Append(Smooth(Tween::Scale(node, rest, backSeconds)));
}

}  // namespace Brevano
