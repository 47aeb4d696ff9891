/*
 * Draws a fading trail from a fixed set of ghosts. The controller advances the ghosts in use, then
 * starts a free one at the leading picture whenever the interval has passed. With no free ghost it
 * waits.
 */
#include "boardmode/board/ball_trail.h"

namespace Brevano {
namespace {

constexpr float kStartAlpha = 0.7f;
constexpr float kEndAlpha = 0.1f;
constexpr float kEndScale = 0.3f;
constexpr float kShortestDisplay = 0.0001f;

}  // namespace

void BallTrailGhost::Play(float duration, const Sprite& sprite, Vec2 worldPosition, Color color) {
  // The lower limit keeps the division in `Advance` away from zero when the time scale is 0.
  displayTime = std::max(duration, kShortestDisplay);
  displayedTime = 0;
  ghostPosition = worldPosition;
  startColor = color.WithAlpha(kStartAlpha);
  endColor = color.WithAlpha(kEndAlpha);
  spriteRenderer->sprite = sprite;
  spriteRenderer->SetEnabled(isInUse = true);
  // Sets colour, place and scale at once, so the ghost is not shown with those of its last use.
  Advance(0);
}

void BallTrailGhost::Advance(float seconds) {
  displayedTime += seconds;
  if (displayedTime >= displayTime) return StopAndReset();
  // Runs from 0 to 1. Halfway, alpha is 0.4 and scale 0.65.
  const float age = displayedTime / displayTime;
  spriteRenderer->color = Lerp(startColor, endColor, age);
  node->SetWorldPosition(ghostPosition).SetScale(Lerp(1.f, kEndScale, age));
}

void BallTrailGhost::StopAndReset() { spriteRenderer->SetEnabled(isInUse = false); }

void BallTrailController::OnCreate() {
  if (!leadingSprite || !trailTemplate || trailTime <= 0) return;
  for (int i = 0; i < trailSegments; ++i) {
    Node& copy = trailTemplate.Instantiate(node);
    copy.name = Format("TrailGhost_{}", i);
    ghosts.emplace_back(copy.Get<BallTrailGhost>())->StopAndReset();
  }
}

void BallTrailController::OnLateFrame() {
  BallTrailGhost* available = nullptr;
  for (const Ref<BallTrailGhost>& ghost : ghosts) {
    // Advancing comes before the test below, so a ghost that ends in this frame can be used again
    // in it.
    if (ghost->IsInUse()) ghost->Advance(Time::Delta());
    if (!ghost->IsInUse()) available = ghost.Get();
  }

  spawnTimer += Time::Delta();
  // Interval and display time are both multiplied by the time scale. By default the interval is
  // 0.15 / 8 = 0.01875 s, and at double speed 0.0375 s.
  if (!available || spawnTimer < SpawnInterval() * Time::Scale()) return;
  spawnTimer = 0;
  available->Play(trailTime * Time::Scale(), leadingSprite->sprite, leadingSprite->node->WorldPosition(),
                  leadingSprite->color);
}

void BallTrailController::OnDisable() {
  for (const Ref<BallTrailGhost>& ghost : ghosts) ghost->StopAndReset();
}

}  // namespace Brevano
