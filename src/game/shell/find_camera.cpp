/*
 * Keeps the canvas bound to an enabled camera of the given name, searching the scene again each
 * frame while none is bound or the bound one is inactive.
 */
#include "game/shell/find_camera.h"

Canvas& FindCamera::Canvas() {
  if (!canvas) canvas = node->Get<engine::Canvas>();
  return *canvas;
}

void FindCamera::OnFrame() {
  Ref<Camera>& bound = Canvas().camera;
  if (bound && bound->node->IsActiveInHierarchy()) return;

  const std::vector<Ref<Camera>> cameras = Scene::FindComponents<Camera>();
  const auto named = std::ranges::find_if(
      cameras, [this](const Ref<Camera>& each) { return each->IsEnabled() && each->node->name == cameraName; });
  bound = named == cameras.end() ? nullptr : *named;
}
