/*
 * Keeps a clamped value and draws it on the optional targets. Instant changes, animation steps and
 * new ranges all pass through `Change`, which clamps, redraws and then reports.
 */
#include "engine/widgets/progress_bar.h"

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

namespace engine {

void ProgressBar::SetRange(float newMin, float newMax) {
  min = newMin;
  // `std::clamp` needs a maximum that isn't below the minimum.
  max = std::max(newMin, newMax);
  // Clamps the value again: 8 in a new range of 0 to 5 becomes 5 and is reported.
  Change(value);
}

void ProgressBar::SetValue(float target) {
  if (duration <= 0) return SetValueInstantly(target);
  animation.Kill();
  const auto step = [this](float shown) { Change(shown); };
  animation = Tween::Value(this, value, Clamped(target), duration, step).Ease(ease).Unscaled(unscaledTime);
}

void ProgressBar::SetValueInstantly(float target) {
  animation.Kill();
  Change(target);
}

void ProgressBar::ShowTargets(bool show) {
  if (fill) fill->node->SetActive(show);
  if (bar) bar->SetActive(show);
  for (const Label& label : labels) {
    if (label.text) label.text->node->SetActive(show);
  }
}

void ProgressBar::OnEnable() { Show(); }

// NaN would pass through `std::clamp`, and as it differs from itself it would be reported at each
// change.
float ProgressBar::Clamped(float target) const { return std::isnan(target) ? min : std::clamp(target, min, max); }

void ProgressBar::Change(float newValue) {
  const float previous = std::exchange(value, Clamped(newValue));
  // Targets are redrawn first, so handlers find them up to date.
  Show();
  if (value != previous) onChanged.Raise(value);
}

void ProgressBar::Show() {
  if (fill) fill->fillAmount = Progress();
  if (bar) bar->SetAnchors({0, bar->AnchorMin().y}, {Progress(), bar->AnchorMax().y});
  for (const Label& label : labels) {
    if (!label.text) continue;
    label.text->SetText(label.format ? label.format(*this) : Format("{}%", RoundToInt(Progress() * 100)));
  }
}

}  // namespace engine
