/*
 * Chooses a render scale from the screen's width; the editor uses full scale.
 */
#include "core/debug/render_scaler.h"

#include "engine/platform/platform.h"

float RenderScaler::CalculateRenderScale() const {
  if (Platform::Kind() == PlatformKind::Editor) return 1;
  // A design 1080 wide on 1440 pixels gives 0.75, hence 0.925. The clamp keeps the result from
  // 0.88 to 1.
  return Lerp(0.7f, 1.f, std::clamp(designSize.width / Screen::PixelSize().x, 0.6f, 1.f));
}
