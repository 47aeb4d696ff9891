/*
 * Takes the application from its first frame to the main scene by running the boot steps in turn.
 * The first frame applies the profile and collects the steps; a run then alternates between
 * `Advance`, which picks the current step, and `Perform`, which announces and starts it. A step
 * answers through one of two callbacks: completion moves the run on, cancellation parks it until
 * the connection returns. When no step is current, the run finishes.
 */
#include "core/boot/boot_loader.h"

#include "core/boot/boot_messages.h"
#include "core/config/global_config.h"
#include "core/core_events.h"
#include "core/debug/fps_display.h"
#include "core/debug/render_scaler.h"
#include "core/device/android_util.h"
#include "core/extensions/list_ext.h"
#include "core/extensions/scene_object_ext.h"
#include "core/internet_connection_watcher.h"
#include "engine/app/application.h"

namespace kivra {
namespace {

constexpr int kTargetFrameRate = 60;

void LogResolution() {
  const Pixels screen = Screen::PixelSize();
  const Pixels drawn = RenderScaler::CurrentResolution();
  Log::Info("{0} - {1} - {2} - {3}", screen.x, screen.y, drawn.x, drawn.y);
}

void ScaleResolution(int targetDPI) {
  const float dpi = Screen::Dpi();
  // With a target of 360, a 480 dpi screen is drawn at 0.75 and a 240 dpi one at 1, never
  // enlarged. A density of 0 also gives 1, which avoids the division.
  CoreEvents::SetScaleFactor(dpi > 0 ? std::min(targetDPI / dpi, 1.f) : 1);
  Screen::SetRenderScale(CoreEvents::ScaleFactor());
}

void ApplyProfile() {
  const GlobalConfig& config = *GlobalConfig::Ins();
  // This comes first because the log and frame rate display settings below are read from the
  // selected profile.
  GlobalConfig::SetSelectedProfile(Profiles::Ins()->Find(config.selectedProfileId));

  if (GlobalConfig::DebugLog()) Scene::Persistent().AddChild("FPS Display").Add<FPSDisplay>(kTargetFrameRate);
  Application::Current().SetTargetFrameRate(kTargetFrameRate);
  Screen::SetKeepAwake(config.screenSleepMode == GlobalConfig::kNeverSleep);
  Log::SetEnabled(GlobalConfig::VerboseLog() || GlobalConfig::DebugLog());
}

}  // namespace

void BootLoader::OnCreate() {
  if (!GlobalConfig::Ins()->resolutionScaling) return;
  LogResolution();
  ScaleResolution(GlobalConfig::Ins()->targetDPI);
  SceneObjectExt::CallInNextFrame(this, LogResolution);
}

void BootLoader::OnEnable() {
  InternetConnectionWatcher::OnNoConnection->Connect(this, [] { Log::Info("BootLoader - OnNoConnection"); });
  InternetConnectionWatcher::OnHaveConnection->Connect(this, &BootLoader::OnHaveConnection);
  // The first enabling comes before `initialized` is set, so `OnFirstFrame` starts that run, once
  // the steps exist.
  if (initialized && bootOnStart) StartBoot();
}

void BootLoader::OnFirstFrame() {
  *running = this;
  ApplyProfile();
  initialized = true;
  CollectSteps();
  if (bootOnStart) StartBoot();
  NotifyFirstFrame();
}

void BootLoader::OnDisable() {
  InternetConnectionWatcher::OnNoConnection->Disconnect(this);
  InternetConnectionWatcher::OnHaveConnection->Disconnect(this);
}

void BootLoader::StartBoot() {
  maxStep = ListExt::Count(bootSteps);
  stepCount = 0;
  startBootEvent.Raise();
  SceneObjectExt::CallInNextFrame(this, [this] {
    Advance();
    Perform();
  });
}

void BootLoader::CollectSteps() {
  bootSteps = node->GetAllInChildren<BootStep>();
  int order = 0;
  // The order is given once, so a step keeps its number after `calledOnce` steps have left the
  // list.
  for (const Ref<BootStep>& step : bootSteps) step->stepOrder = ++order;
}

Routine BootLoader::NotifyFirstFrame() {
  co_await EndOfFrame();
  AndroidUtil::CallJavaStaticMethod("com.kivras.GameWithAdsActivity", "OnGameFirstFrame");
}

void BootLoader::Advance() {
  ++stepCount;
  const Ref<BootStep> finished = currentBootStep;
  // A forced step only replaces the successor of a finished one, never the first step of a run;
  // the exchange clears it, so it is used once.
  currentBootStep = finished && ForceNextStep ? std::exchange(ForceNextStep, {}) : ListExt::Next(bootSteps, finished);
  // The step is erased only after its successor has been looked up, because the lookup starts from
  // its place in the list.
  if (finished && finished->calledOnce) std::erase(bootSteps, finished);

  if (!currentBootStep) return;
  currentBootStep->onStatusUpdate = {
      this, [this](const std::string& status) { EventMessage::SendEvent(bootStatusEvent, status); }};
}

void BootLoader::Perform() {
  if (!currentBootStep) {
    Finish();
    return;
  }
  BootStep& step = *currentBootStep;
  Trace(Format("Boot - Step [{0}]", step.ToString()));
  if (const std::string status = step.Status(); !status.empty()) EventMessage::SendEvent(bootStatusEvent, status);
  // `Advance` has already counted this step, so with four steps the first reports 0.25 and the
  // fourth reports 1 as it starts, not as it ends.
  ProgressMessage::SendEvent(progressEvent, static_cast<float>(stepCount) / maxStep, "");
  onBootStep.Raise(step.StepOrder());

  const auto completed = [this] {
    Advance();
    // Waiting a frame keeps steps that complete at once from nesting their calls, and lets
    // `onStepCompleted` be raised before the next step starts.
    PerformNextFrame();
  };
  // Cancelling leaves the current step and the count alone, so the retry performs the same step
  // with the same progress.
  step.StepIn({this, completed}, {this, [this] { stepCancel = true; }});
}

void BootLoader::PerformNextFrame() {
  SceneObjectExt::CallInNextFrame(this, [this] { Perform(); });
}

Routine BootLoader::Finish() {
  if (sceneLoader) {
    Trace("Boot - Completed");
    // Later runs skip the scene load. `firstBoot` is cleared only in `EndBoot`, so `HasBooted`
    // stays false while the scene loads.
    if (firstBoot) co_await sceneLoader->LoadSceneAsync();
  }
  EndBoot();
}

void BootLoader::EndBoot() {
  firstBoot = false;
  endBootEvent.Raise();
  GameEventTrigger::DoTrigger(bootCompletedEvent);
}

void BootLoader::OnHaveConnection() {
  // Clearing the flag here means that further connection notices don't start a running step twice.
  if (std::exchange(stepCancel, false)) PerformNextFrame();
}

void BootLoader::Trace(const std::string& line) const {
  if (logStep && GlobalConfig::VerboseLog()) Log::Info("{}", line);
}

}  // namespace kivra
