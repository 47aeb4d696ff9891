/*
 * Lists the enabled cameras, picks the main one and maps screen pixels to world units; canvases
 * are refitted whenever the list changes.
 */
#include "engine/render/camera.h"

#include <vector>

#include "engine/base/services.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

/// In the order they were enabled.
AppLocal<std::vector<Ref<Camera>>> activeCameras;
/// The one camera without a node.
AppLocal<Camera> defaultCamera;

}  // namespace

Camera& Camera::Main() {
  for (auto camera = activeCameras->rbegin(); camera != activeCameras->rend(); ++camera) {
    if (*camera && (*camera)->isMain) return **camera;
  }
  return *defaultCamera;
}

Vec2 Camera::ViewSize() const { return Screen::Size() * (2 * size / Screen::Size().y); }

Affine Camera::ScreenToWorld() const {
  // World units per pixel: size 9.6 on a screen 1920 high gives 0.01.
  const Vec2 scale(2 * size / Screen::Size().y);
  // Puts the screen's middle at zero first, so that scaling and turning happen about it.
  const Affine centred{.origin = -Screen::Size() / 2.f};
  if (!node) return Affine::From(Vec2(0), 0, scale) * centred;
  return Affine::From(node->WorldPosition(), node->WorldRotation(), scale) * centred;
}

void Camera::OnEnable() {
  activeCameras->push_back(this);
  Canvas::FitAll();
}

void Camera::OnDisable() {
  std::erase(*activeCameras, Ref<Camera>(this));
  // Must follow the erase, or Main could still give canvases this camera.
  Canvas::FitAll();
}

}  // namespace engine
