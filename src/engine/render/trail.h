#pragma once

#include <deque>

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

namespace engine {

/// A streak that narrows and fades behind its moving node. Add it before the node's image to have it drawn under that.
class Trail : public Graphic {
 public:
  /// At the head, in node units.
  float width = 0.3f;
  /// How long, in game time, a point of the streak lasts.
  float seconds = 0.25f;
  bool additive = false;
  /// What is stamped along the path; a soft dot when empty.
  Sprite sprite;

  /// Forgets the path, as after a jump to another place.
  void Clear() { path.clear(); }

  void OnLateFrame() override;
  void OnDisable() override { Clear(); }
  void Draw(Painter& painter) override;

 private:
  struct Point {
    Vec2 position;
    double time;
  };

  /// Newest first.
  std::deque<Point> path;
};

}  // namespace engine
