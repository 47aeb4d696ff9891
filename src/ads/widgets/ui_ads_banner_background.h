#pragma once

#include "engine/prelude.h"

namespace kivra {
class SafeArea;
}

namespace kivra::ads {

/// A band behind the banner: active while one shows, and as high. Stretch its node along the bottom of a canvas.
class UIAdsBannerBackground final : public Component {
 public:
  /// Optional: the band then also covers the inset below it.
  Ref<SafeArea> safeArea;

  void OnFirstFrame() override;

 private:
  void UpdateBannerBackground(bool visible);
};

}  // namespace kivra::ads
