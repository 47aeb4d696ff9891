/*
 * Shifts a node of the world up or down until its graphics lie within the safe area, working in
 * screen pixels. Placement first clamps the node's own position, then measures what is drawn and
 * corrects by the overrun. The horizontal position is not corrected.
 */
#include "boardmode/widgets/safe_area_position.h"

#include "engine/render/graphic.h"
#include "engine/render/screen.h"

namespace Brevano::SafeAreaPositionUtility {
namespace {

constexpr int kMostCorrections = 2;
constexpr float kSmallestShift = 0.01f;

constexpr float kHolderViewportY = 0.95f;
constexpr float kHolderVisibleScale = 1.5f;
constexpr float kHolderPadding = 2;

}  // namespace

void PositionTransformInSafeArea(const Camera& mainCamera, Rect safeArea, Node& targetTransform, Vec2 targetViewport,
                                 float expectedVisibleScale, float safePadding) {
  Vec2 onScreen = Screen::Size() * targetViewport;
  // This bounds only the node's origin; its graphics may still stick out. The area must be at
  // least twice the padding high, or the clamp limits cross.
  onScreen.y = glm::clamp(onScreen.y, safeArea.min.y + safePadding, safeArea.Max().y - safePadding);
  targetTransform.SetWorldPosition(mainCamera.ScreenToWorld(onScreen));
  KeepTransformInsideSafeArea(mainCamera, safeArea, targetTransform, expectedVisibleScale, safePadding);
}

void KeepTransformInsideSafeArea(const Camera& mainCamera, Rect safeArea, Node& targetTransform,
                                 float expectedVisibleScale, float safePadding) {
  // Each pass measures afresh, so the second can remove what the first left over.
  for (int i = 0; i < kMostCorrections; ++i) {
    const auto span = TryGetRendererScreenBounds(mainCamera, targetTransform, expectedVisibleScale);
    if (!span) return;
    // With a limit of 1898 after padding, a top at 1950 gives a shift of -52. If both edges
    // overrun, the terms add up: 30 above and 10 below give -20, which leaves 10 on either side.
    const float shift = std::min(safeArea.Max().y - safePadding - span->topY, 0.f) +
                        std::max(safeArea.min.y + safePadding - span->bottomY, 0.f);
    if (std::abs(shift) < kSmallestShift) return;
    const Vec2 onScreen = mainCamera.WorldToScreen(targetTransform.WorldPosition());
    targetTransform.SetWorldPosition(mainCamera.ScreenToWorld(onScreen + Vec2(0, shift)));
  }
}

std::optional<ScreenSpan> TryGetRendererScreenBounds(const Camera& mainCamera, Node& targetTransform,
                                                     float expectedVisibleScale) {
  const Vec2 scale = targetTransform.Scale();
  // Only the size is replaced. The signs stay, so a mirrored node is measured mirrored.
  if (expectedVisibleScale > 0)
    targetTransform.SetScale(Vec2(scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1) * expectedVisibleScale);

  std::optional<ScreenSpan> span;
  for (const Ref<Graphic>& graphic : targetTransform.GetAllInChildren<Graphic>(Inactive::Include)) {
    const Rect bounds = graphic->node->WorldBounds();
    const ScreenSpan own{mainCamera.WorldToScreen(bounds.min).y, mainCamera.WorldToScreen(bounds.Max()).y};
    span = span ? ScreenSpan{std::min(span->bottomY, own.bottomY), std::max(span->topY, own.topY)} : own;
  }
  // The bounds above depend on the temporary scale, so it is undone only after the loop, and also
  // when no graphic was found.
  targetTransform.SetScale(scale);
  return span;
}

void PlaceHolderAtTop(Node& holder, float viewportX) {
  PositionTransformInSafeArea(Camera::Main(), Screen::SafeArea(), holder, {viewportX, kHolderViewportY},
                              kHolderVisibleScale, kHolderPadding);
}

}  // namespace Brevano::SafeAreaPositionUtility
