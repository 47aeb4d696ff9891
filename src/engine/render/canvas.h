#pragma once

#include <cstdint>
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
  /// What a fitting follows. While none of it changes, nor the node since, fitting again would set what it holds.
  struct Followed {
    /// Held, so that another camera made where a destroyed one was is not taken for it.
    Ref<Camera> camera;
    float cameraSize = 0;
    Vec2 screen{0};
    std::uint32_t cameraVersion = 0;
    std::uint32_t parentVersion = 0;
    std::uint32_t version = 0;
    bool operator==(const Followed&) const = default;
  };

  Followed Following(Camera& view) const;
  void Fit();

  Followed fitted;
};

}  // namespace engine
