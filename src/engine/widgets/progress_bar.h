#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace engine {

class Image;
class Text;

/// A value within a range, shown on whichever targets are set.
class ProgressBar : public Component {
 public:
  struct Label {
    Ref<Text> text;
    /// A whole percentage when empty.
    std::function<std::string(const ProgressBar&)> format;
  };

  /// Its fill amount follows the progress.
  Ref<Image> fill;
  /// Stretched from its parent's left edge, by its anchors.
  Ref<Node> bar;
  std::vector<Label> labels;
  /// Of `SetValue`, in seconds; 0 is instant.
  float duration = 0;
  Ease ease = Ease::Linear;
  bool unscaledTime = true;

  /// With the value, at every step of an animation too.
  Signal<float> onChanged;

  float Min() const { return min; }
  float Max() const { return max; }
  void SetRange(float newMin, float newMax);

  /// What is shown now.
  float Value() const { return value; }
  /// From 0 to 1.
  float Progress() const { return InverseLerp(min, max, value); }
  /// Clamped to the range.
  void SetValue(float target);
  void SetValueInstantly(float target);
  void SetProgress(float progress) { SetValue(Lerp(min, max, progress)); }

  /// Activates or deactivates the nodes of the fill, the bar and the labels.
  void ShowTargets(bool show);

  void OnEnable() override;

 private:
  float Clamped(float target) const;
  void Change(float newValue);
  void Show();

  float min = 0;
  float max = 1;
  float value = 0;
  Tween animation;
};

}  // namespace engine
