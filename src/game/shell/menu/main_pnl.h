#pragma once

#include <vector>

#include "engine/prelude.h"

/// Makes the pins of the welcome view tremble. Their parent measures in world units.
class MainPnl final : public Component {
 public:
  std::vector<Ref<Node>> circlePins;

  void OnCreate() override;
  void OnEnable() override { Tremble(); }

 private:
  Routine Tremble();

  /// Where the pins rest.
  std::vector<Vec2> pinPos;
};
