#include "game/shell/camera_shake.h"

namespace {

constexpr float kFirstIntensity = 0.1f;
constexpr float kDecayPerFrame = 0.02f;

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
  node->SetPosition(OriginalPos + Vec2(0, Random::Cosmetic().InsideUnitCircle().y * ShakeIntensity));
  ShakeIntensity -= ShakeDecay;
}
