/*
 * Keeps the screen's measurements in one application-local state behind free functions. The
 * setters only store values for others to read.
 */
#include "engine/render/screen.h"

#include "engine/base/services.h"

namespace engine::Screen {
namespace {

/// That of a phone whose display has the reference size.
constexpr float kDpi = 420;
constexpr float kLeastRenderScale = 0.25f;

struct State {
  Vec2 size = kReferenceSize;
  Rect safeArea{Vec2(0), kReferenceSize};
  Pixels pixelSize = kFirstWindowSize;
  float renderScale = 1;
  bool keepAwake = false;
};

AppLocal<State> state;

}  // namespace

Vec2 Size() { return state->size; }

void SetSize(Vec2 size) {
  // Replaces the safe area too, so SetSafeArea has to come after SetSize or its area is lost.
  state->size = size;
  state->safeArea = {Vec2(0), size};
}

Rect SafeArea() { return state->safeArea; }
void SetSafeArea(Rect area) { state->safeArea = area; }
float Dpi() { return kDpi; }

Pixels PixelSize() { return state->pixelSize; }
void SetPixelSize(Pixels size) { state->pixelSize = size; }
float RenderScale() { return state->renderScale; }
// Out-of-range scales are pulled in, not refused: 0.1 becomes 0.25 and 2 becomes 1.
void SetRenderScale(float scale) { state->renderScale = std::clamp(scale, kLeastRenderScale, 1.f); }

bool KeepsAwake() { return state->keepAwake; }
void SetKeepAwake(bool keepAwake) { state->keepAwake = keepAwake; }

}  // namespace engine::Screen
