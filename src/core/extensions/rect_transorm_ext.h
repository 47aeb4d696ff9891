#pragma once

#include "engine/prelude.h"

namespace engine {
class Camera;
}

/// Ready-made placements of a node's rectangle in its parent's.
namespace RectTransormExt {

// Anchors and pivot all at one point
void TopLeft(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void TopCenter(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void TopRight(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void MidLeft(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void MidCenter(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void MidRight(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void BottomLeft(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void BottomCenter(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void BottomRight(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});

// Stretched, at scale 1
void FitParent(Node& rect, Vec2 size = {}, Vec2 anchorPosition = {});
void MidStretch(Node& rect, float height = 10, float posY = 0);
void TopStretch(Node& rect, float height = 10, float posY = 0);
void BottomStretch(Node& rect, float height = 10, float posY = 0);
/// Along the parent's left edge, whatever the name says.
void RightStretch(Node& rect, float width = 30, float posX = 0);

/// The point in `target`'s own space that shows, through `targetCamera`, where `rect` shows through `camera`.
Vec2 ConvertToPositionOfTarget(const Node& rect, const Camera& camera, const Node& target, const Camera& targetCamera);

}  // namespace RectTransormExt
