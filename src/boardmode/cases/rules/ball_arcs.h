#pragma once

#include <vector>

#include "boardmode/config/game_config.h"

// How balls leave an opened case. Points are in the world.

namespace Brevano {

struct BallArc {
  Vec2 apex{0};
  Vec2 landing{0};
  /// The top of the hop that follows the landing.
  Vec2 bounce{0};
  PathType pathType = PathType::Linear;
};

/// Seconds from the launch until each ball leaves.
std::vector<float> LaunchDelays(const GameConfigSO& config, int ballCount);

/// From a chosen case to just below it, staying `screenMargin` pixels inside the safe area.
BallArc DrawCloseArc(Vec2 from, float screenMargin);
/// From the starting case over a wide area: `minDistance` from the `taken` landing points, or as far as can be found.
BallArc DrawWideArc(Vec2 from, const std::vector<Vec2>& taken, float minDistance);

Vec2 ClampBallEffectWorldPosition(Vec2 worldPosition, float screenMargin);
/// An apex too near the landing point would not read as a flight, so it moves above that point, or else below.
Vec2 EnsureApexSeparatedFromTarget(Vec2 apexPos, Vec2 targetPos, float screenMargin);

}  // namespace Brevano
