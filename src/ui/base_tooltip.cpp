/*
 * Shows a tooltip beside a target node, reusing the live one where it still fits. Prepare picks or
 * creates the tooltip and records the target's position, and OnShow then places it, choosing a
 * pivot and offset that keep it away from the screen's edges.
 */
#include "ui/base_tooltip.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace kivra {
namespace {

// As shares of the screen
constexpr float kFirstThird = 0.33f;
constexpr float kLastThird = 0.66f;
// Pivots beyond these count as leaning on an edge.
constexpr float kLeftPivot = 0.3f;
constexpr float kRightPivot = 0.6f;

/// Leans towards a near side edge, and hangs under a target at the top.
Vec2 PivotFor(Vec2 shareOfScreen) {
  // A target at 0.9 across and 0.8 up gives the pivot (0.9, 1), so the tooltip extends mostly to
  // the left and downwards. One in the middle third is centred with 0.5.
  const bool nearSide = shareOfScreen.x < kFirstThird || shareOfScreen.x > kLastThird;
  return {nearSide ? shareOfScreen.x : 0.5f, shareOfScreen.y > kLastThird ? 1 : 0};
}

Vec2 AwayFromEdges(Vec2 offset, Vec2 pivot) {
  // Mirrors an offset that would push towards the edge leaned on: with pivot (0.9, 1), an offset
  // of (20, 10) becomes (-20, -10).
  const bool pushesOut = (pivot.x > kRightPivot && offset.x > 0) || (pivot.x < kLeftPivot && offset.x < 0);
  return {pushesOut ? -offset.x : offset.x, pivot.y > 0 ? -offset.y : offset.y};
}

}  // namespace

void BaseTooltip::Show(const std::string& name, Node& target) { Prepare(name, target).UIPopup().Show(Queued::No); }

void BaseTooltip::ShowWithParams(const std::string& name, Node& target, const Params& params) {
  BaseTooltip& tooltip = Prepare(name, target);
  tooltip.SetParams(params);
  tooltip.UIPopup().Show(Queued::No);
}

BaseTooltip& BaseTooltip::Prepare(const std::string& name, Node& target) {
  Ref<BaseTooltip> tooltip = Ins();
  // Reuse needs the same target and name, and a tooltip that is not already on its way out.
  if (!tooltip || tooltip->Hiding() || tooltip->target.Get() != &target || tooltip->UIPopup().Name() != name) {
    if (tooltip) tooltip->Hide();
    tooltip = Create("Tooltip", name)->node->Get<BaseTooltip>();
  }
  tooltip->SetTarget(target);
  return *tooltip;
}

void BaseTooltip::SetTarget(Node& newTarget) {
  target = newTarget;
  // Taken once here; Place works from this copy and does not follow a target that moves later.
  targetPosition = newTarget.WorldPosition();
}

void BaseTooltip::OnShow() {
  *live = this;
  Place();
}

void BaseTooltip::OnHide() {
  // A replaced tooltip can finish hiding after its successor has shown, and must not clear the
  // successor's entry.
  if (live->Get() == this) *live = nullptr;
  PassingPopup::OnHide();
}

void BaseTooltip::Place() {
  const Vec2 pivot = PivotFor(Camera::Main().WorldToScreen(targetPosition) / Screen::Size());
  Node& container = Container();
  container.SetPivot(pivot);
  // The position is local to the container's parent, so the world position is converted before the
  // offset is added.
  container.SetLocalPosition(container.Parent()->WorldToLocal(targetPosition) + AwayFromEdges(offset, pivot));
}

}  // namespace kivra
