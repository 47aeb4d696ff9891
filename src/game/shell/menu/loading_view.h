#pragma once

#include "engine/prelude.h"
#include "engine/widgets/progress_bar.h"

/// A loading screen's bar, which anybody may move while it is active.
class LoadingView final : public Component {
 public:
  /// The active one, if any.
  inline static AppLocal<Ref<LoadingView>> Instance;

  /// The first among the children unless it is set.
  Ref<ProgressBar> progressor;

  /// Clamped to 0..1.
  void SetProgressNormalized(float value);
  /// 0 without a bar.
  float GetProgressNormalized() const { return progressor ? progressor->Progress() : 0; }

  void OnCreate() override;
  void OnEnable() override { *Instance = this; }
  void OnDisable() override;
};
