#pragma once

#include <vector>

#include "engine/prelude.h"
#include "engine/render/image.h"

namespace Brevano {

/// A copy of the ball's picture that stays where the ball was, and fades. Its controller advances it.
class BallTrailGhost final : public Component {
 public:
  Ref<Image> spriteRenderer;

  bool IsInUse() const { return isInUse; }
  void Play(float duration, const Sprite& sprite, Vec2 worldPosition, Color color);
  /// Stops by itself when its time is over.
  void Advance(float seconds);
  void StopAndReset();

 private:
  Color startColor;
  Color endColor;
  float displayTime = 0;
  float displayedTime = 0;
  Vec2 ghostPosition{0};
  bool isInUse = false;
};

/// Leaves a row of ghosts behind a moving picture. They are made once and take turns.
class BallTrailController final : public Component {
 public:
  Ref<Image> leadingSprite;
  /// Makes a `BallTrailGhost`.
  Template trailTemplate;
  int trailSegments = 8;
  float trailTime = 0.15f;

  void OnCreate() override;
  void OnEnable() override { spawnTimer = SpawnInterval(); }
  void OnLateFrame() override;
  void OnDisable() override;

 private:
  float SpawnInterval() const { return trailTime / trailSegments; }

  std::vector<Ref<BallTrailGhost>> ghosts;
  float spawnTimer = 0;
};

}  // namespace Brevano
