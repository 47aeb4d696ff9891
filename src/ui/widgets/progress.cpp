/*
 * Draws a value as a fill and a percentage, at once or through a tween that calls Show at each
 * step. percent holds the target from the start, while the bar may still be on its way.
 */
#include "ui/widgets/progress.h"

void UIProgressBar::SetPercent(float value) {
  animation.Kill();
  percent = Clamp01(value);
  // The text gets the unclamped value: 1.2 fills the bar and reads 120%.
  Show(value);
}

void UIProgressBar::SetPercent(float value, float animDuration, float delay, Callback<> callback) {
  animation.Kill();
  const float previous = std::exchange(percent, Clamp01(value));
  // A tween's first step is a frame away, which would show a reused row with the last record's bar.
  if (animDuration <= 0 && delay <= 0) Show(percent);
  animation = Tween::Value(this, previous, percent, animDuration, [this](float step) { Show(step); })
                  .Delay(delay)
                  .OnComplete(std::move(callback));
}

void UIProgressBar::SetText(std::string text) {
  if (progressText) progressText->SetText(std::move(text));
}

void UIProgressBar::OnCreate() {
  if (image) ShowFill(percent);
}

void UIProgressBar::Show(float value) {
  ShowFill(Clamp01(value));
  SetText(Format("{0}%", Saturate<int>(std::round(value * 100))));
}

// Inverse turns 0.25 into 0.75, and 1 into 0.
void UIProgressBar::ShowFill(float value) { image->fillAmount = inverse && value > 0 ? 1 - value : value; }

void UIProgress::SetProgress(std::int64_t progress, std::int64_t require, float duration) {
  SetText(Format("{0} / {1}", progress, require));
  // The cast keeps the fraction, which 3 / 10 in integers would lose.
  if (progressBar) progressBar->SetPercent(require == 0 ? 1 : static_cast<float>(progress) / require, duration);
}

void UIProgress::SetText(std::string text) {
  if (progressText) progressText->SetText(std::move(text));
}
