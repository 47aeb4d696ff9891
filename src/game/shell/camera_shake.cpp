#include "game/shell/camera_shake.h"

namespace {

constexpr float kFirstIntensity = 0.1f;
constexpr float kDecayPerFrame = 0.02f;

/// The vertical coordinate of a random point inside the unit sphere. Any one coordinate of a random direction is
/// uniform from -1 to 1, and the cube of the point's distance from the centre is uniform from 0 to 1.
float HeightInUnitBall(RandomGenerator& random) { return random.Range(-1.f, 1.f) * std::cbrt(random.Range(0.f, 1.f)); }

}  // namespace

void CameraShake::DoShake() {
  // From where the camera would be without the jolts: taken from wherever the last one left it, thousands of shakes
  // over a long evening would walk the board away under the counters at the top of the screen.
  OriginalPos = node->Position() - jolt;
  Shaking = true;
  ShakeDecay = kDecayPerFrame;
  ShakeIntensity = kFirstIntensity;
}

void CameraShake::OnFrame() {
  // Rounding leaves a crumb of intensity after the last jolt.
  Shaking = ShakeIntensity > ShakeDecay / 2;
  if (!Shaking) return;
  jolt = {0, HeightInUnitBall(Random::Cosmetic()) * ShakeIntensity};
  node->SetPosition(OriginalPos + jolt);
  ShakeIntensity -= ShakeDecay;
}
