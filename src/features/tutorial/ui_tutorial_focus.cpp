/*
 * Lays a rectangle over a target or a position and, when zooming, shrinks it there from the size
 * of the screen. `SetStepConfig` comes before a focus call, which reads the padding, offsets and
 * zoom flag that it stored. Touches stay locked from the start of the shrink until its tween
 * completes.
 */
#include "features/tutorial/ui_tutorial_focus.h"

#include "engine/render/screen.h"
#include "features/tutorial/tutorial_asset.h"

namespace kivra {

void UITutorialFocus::SetStepConfig(const TutorialStep* step) {
  if (!step) return;
  zoomIn = !step->skipZoomIn;
  // A forced step without a hand has the mask even when `showMaskedFocus` is off; with a hand, the
  // step must ask for it.
  ShowMaskedFocus = !NonForce && (!step->showHandFocus || step->showMaskedFocus);
  UseOverridedPadding = step->overridePadding;
  OverridedPadding = step->zoomPadding;
  UsePositionOffset = step->overridePosOffset;
  PositionOffset = step->zoomPosOffset;
  UseAnchorPosOffset = step->overrideAnchorPosOffset;
  AnchorPosOffset = step->zoomAnchorPosOffset;
}

void UITutorialFocus::FocusToTarget(const Node& target) {
  // Makes up for the parent's scale: a target at 2 under a parent at 0.5 needs 4 here.
  node->SetPivot(target.Pivot()).SetScale(target.WorldScale() / node->Parent()->WorldScale());
  node->SetWorldPosition(target.WorldPosition() + (UsePositionOffset ? PositionOffset : Vec2(0)));
  OpenHole(target.Size() + (UseOverridedPadding ? OverridedPadding : padding));
  if (!NonForce) SetShown(true);
}

void UITutorialFocus::FocusToPosition(Vec2 position, Vec2 size) {
  node->SetPivot(Anchor::kCentre).SetScale(1).SetPosition(position + (UseAnchorPosOffset ? AnchorPosOffset : Vec2(0)));
  OpenHole(size);
  SetShown(true);
}

void UITutorialFocus::Hide() {
  zoom.Kill(/*complete=*/true);
  SetShown(false);
}

void UITutorialFocus::OpenHole(Vec2 size) {
  unmaskedNode->GetInChildren<Image>(Inactive::Include)->color.a = ShowMaskedFocus ? 1 : 0;
  // The old tween has to go before the size is set, or it would keep writing over it.
  zoom.Kill();
  lockTouchMask->SetEnabled(zoomIn);
  node->SetSizeDelta(zoomIn ? Screen::Size() : size);
  if (!zoomIn) return;
  zoom = Tween::SizeDelta(node, size, zoomDuration).Ease(zoomEase);
  zoom.OnComplete(this, [this] { lockTouchMask->SetEnabled(false); });
}

void UITutorialFocus::SetShown(bool shown) {
  unmaskedNode->SetActive(shown);
  node->SetActive(shown);
}

}  // namespace kivra
