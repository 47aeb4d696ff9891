#pragma once

#include "engine/scene/node.h"

namespace engine {

/// For what lies over the game without being part of it. A press on a graphic on or under this node reaches the widgets
/// there, but code that reads `Input` never sees it go down, move or come up.
class InputShield final : public Component {
 public:
  enum class Keys { Pass, Block };

  explicit InputShield(Keys keys = Keys::Pass) : keys(keys) {}

  static bool Covers(Vec2 screenPoint);
  static bool BlocksKeys();

 private:
  Keys keys;
};

}  // namespace engine
