#pragma once

#include "engine/scene/node.h"

namespace sdk {

/// The SDK whose advertisements become part of the scene.
class ImmersiveAds {
 public:
  virtual ~ImmersiveAds() = default;

  /// Fills the rectangle of `holder`, in place of what it held, once there is an ad.
  virtual void FetchAd(engine::Node& holder) = 0;
};

}  // namespace sdk
