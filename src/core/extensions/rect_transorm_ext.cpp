/*
 * Places a node's rectangle in its parent's by setting anchors, size and position together. The
 * corner, edge and centre placements share a helper that puts anchor and pivot on the same point.
 * The stretched ones share another that sets the two anchors apart, and some then choose a pivot.
 * Apart from these, a node's position can be carried from one camera's view into another node's
 * space.
 */
#include "core/extensions/rect_transorm_ext.h"

#include "engine/render/camera.h"

namespace RectTransormExt {
namespace {

using namespace Anchor;

// Leaves the node's scale as it was, unlike `Span`.
void Pin(Node& rect, Vec2 point, Vec2 size, Vec2 position) {
  rect.SetPivot(point).SetAnchor(point).SetSizeDelta(size).SetPosition(position);
}

// Along an axis where the anchors differ, `size` is added to the distance between them, so 0 means
// exactly as long as that stretch of the parent. The node is returned so that callers can go on to
// set the pivot, which is otherwise left alone.
Node& Span(Node& rect, Vec2 from, Vec2 to, Vec2 size, Vec2 position) {
  return rect.SetScale(1).SetAnchors(from, to).SetSizeDelta(size).SetPosition(position);
}

}  // namespace

void TopLeft(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kTopLeft, size, anchorPosition); }
void TopCenter(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kTop, size, anchorPosition); }
void TopRight(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kTopRight, size, anchorPosition); }
void MidLeft(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kLeft, size, anchorPosition); }
void MidCenter(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kCentre, size, anchorPosition); }
void MidRight(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kRight, size, anchorPosition); }
void BottomLeft(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kBottomLeft, size, anchorPosition); }
void BottomCenter(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kBottom, size, anchorPosition); }
void BottomRight(Node& rect, Vec2 size, Vec2 anchorPosition) { Pin(rect, kBottomRight, size, anchorPosition); }

void FitParent(Node& rect, Vec2 size, Vec2 anchorPosition) {
  constexpr float kNextToNothing = 0.00001f;
  // A size shorter than the threshold counts as none, and the rectangle then fits the parent
  // exactly.
  Span(rect, kBottomLeft, kTopRight, glm::length(size) < kNextToNothing ? Vec2(0) : size, anchorPosition);
}

void MidStretch(Node& rect, float height, float posY) { Span(rect, kLeft, kRight, {0, height}, {0, posY}); }

void TopStretch(Node& rect, float height, float posY) {
  // With the pivot on the top edge, `posY` places that edge and a greater height extends
  // downwards.
  Span(rect, kTopLeft, kTopRight, {0, height}, {0, posY}).SetPivot(kTop);
}

void BottomStretch(Node& rect, float height, float posY) {
  Span(rect, kBottomLeft, kBottomRight, {0, height}, {0, posY}).SetPivot(kBottom);
}

void RightStretch(Node& rect, float width, float posX) {
  // Both anchors lie on the left edge, so the height follows the parent while `width` is the full
  // width, extending to the right from the pivot.
  Span(rect, kBottomLeft, kTopLeft, {width, 0}, {posX, 0}).SetPivot(kLeft);
}

Vec2 ConvertToPositionOfTarget(const Node& rect, const Camera& camera, const Node& target, const Camera& targetCamera) {
  // The screen is the common ground: world to screen through the first camera, back to the world
  // through the second, then into the target's space.
  return target.WorldToLocal(targetCamera.ScreenToWorld(camera.WorldToScreen(rect.WorldPosition())));
}

}  // namespace RectTransormExt
