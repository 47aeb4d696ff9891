#include "engine/render/scene_renderer.h"

#include "engine/render/camera.h"

namespace engine {

const Texture& SceneRenderer::Render(Pixels size) {
  list.Collect(DrawList::Purpose::Drawing);
  painter.BeginFrame(size, Camera::Main());
  for (const DrawList::Item& item : list.items) {
    MoveToMask(item.mask);
    painter.SetAlpha(item.alpha);
    try {
      item.drawable->Draw(painter);
    } catch (...) {
      LogEscapedException(item.drawable);
    }
  }
  MoveToMask(DrawList::kUnmasked);
  return painter.EndFrame();
}

/// Masks are numbered in hierarchy order, so one with a higher number never encloses one with a lower.
void SceneRenderer::MoveToMask(int wanted) {
  for (; openMask > wanted; openMask = list.masks[openMask].outer) painter.PopMask();
  if (openMask == wanted) return;
  MoveToMask(list.masks[wanted].outer);
  painter.PushMask(*list.masks[wanted].mask);
  openMask = wanted;
}

}  // namespace engine
