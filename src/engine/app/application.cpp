/*
 * Carries the engine from start to quit. Construction clears shared state, claims the data folder
 * and opens a window unless the mode is stepped; `Run` or a caller of `Step` then drives frames,
 * and destruction tells the components, saves and clears the state again. `Step` fixes the order
 * in which the parts of the engine act within a frame. Other threads hand work over through
 * `Post`, whose queue is emptied early in the next frame.
 */
#include "engine/app/application.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/physics/physics.h"
#include "engine/render/window.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/stage.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/widgets/layout.h"

namespace engine {
namespace {

constinit Application* current = nullptr;
constinit std::mutex postedMutex;
constinit std::vector<std::function<void()>> posted;

// Takes the whole queue under the lock and lets the caller run it without, so a posted call may
// itself use `Post` without a deadlock. What it posts waits for the next frame.
std::vector<std::function<void()>> TakePosted() {
  const std::scoped_lock lock(postedMutex);
  return std::exchange(posted, {});
}

}  // namespace

Application::Application(AppOptions appOptions) : options(std::move(appOptions)) {
  if (current) throw std::logic_error("An application is running already: destroy it before starting another");
  detail::DestroyAllState();
  // Set before `Start`, so that whatever runs in there can already use `Current`.
  current = this;
  try {
    // Every file below it is named from this path, so a later change of the working folder moves nothing.
    if (!options.dataFolder.empty()) options.dataFolder = std::filesystem::absolute(options.dataFolder);
    Start();
  } catch (...) {
    // The destructor does not run when a constructor throws. Without this, `current` would point
    // at a dead object and every later start would be refused.
    Release();
    throw;
  }
}

Application::~Application() {
  // Comes first because the quit hooks and the saving still use the services that `Release`
  // destroys.
  Shutdown();
  Release();
}

Application& Application::Current() {
  if (!current) throw std::logic_error("No application is running: create an engine::Application first");
  return *current;
}

void Application::Start() {
  Log::SetEnabled(true);
  DataFolder::Claim();
  if (options.stepped) Calendar::Simulate(options.steppedStart);
  // A given seed is used as it is, even 0; the system is asked just when there is none.
  Random::Seed(options.seed ? *options.seed : std::random_device()());
  if (!options.stepped) Provide<Window>(std::make_shared<Window>(options.name));
}

void Application::Run() {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  Window& window = Use<Window>();
  auto last = Clock::now();
  auto due = last;
  while (!quitRequested) {
    window.PumpEvents(*this);
    // Events are still pumped, so the window can report the end of the pause. Posted calls wait,
    // as `Step` is what runs them.
    if (paused) continue;
    const auto now = Clock::now();
    Step(Seconds(now - std::exchange(last, now)).count());
    // Counted from when the frame was due, so that oversleeping does not add up; a slow frame is not caught up on.
    due = std::max(due + std::chrono::duration_cast<Clock::duration>(Seconds(frameSeconds)), Clock::now());
    // At 60 frames per second, a 5 ms step leaves about 11.7 ms to sleep; after a 20 ms step `due`
    // is already now, and this returns at once.
    std::this_thread::sleep_until(due);
  }
}

void Application::Step(double seconds) {
  Stage& stage = Service<Stage>();
  auto& scheduler = Service<detail::Scheduler>();

  Time::Advance(seconds);
  RunPosted();
  Http::Poll();
  // Repeated before the late hooks and before the layout, so that components created in between
  // have had their first-frame hook by then.
  stage.RunFirstFrameHooks();
  Input::Update();
  Physics::Update();
  stage.RunFrameHooks();
  Tween::UpdateAll();
  scheduler.ResumeDue();
  stage.RunFirstFrameHooks();
  stage.RunLateFrameHooks();
  stage.RunFirstFrameHooks();
  // Runs after the hooks, tweens and routines that may move or resize things, so that `Present`
  // shows the settled layout.
  Layout::Update();

  if (Window* window = TryUse<Window>()) window->Present();

  scheduler.ResumeAtEndOfFrame();
  stage.RunEndOfFrameHooks();
  stage.FreeDestroyed();
  // Comes after the frame's hooks, so a scene that one of them requests does not replace the
  // current one midway.
  stage.LoadRequestedScene();
  Service<Audio>().Update();
}

void Application::SetPaused(bool pause) {
  if (std::exchange(paused, pause) == pause) return;
  Service<Stage>().Broadcast([pause](Component& component) { component.OnAppPause(pause); });
  if (!pause) return;
  // Saved after the broadcast, so that what components store in `OnAppPause` is included.
  Preferences::Save();
  Service<Audio>().Update();  // There may be no further frame to silence the sounds in.
}

void Application::SetFocused(bool focus) {
  if (std::exchange(focused, focus) == focus) return;
  Service<Stage>().Broadcast([focus](Component& component) { component.OnAppFocus(focus); });
}

void Application::OpenLink(const std::string& url) {
  Service<Stage>().Broadcast([&](Component& component) { component.OnAppLink(url); });
}

void Application::Post(std::function<void()> call) {
  const std::scoped_lock lock(postedMutex);
  posted.push_back(std::move(call));
}

void Application::RunPosted() {
  for (const auto& call : TakePosted()) Guarded(this, call);
}

void Application::Shutdown() {
  // Set before the hooks run, so that they see `IsQuitting` as true.
  quitting = true;
  Stage& stage = Service<Stage>();
  if (!abandoned) stage.Broadcast([](Component& component) { component.OnAppQuit(); });
  stage.Clear(/*runHooks=*/!abandoned);
  if (abandoned) return;
  // Saved after the quit hooks and the clearing of the stage, to include what those write.
  Preferences::Save();
  Http::Flush();
}

void Application::Release() {
  detail::DestroyAllState();
  // Calls still waiting are dropped, not run, including those posted while the state was being
  // destroyed.
  TakePosted();
  current = nullptr;
}

}  // namespace engine
