#pragma once

#include <vector>

#include "engine/prelude.h"
#include "engine/render/image.h"

namespace kivra {

/// A row of stars that shows a rating, a fraction of a star included.
class UIGameRankPoint final : public Component {
 public:
  /// Left to right. When none are set, every image on the node and below it, each filled from the left.
  std::vector<Ref<Image>> stars;

  void OnCreate() override;
  /// Star i is filled by value - i, between 0 and 1.
  void SetValue(float value);
};

}  // namespace kivra
