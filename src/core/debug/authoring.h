#pragma once

#include "core/extensions/math_ext.h"

// Small aids for whoever lays out a scene.

/// A reference point, with random noise if wanted.
class Point final : public Component {
 public:
  bool useNoise = false;
  float noiseRadius = 0;
  bool noiseX = false;
  bool noiseY = false;
  bool noiseZ = false;

  // How a tool draws it
  bool GizmoShowNodes = true;
  Color color = Color::White();
  Color radiusColor{0, 1, 1, 1};

  Vec3 GetPosition() const;
  /// Without noise.
  float Distance(const Point& point) const;
};

/// Keeps its node, a child of the scene's root, across scene loads.
class DontDestroy final : public Component {
 public:
  void OnCreate() override { node->KeepAcrossScenes(); }
};

/// Marks a setting that a tool may show but not edit.
struct ReadOnlyAttribute {};

namespace kivra {

/// Marks where a tool puts its scene switcher. It does nothing in the game.
class SceneSwitcherToolbar final : public Component {};

}  // namespace kivra
