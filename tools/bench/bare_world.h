#pragma once

#include <box2d/box2d.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// A copy of the game's physics, bodies, shapes and the rule of which layers collide, stepped on its own: the Box2D
/// half of a loop that has no engine around it. It keeps nothing of the game's, which may destroy its colliders
/// meanwhile.
class BareWorld final : b2ContactFilter {
 public:
  /// Of the running application's world as it is now.
  BareWorld();

  /// As many steps as the engine takes, and with the same settings.
  void Step(long steps);

 private:
  /// As the engine decides it.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  b2World world;
  std::vector<std::pair<std::string, std::string>> ignoredLayers;
  /// Of each fixture, which points at its own.
  std::deque<std::string> layers;
};

}  // namespace bench
