#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/time/calendar.h"

namespace engine {

struct AppOptions {
  std::string name = "Quendel";
  std::string version;
  std::string identifier;
  int versionCode = 1;

  /// Saves, preferences and caches. One application at a time may use it.
  std::filesystem::path dataFolder;
  /// Searched in order before the assets that came with the program.
  std::vector<std::filesystem::path> assetOverlays;
  /// The link that the application was started with.
  std::string launchLink;
  /// Taken from the system when absent.
  std::optional<std::uint64_t> seed;

  /// For tests and tools: no window and no sound, frames only by `Step`, and requests finish before the next frame.
  bool stepped = false;
  /// Where the calendar begins in stepped mode.
  DateTime steppedStart{2030, 3, 6, 12};
  /// For tests: the system's users and groups, as files in the form of /etc/passwd and /etc/group. The system's own
  /// are asked where these are empty.
  std::filesystem::path usersFile, groupsFile;
};

/// The engine while it runs: one at a time in a process, and nothing of it is left for the next.
class Application final : public Object {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  /// Throws, with a message for the player, when there is no display or the data folder is in use.
  explicit Application(AppOptions options);
  /// Quits cleanly, unless that has happened or `Abandon` was called.
  ~Application() override;

  static Application& Current();
  const AppOptions& Options() const { return options; }

  /// Shows frames until the window is closed, a signal asks to stop or `RequestQuit` is called.
  void Run();
  /// One frame, `seconds` after the last.
  void Step(double seconds = kFrameSeconds);
  void RequestQuit() { quitRequested = true; }
  bool IsQuitting() const { return quitting; }
  /// Makes the application end as a killed process would: no quit hook runs and nothing more is written.
  void Abandon() { abandoned = true; }
  bool IsAbandoned() const { return abandoned; }

  // What the window reports; tests call them too.
  void SetPaused(bool pause);
  void SetFocused(bool focus);
  void OpenLink(const std::string& url);
  bool IsPaused() const { return paused; }
  bool IsFocused() const { return focused; }

  void SetTargetFrameRate(int framesPerSecond) { frameSeconds = 1.0 / framesPerSecond; }

  /// Runs `call` on the main thread at the start of the next frame. The one method that any thread may use.
  static void Post(std::function<void()> call);

 private:
  void Start();
  void RunPosted();
  void Shutdown();
  void Release();

  AppOptions options;
  double frameSeconds = kFrameSeconds;
  bool paused = false;
  bool focused = true;
  bool quitRequested = false;
  bool quitting = false;
  bool abandoned = false;
};

}  // namespace engine
