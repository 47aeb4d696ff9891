/*
 * Places the hand and picks its animation by flag, tap or drag. In a drag the animator starts each
 * trip through `OnDragStart`; when the move ends, `EndDrag` fires the trigger and puts the hand
 * back at the start for the next trip.
 */
#include "features/tutorial/ui_tutorial_hand.h"

namespace kivra {

void UITutorialHand::Show(const Node& target) {
  Play(touchBoolKey);
  node->SetWorldPosition(target.WorldPosition() + positionOffset);
}

void UITutorialHand::Show(Vec2 position) {
  Play(touchBoolKey);
  node->SetPosition(position + anchorOffset);
}

void UITutorialHand::PlayDrag(Vec2 from, Vec2 to, float duration) {
  dragFrom = from;
  dragTo = to;
  dragDuration = duration;
  // The drag fields are filled by now, since the animation started here leads to `OnDragStart`,
  // which reads them.
  Play(dragBoolKey);
  node->SetPosition(from + anchorOffset);
}

void UITutorialHand::OnDragStart() {
  if (move.IsActive()) return;
  move = Tween::LocalMove(node, dragTo + anchorOffset, dragDuration).Ease(Ease::Linear);
  move.OnComplete({this, &UITutorialHand::EndDrag});
}

void UITutorialHand::EndDrag() {
  animator->SetTrigger(dragEndTriggerKey);
  node->SetPosition(dragFrom + anchorOffset);
}

void UITutorialHand::Hide() {
  move.Kill();
  node->SetActive(false);
  animator->SetFlag(dragBoolKey, false);
  animator->SetFlag(touchBoolKey, false);
  animator->node->SetActive(false);
}

void UITutorialHand::Play(const std::string& flag) {
  // Ends a running move and clears both flags, so that tap and drag are not set together.
  Hide();
  node->SetActive(true);
  animator->node->SetActive(true);
  animator->SetFlag(flag, true);
}

}  // namespace kivra
