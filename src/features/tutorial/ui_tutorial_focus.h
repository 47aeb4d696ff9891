#pragma once

#include "engine/prelude.h"
#include "engine/render/image.h"

namespace kivra {

struct TutorialStep;

/// A dark mask with a hole that shrinks onto the thing to press. Its node's rectangle is the hole.
class UITutorialFocus : public Component {
 public:
  /// Enabled while the hole shrinks.
  Ref<Image> lockTouchMask;
  /// Holds the image that frames the hole.
  Ref<Node> unmaskedNode;
  bool zoomIn = true;
  float zoomDuration = 0.5f;
  Ease zoomEase = Ease::InQuad;
  Vec2 padding{20, 20};

  /// For a free tutorial.
  bool NonForce = false;
  // Taken from the step.
  bool ShowMaskedFocus = true;
  bool UseOverridedPadding = false;
  Vec2 OverridedPadding{0};
  bool UsePositionOffset = false;
  Vec2 PositionOffset{0};
  bool UseAnchorPosOffset = false;
  Vec2 AnchorPosOffset{0};

  /// Does nothing for no step.
  void SetStepConfig(const TutorialStep* step);
  /// A free tutorial shows no mask for it.
  void FocusToTarget(const Node& target);
  /// In the parent's units.
  void FocusToPosition(Vec2 position, Vec2 size);
  void Hide();

 private:
  void OpenHole(Vec2 size);
  void SetShown(bool shown);

  Tween zoom;
};

}  // namespace kivra
