#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

/// An orthographic view centred on its node. Everything is drawn through the main camera.
class Camera final : public Component {
 public:
  /// One world unit is 100 reference pixels.
  static constexpr float kDefaultSize = 9.6f;

  /// Half the height of the view, in world units.
  float size = kDefaultSize;
  bool isMain = true;
  /// Shows where nothing is drawn.
  Color background = Color::Hex(0x080620);

  /// The main camera that was enabled last, or a default one at the origin when none is active.
  static Camera& Main();

  /// In world units.
  Vec2 ViewSize() const;
  /// From the reference screen to the world.
  Affine ScreenToWorld() const;
  Vec2 ScreenToWorld(Vec2 screenPoint) const { return ScreenToWorld().Point(screenPoint); }
  Vec2 WorldToScreen(Vec2 worldPoint) const { return ScreenToWorld().Inverse().Point(worldPoint); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
