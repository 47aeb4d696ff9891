#pragma once

#include <cstdint>
#include <string>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

/// A fill with a percentage.
class UIProgressBar : public Component {
 public:
  /// Its fill amount shows the value.
  Ref<Image> image;
  /// Optional.
  Ref<Text> progressText;
  /// The value set last, from 0 to 1.
  float percent = 0.5f;
  /// The fill shows what is left, except that 0 is still empty.
  bool inverse = false;

  /// The text shows `value` even beyond the ends of the bar.
  void SetPercent(float value);
  /// In game time. A later `SetPercent` calls the animation off, and its callback with it.
  void SetPercent(float value, float animDuration, float delay = 0, Callback<> callback = {});
  void SetText(std::string text);

  void OnCreate() override;

 private:
  void Show(float value);
  void ShowFill(float value);

  Tween animation;
};

/// Progress against a required amount, as "3 / 10" and on a bar. Either may be left out.
class UIProgress : public Component {
 public:
  Ref<Text> progressText;
  Ref<UIProgressBar> progressBar;

  /// Requiring nothing shows a full bar.
  void SetProgress(std::int64_t progress, std::int64_t require, float duration = 0);
  void SetText(std::string text);
};
