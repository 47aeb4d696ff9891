#pragma once

#include <cstdint>
#include <vector>

#include "core/range.h"
#include "engine/render/sprite.h"

namespace kivra {

/// The shape of a collect animation: units appear at this node and then fly to `target`.
/// Lengths are in the node's own units.
class AnimConfig : public Component {
 public:
  /// The most units for one request.
  int maxUnit = 10;
  /// Draws the spawn points once.
  bool cachePoint = false;
  Ref<Node> target;

  // The target's pulse at each arrival
  bool bumpTarget = false;
  /// Of each half.
  float bumpDuration = 0.2f;
  Vec2 bumpValue{0.2f};
  Ease bumpEase = Ease::OutBounce;

  // What the next units look like: the template if there is one, or else the icon.
  Sprite Icon;
  Template Prefab;

  /// At each arrival, with how many have arrived and their share of `MaxUnit()`. The share reaches 1 once.
  Callback<int, float> onAnimDone;

  /// Starts the count again. Units that are still on their way count towards the new total.
  virtual void Collect(std::int64_t amount);
  int MaxUnit() const { return expected; }
  bool IsPlaying() const { return count < expected; }
  const std::vector<Vec2>& Points() const { return points; }

  Ref<Node> CreateUnit();
  Ref<Node> CreateImageUnit();

  void OnFirstFrame() override;

 protected:
  virtual void GeneratePoints() = 0;
  /// Moves a new unit out from this node, and sends it on with `FlyToTarget`.
  virtual void Launch(Ref<Node> unit, int index) = 0;
  virtual void FlyToTarget(Ref<Node> unit, float duration);

  /// From the generator for looks, so that an animation never changes how the game plays.
  static float Draw(const Range& range);

  std::vector<Vec2> points;

 private:
  void OnArrived(Node& unit);
  void Bump();

  int count = 0;
  int expected = 0;
  Vec2 targetScale{1};
  Template imagePrefab;
};

/// Units spill to both sides and bounce on an unseen floor.
class AnimDropConfig final : public AnimConfig {
 public:
  float dropY = 100;
  /// Units land between `paddingX` and `paddingX + expandX` from the middle.
  float paddingX = 50;
  float expandX = 200;
  Range scale{0.7f, 1};
  Range dropDuration{0.5f, 1};
  Range flyDuration{0.5f, 1};

 private:
  void GeneratePoints() override {}
  void Launch(Ref<Node> unit, int index) override;
};

/// Units burst out into a ring.
class AnimExploseConfig final : public AnimConfig {
 public:
  float radius = 100;
  Range scale{0.5f, 0.7f};
  Range exploseDuration{0.5f, 1};
  Range flyDuration{0.3f, 0.6f};
  Ease exploseEase = Ease::OutCubic;

 private:
  void GeneratePoints() override;
  void Launch(Ref<Node> unit, int index) override;
};

}  // namespace kivra
