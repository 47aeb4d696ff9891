#pragma once

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace engine {

/// Gives its node the size of the reference screen and keeps it filling a camera's view, so that everything under it
/// is laid out in reference pixels.
class Canvas final : public Component {
 public:
  /// The main camera stands in while this is unset or inactive.
  Ref<Camera> camera;

  /// Adds a child with a canvas to `parent`.
  static Node& Create(Node& parent, std::string name, Sorting sorting);
  /// Makes every canvas follow its camera now, and not only at the end of the frame.
  static void FitAll();

  void OnEnable() override;
  void OnLateFrame() override { Fit(); }
  void OnDisable() override;

 private:
  void Fit();
};

}  // namespace engine
