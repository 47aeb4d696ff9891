#include "ui/layout/safe_area.h"

#include "engine/render/screen.h"

namespace kivra {
namespace {

constexpr float kTolerance = 1e-6f;

bool IsValid(const Rect& area) { return !std::isnan(area.min.x + area.min.y + area.size.x + area.size.y); }

bool Approximately(float a, float b) {
  constexpr float kSmallest = 8 * std::numeric_limits<float>::denorm_min();
  return std::abs(a - b) < std::max(kTolerance * std::max(std::abs(a), std::abs(b)), kSmallest);
}

}  // namespace

void SafeArea::SetApplyTop(bool apply) {
  applyTop = apply;
  ForceRefresh();
}

void SafeArea::SetApplyBottom(bool apply) {
  applyBottom = apply;
  ForceRefresh();
}

Rect SafeArea::GetSafeArea() { return Screen::SafeArea(); }

void SafeArea::Refresh() {
  if (GetSafeArea() != lastSafeArea) ForceRefresh();
}

void SafeArea::ForceRefresh() {
  const Rect area = GetSafeArea();
  if (!IsValid(area)) return;
  Apply(area);
  onApplied.Raise();
}

void SafeArea::Apply(Rect area) {
  lastSafeArea = area;
  const Vec2 lower = area.min / Screen::Size();
  const Vec2 upper = area.Max() / Screen::Size();
  const Vec2 min{conformX ? lower.x : 0, conformY ? lower.y : 0};
  const Vec2 max{conformX ? upper.x : 1, conformY ? upper.y : 1};
  node->SetAnchors(applyBottom ? min : Vec2(0), applyTop ? max : Vec2(1));
  applyingSafeArea = !Approximately(min.y, 0) || !Approximately(max.y, 1);
}

void InvertSafeArea::OnCreate() {
  if (!ParentSafeArea) ParentSafeArea = node->GetInParents<SafeArea>();
}

void InvertSafeArea::OnFirstFrame() {
  if (!ParentSafeArea) return;
  ParentSafeArea->onApplied.Connect(this, &InvertSafeArea::Apply);
  Apply();
}

void InvertSafeArea::Apply() {
  const Node& panel = ParentSafeArea->Panel();
  const Vec2 fullSize = panel.Size() / (panel.AnchorMax() - panel.AnchorMin());
  if (!squareRatio) node->SetAnchors(Vec2(0), Vec2(1));

  // The corners' offsets from their anchors. An edge that the panel leaves alone is at the screen's already.
  const Vec2 lowerLeft = -fullSize * panel.AnchorMin();
  const Vec2 upperRight = fullSize * (1.f - panel.AnchorMax());
  node->SetSizeDelta(upperRight - lowerLeft).SetPosition(lowerLeft + (upperRight - lowerLeft) * node->Pivot());
  if (squareRatio) node->SetSizeDelta(node->SizeDelta() + Vec2(node->Size().y, 0));
}

}  // namespace kivra
