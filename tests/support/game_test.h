#pragma once

#include <string>
#include <string_view>

#include "app/game.h"
#include "support/engine_test.h"

/// The real game in stepped mode, booted before the test begins and again by `Restart` and `KillAndRestart`.
/// Set it up in a derived fixture's constructor, or before a restart.
class GameTest : public EngineTest {
 protected:
  GameTest();

  void Start() override;
  void TearDown() override;
  /// Before the first frame of each start: the place to set up stand-ins and to listen to the boot.
  virtual void OnInstalled() {}
  /// Steps until the loading screen has gone, and fails the test if it stays.
  void FinishBoot();

  /// Lays the folder tests/content/`name` over the assets.
  void UseContent(std::string_view name);
  /// Replaces a file of the assets, such as "GameAssets/Profiles.json", and wins over `UseContent`.
  void WriteAsset(const std::string& path, std::string_view text);
  /// Replaces some top-level members of "GameAssets/`name`.json": `PatchAsset("GlobalConfig", R"({"gameId": "x"})")`.
  void PatchAsset(const std::string& name, std::string_view members);

  /// A quit, and a start on the data folder of another `device` that shares the cloud, with a second of play.
  void StartOn(const std::filesystem::path& device);
  /// Until the next start, nothing reaches the cloud.
  static void GoOffline();

  /// The profile, and the scene to boot into.
  app::GameOptions game;
  /// When false, a start stops before the first frame.
  bool waitForBoot = true;

 private:
  /// Beside the data folder, which holds only what the game puts there.
  TemporaryFolder writtenAssets;
};
