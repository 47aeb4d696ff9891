/*
 * Maps progress from 0..1 onto the bar's own range.
 */
#include "game/shell/menu/loading_view.h"

void LoadingView::OnCreate() {
  if (!progressor) progressor = node->GetInChildren<ProgressBar>(Inactive::Include);
}

void LoadingView::OnDisable() {
  // Another view may have become the instance since, and must stay it.
  if (Instance->Get() == this) *Instance = nullptr;
}

void LoadingView::SetProgressNormalized(float value) {
  if (!progressor) return;
  Guarded(this, [&] { progressor->SetValueInstantly(Lerp(progressor->Min(), progressor->Max(), Clamp01(value))); });
}
