#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/canvas.h"

/// Keeps the canvas on its node bound to a live camera of the given name.
class FindCamera final : public Component {
 public:
  std::string cameraName;

  engine::Canvas& Canvas();

  void OnFrame() override;

 private:
  Ref<engine::Canvas> canvas;
};
