#pragma once

#include <glm/vec2.hpp>

#include "engine/base/math.h"

namespace engine {

/// Whole pixels: a size, or a place counted from the top left corner of a picture.
using Pixels = glm::ivec2;

/// The reference screen that the window shows, letterboxed. Its origin is the bottom left corner.
namespace Screen {

inline constexpr Vec2 kReferenceSize{1080, 1920};
inline constexpr Pixels kFirstWindowSize{540, 960};

Vec2 Size();
/// Also makes the whole screen safe.
void SetSize(Vec2 size);
/// The part that no notch or rounded corner covers.
Rect SafeArea();
void SetSafeArea(Rect area);
/// Reference pixels to the inch.
float Dpi();

/// The pixels of the window that show the screen; `kFirstWindowSize` when there is no window.
Pixels PixelSize();
/// The share of those pixels, along each side, that is really drawn. Lower is faster and blurrier.
float RenderScale();
void SetRenderScale(float scale);

/// Whether the display is kept from going to sleep.
bool KeepsAwake();
void SetKeepAwake(bool keepAwake);

/// For the window.
void SetPixelSize(Pixels size);

}  // namespace Screen
}  // namespace engine
