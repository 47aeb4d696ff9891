#pragma once

#include "engine/prelude.h"

namespace local {

/// Draws the stand-ins' test advertisements. Each show brings another product.
class AdViews {
 public:
  struct NativeBox {
    /// In screen coordinates.
    Rect area;
    Color textColor;
    Color actionColor;
  };

  virtual ~AdViews() = default;

  /// Covers the game until the player closes it. `onClosed` is told whether its count-down had ended.
  virtual void ShowFullScreen(bool rewarded, Callback<bool> onClosed) = 0;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual float BannerHeight() const = 0;

  /// There is one box of each size number.
  virtual void ShowNative(int size, const NativeBox& box) = 0;
  virtual void HideNative(int size) = 0;

  virtual void FillHolder(Node& holder) = 0;
};

}  // namespace local
