#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/tween/animator.h"

namespace kivra {

/// A hand that taps a place, or drags from one to another, again and again. Positions are in the parent's units.
class UITutorialHand : public Component {
 public:
  /// Its drag state must call `OnDragStart`.
  Ref<Animator> animator;
  /// In the world, from a target.
  Vec2 positionOffset{0};
  /// From a position.
  Vec2 anchorOffset{0};
  std::string touchBoolKey = "Touch";
  std::string dragBoolKey = "Drag";
  std::string dragEndTriggerKey = "DragEnd";

  void Show(const Node& target);
  void Show(Vec2 position);
  void PlayDrag(Vec2 from, Vec2 to, float duration);
  /// Ignored while the hand is on its way.
  void OnDragStart();
  void Hide();

 private:
  void Play(const std::string& flag);
  void EndDrag();

  Vec2 dragFrom{0};
  Vec2 dragTo{0};
  float dragDuration = 0;
  Tween move;
};

}  // namespace kivra
