#include "ui/layout/fitters.h"

#include "engine/render/canvas.h"

void KeepSquareRatio::OnLateFrame() {
  if (node->Size() == appliedSize) return;
  const Ref<Canvas> canvas = node->GetInParents<Canvas>();
  if (!canvas) return;
  const Vec2 whole = canvas->node->Size();
  const Vec2 own = node->SizeDelta();
  node->SetSizeDelta(isHorizontalScreen ? Vec2(own.x, whole.x) : Vec2(whole.y, own.y)).SetPosition(Vec2(0));
  appliedSize = node->Size();
}

namespace kivra {

void FixContentSizeFitter::Change(FitMode& fit, FitMode mode) {
  if (std::exchange(fit, mode) != mode) SetDirty();
}

void FixContentSizeFitter::SetDirty() {
  if (IsActiveAndEnabled() && Layout::IsRebuilding()) {
    MarkNextFrame();
  } else {
    SizeFitter::SetDirty();
  }
}

Routine FixContentSizeFitter::MarkNextFrame() {
  co_await NextFrame();
  SizeFitter::SetDirty();
}

}  // namespace kivra
