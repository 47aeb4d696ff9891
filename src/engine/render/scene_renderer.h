#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/painter.h"

namespace engine {

/// Draws the scene through the main camera.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, Painter::Mode mode) : painter(renderer, mode) {}

  /// The frame, valid until the next call.
  const Texture& Render(Pixels size);
  const Painter& Pictures() const { return painter; }
  Painter& Pictures() { return painter; }

 private:
  void MoveToMask(int wanted);

  Painter painter;
  DrawList list;
  int openMask = DrawList::kUnmasked;
};

}  // namespace engine
