#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/boot/boot_step.h"

namespace kivra {

struct SceneLoader {
  std::string sceneName;

  Task<> LoadSceneAsync() const { return Scene::Load(sceneName); }
};

/// Applies the build profile, runs the boot steps on and under its node one by one, and loads the main scene.
/// Its node must outlive that load. No more than one step starts in a frame, and none has a time limit.
class BootLoader final : public Component {
 public:
  /// Starts a run in the first frame, and again whenever the loader is enabled after that.
  bool bootOnStart = false;
  std::string bootStatusEvent = "bootStatus";
  std::string progressEvent = "progressUpdate";
  /// The game event that ends a run; empty for none.
  std::string bootCompletedEvent = "GoToMain";
  /// Traces the steps, if the profile logs verbosely.
  bool logStep = false;
  std::optional<SceneLoader> sceneLoader;

  Signal<> startBootEvent;
  /// With the step's order, each time one is about to be started.
  Signal<int> onBootStep;
  /// Right before `bootCompletedEvent`.
  Signal<> endBootEvent;

  /// Runs next, once, in place of the step that follows the current one.
  Ref<BootStep> ForceNextStep;

  /// Nothing before the loader's first frame.
  static Ref<BootLoader> Ins() { return *running; }

  /// Begins a run over the steps that are left.
  void StartBoot();
  /// Whether a run has ended.
  bool HasBooted() const { return !firstBoot; }

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;

 private:
  void CollectSteps();
  Routine NotifyFirstFrame();
  void Advance();
  void Perform();
  void PerformNextFrame();
  Routine Finish();
  void EndBoot();
  void OnHaveConnection();
  void Trace(const std::string& line) const;

  inline static AppLocal<Ref<BootLoader>> running;

  std::vector<Ref<BootStep>> bootSteps;
  Ref<BootStep> currentBootStep;
  /// The current step waits for the connection.
  bool stepCancel = false;
  bool initialized = false;
  bool firstBoot = true;
  int maxStep = 0;
  int stepCount = 0;
};

}  // namespace kivra
