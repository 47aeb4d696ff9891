#pragma once

#include "core/range.h"
#include "engine/render/screen.h"

/// Draws a screen that is wider than the design at a slightly lower resolution.
class RenderScaler final : public Component {
 public:
  kivra::Size designSize{750, 1334};

  /// From 0.88 to 1.
  float CalculateRenderScale() const;
  /// The pixels that are really drawn, at whatever scale is set.
  static Pixels CurrentResolution() { return Pixels(Vec2(Screen::PixelSize()) * Screen::RenderScale()); }

  void OnFirstFrame() override { Screen::SetRenderScale(CalculateRenderScale()); }
};
