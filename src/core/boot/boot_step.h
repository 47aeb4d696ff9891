#pragma once

#include <string>

#include "engine/prelude.h"

namespace kivra {

/// One start-up task, on or under the `BootLoader`'s node.
class BootStep : public Component {
 public:
  /// Shown while the step runs; may be a "TXT_" key.
  std::string status;
  /// The step waits for a working connection before it starts.
  bool checkInternet = false;
  /// The step takes part in the first boot run only.
  bool calledOnce = false;

  /// Before the work, and after its completion.
  Signal<> onStepEvent;
  Signal<> onStepCompleted;

  /// `status`, translated.
  std::string Status() const;
  bool CalledOnlyOnce() const { return calledOnce; }
  /// From 1, among the steps that the loader collected.
  int StepOrder() const { return stepOrder; }
  virtual std::string ToString() const { return "Boot Step"; }

  /// For the loader.
  void StepIn(Callback<> completed, Callback<> cancelled);
  /// Exactly once for each start.
  void Complete();
  /// Gives up until the connection is back, when the step is started again.
  void Cancel() { onCancel(); }

 protected:
  /// The work, which ends in `Complete` or `Cancel`, now or later.
  virtual void OnStep() = 0;

  /// For a step that has more to tell than its `status`.
  Callback<const std::string&> onStatusUpdate;
  Callback<float, const std::string&> onProgressUpdate;

 private:
  friend class BootLoader;

  Routine StartWhenOnline();
  void StartWork();

  Callback<> onCompleted;
  Callback<> onCancel;
  int stepOrder = 0;
};

}  // namespace kivra
