#pragma once

#include <vector>

#include "engine/prelude.h"

/// Makes the pins of the welcome view tremble, from the first frame until the view is first hidden. Their parent
/// measures in world units.
class MainPnl final : public Component {
 public:
  std::vector<Ref<Node>> circlePins;

  void OnFirstFrame() override;

 private:
  Routine Tremble();
  void Shake(RandomGenerator& random);

  /// Where the pins rest.
  std::vector<Vec2> pinPos;
};
