/*
 * Puts the game on top of the bare application and steps it through its boot. Content is layered
 * through `options.assetOverlays`, where an earlier entry wins over a later one; changes to it
 * count from the next start.
 */
#include "support/game_test.h"

#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "local/cloud/local_cloud.h"
#include "tracking/offerwall/zivodu_redaz.h"

GameTest::GameTest() {
  options = app::WithIdentity(options);
  // Goes in first, ahead of what derived fixtures and `UseContent` append, so written files win.
  options.assetOverlays.push_back(writtenAssets.Path());
}

void GameTest::Start() {
  EngineTest::Start();
  app::InstallGame(game);
  // Runs after the install but before any frame, so a hook set there sees the whole boot.
  OnInstalled();
  if (waitForBoot) FinishBoot();
}

void GameTest::TearDown() {
  // Every paid impression of a player who came without an offer logs this, and most tests play as one.
  static_cast<void>(TakeError(pocket_offer::ZivoduRedaz::kNoTokenForRevenue));
  // Turns the errors still left into failures, so the expected one has to be taken before.
  EngineTest::TearDown();
}

void GameTest::FinishBoot() { ASSERT_TRUE(RunUntil(app::HasBooted)) << "The boot did not end"; }

void GameTest::UseContent(std::string_view name) {
  options.assetOverlays.push_back(Resources::ProgramFolder() / "test_content" / name);
}

void GameTest::WriteAsset(const std::string& path, std::string_view text) {
  Files::WriteAtomically(writtenAssets.Path() / path, text, Files::Survives::Crash);
}

void GameTest::PatchAsset(const std::string& name, std::string_view members) {
  const std::string path = "GameAssets/" + name + ".json";
  std::filesystem::path original = Resources::ProgramFolder() / "assets" / path;
  // Walks from the weakest overlay to the strongest, so the last hit is the file in force. A file
  // written earlier is found last, and a second patch therefore builds on the first.
  for (auto overlay = options.assetOverlays.rbegin(); overlay != options.assetOverlays.rend(); ++overlay) {
    if (std::filesystem::exists(*overlay / path)) original = *overlay / path;
  }

  Json asset = Json::Parse(Files::Read(original));
  const Json patch = Json::Parse(members);
  // A member is replaced whole, without merging nested objects.
  for (const auto& [member, value] : patch.AsMap()) asset.Set(member, value);
  WriteAsset(path, asset.Dump());
}

void GameTest::StartOn(const std::filesystem::path& device) {
  options.dataFolder = device;
  Restart();
  Seconds(1);
}

void GameTest::GoOffline() { Use<local::LocalDocumentStore>().link.offline = true; }
