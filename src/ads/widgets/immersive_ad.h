#pragma once

#include "engine/prelude.h"

namespace kivra::ads {

/// Holds an advertisement that is drawn as part of the scene, over the node's rectangle.
class ImmersiveAd final : public Component {
 public:
  /// Asks for an advertisement in place of the last one. The node need not be active.
  void FetchAd();
};

}  // namespace kivra::ads
