#pragma once

#include <stdexcept>
#include <string>

#include "core/singleton.h"

// Small components that a scene may place.

/// Draws a money effect's canvas just above the rest of a sorting layer.
class UIMoneyEffect final : public Component {
 public:
  Ref<Node> canvas;
  /// The name of a `SortingLayer`.
  std::string sortingLayerName;

  void OnCreate() override;
};

/// Hooks for a game that reacts to purchases by product id. This one has no need to.
class UIGameManager final : public kivra::SingletonMono<UIGameManager> {
 public:
  void DoIAPThing(const std::string& /*id*/, bool /*isRestore*/) {}
  void HandleBuyIAPSuccess(const std::string& /*id*/, bool /*isRestore*/) {}
};

/// Marks a node; it has no behaviour.
class TriggerCameraFollow final : public Component {};

/// A post-processing effect that the renderer does not have, so asking about it is a mistake.
class RadialBlur final : public Component {
 public:
  bool IsActive() const { throw std::logic_error("RadialBlur::IsActive is not implemented"); }
  bool IsTileCompatible() const { throw std::logic_error("RadialBlur::IsTileCompatible is not implemented"); }
};
