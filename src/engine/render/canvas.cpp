#include "engine/render/canvas.h"

#include <vector>

#include "engine/base/services.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

AppLocal<std::vector<Ref<Canvas>>> activeCanvases;

}  // namespace

Node& Canvas::Create(Node& parent, std::string name, Sorting sorting) {
  Node& node = parent.AddChild(std::move(name));
  node.sorting = sorting;
  // Fitted even while it is inactive, so that what is built under it can already be measured.
  node.Add<Canvas>().Fit();
  return node;
}

void Canvas::FitAll() {
  for (const Ref<Canvas>& canvas : *activeCanvases) {
    if (canvas) canvas->Fit();
  }
}

void Canvas::OnEnable() {
  activeCanvases->push_back(this);
  Fit();
}

void Canvas::OnDisable() { std::erase(*activeCanvases, Ref<Canvas>(this)); }

Canvas::Followed Canvas::Following(Camera& view) const {
  return {.camera = &view,
          .cameraSize = view.size,
          .screen = Screen::Size(),
          .cameraVersion = view.node ? view.node->TransformVersion() : 0,
          .parentVersion = node->Parent() ? node->Parent()->TransformVersion() : 0,
          .version = node->TransformVersion()};
}

void Canvas::Fit() {
  Camera& view = camera && camera->IsActiveAndEnabled() ? *camera : Camera::Main();
  // Every canvas is fitted at every frame, and its camera and the screen seldom change.
  if (Following(view) == fitted) return;
  const Affine toWorld = view.ScreenToWorld();
  const Affine toParent = node->Parent() ? node->Parent()->ToWorld().Inverse() * toWorld : toWorld;
  node->SetSize(Screen::Size())
      .SetScale({glm::length(toParent.x), glm::length(toParent.y)})
      .SetRotation(Degrees(std::atan2(toParent.x.y, toParent.x.x)))
      .SetLocalPosition(toParent.Point(node->Pivot() * Screen::Size()));
  fitted = Following(view);
}

}  // namespace engine
