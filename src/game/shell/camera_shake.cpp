#include "game/shell/camera_shake.h"

namespace {

constexpr float kFirstIntensity = 0.1f;
constexpr float kDecayPerFrame = 0.02f;

/// The vertical coordinate of a random point inside the unit sphere. Any one coordinate of a random direction is
/// uniform from -1 to 1, and the cube of the point's distance from the centre is uniform from 0 to 1.
float HeightInUnitBall(RandomGenerator& random) { return random.Range(-1.f, 1.f) * std::cbrt(random.Range(0.f, 1.f)); }

}  // namespace

void CameraShake::DoShake() {
  OriginalPos = node->Position();
  Shaking = true;
  ShakeDecay = kDecayPerFrame;
  ShakeIntensity = kFirstIntensity;
}

void CameraShake::OnFrame() {
  // Rounding leaves a crumb of intensity after the last jolt.
  Shaking = ShakeIntensity > ShakeDecay / 2;
  if (!Shaking) return;
  node->SetPosition(OriginalPos + Vec2(0, HeightInUnitBall(Random::Cosmetic()) * ShakeIntensity));
  ShakeIntensity -= ShakeDecay;
}
