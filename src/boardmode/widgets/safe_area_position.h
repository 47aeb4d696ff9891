#pragma once

#include <optional>

#include "engine/prelude.h"
#include "engine/render/camera.h"

/// Keeps things of the world clear of the screen's top and bottom edges. `safeArea` and `safePadding` are in pixels;
/// the target is measured as if its scale were `expectedVisibleScale`, unless that is 0.
namespace Brevano::SafeAreaPositionUtility {

/// `targetViewport` is in shares of the screen.
void PositionTransformInSafeArea(const Camera& mainCamera, Rect safeArea, Node& targetTransform, Vec2 targetViewport,
                                 float expectedVisibleScale, float safePadding);
void KeepTransformInsideSafeArea(const Camera& mainCamera, Rect safeArea, Node& targetTransform,
                                 float expectedVisibleScale, float safePadding);

struct ScreenSpan {
  float bottomY = 0;
  float topY = 0;
};
/// Of all the graphics on and under the target, inactive ones too; nothing when there are none.
std::optional<ScreenSpan> TryGetRendererScreenBounds(const Camera& mainCamera, Node& targetTransform,
                                                     float expectedVisibleScale);

/// Where a ball holder waits while a case is emptied into it: at the top of the screen.
void PlaceHolderAtTop(Node& holder, float viewportX = 0.5f);

}  // namespace Brevano::SafeAreaPositionUtility
