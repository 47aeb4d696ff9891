/*
 * Builds the small game content that player tests run on, and drives the boot step that merges the
 * cloud copy. Start installs the definitions anew for each run of the game, over a cloud kept in
 * one folder under the root. SwitchToDevice moves the game to another data folder but leaves that
 * cloud where it is, so devices share it. A device shows what the cloud holds only once
 * SyncWithCloud has run on it.
 */
#include "playerdata/player_fixture.h"

#include "core/game_class_factory.h"
#include "playerdata/remotedata/sync_remote_data.h"

namespace kivra {
namespace {

template <class Asset>
Asset& InstallEmpty() {
  Asset::Install(std::make_unique<Asset>());
  return Asset::Require();
}

template <class Record>
Record& Add(Records<Record>& records, int id, std::string name) {
  Record& record = *records.emplace_back(std::make_shared<Record>());
  record.id = id;
  record.name = std::move(name);
  return record;
}

}  // namespace

void PlayerFixture::Start() {
  EngineTest::Start();
  GlobalConfig::SetSelectedProfile(profile);
  local::InstallCloud(rootFolder / "cloud");
  GameClassFactory::Register<Item, Hat>("Hat");

  GameDefinitionAsset& game = InstallEmpty<GameDefinitionAsset>();
  game.currencies.clear();
  Add(game.currencies, kCoins, "Coins").maxValue = 1000;
  CurrencyDefinition& energy = Add(game.currencies, kEnergy, "Energy");
  energy.growOverTime = true;
  // The energy starts at its cap, so nothing grows until a test spends some.
  energy.initialValue = energy.growMaxValue;
  Add(game.currencies, kTokens, "Tokens").sync = false;
  Add(game.features, kArenaFeature, "Duels").locked = true;

  UserPropertyDefinition& player = InstallEmpty<UserPropertyAsset>().properties;
  Add(player.stats, kLevel, "Level").initValue = 1;
  Add(player.stats, kVip, "Vip").safe = true;
  Add(player.stats, kSpeed, "Speed").initValue = 0.5f;
  Add(player.stats, kLocalStat, "Local").sync = false;
  Add(player.attributes, 31, "UserId").sync = false;
  Add(player.attributes, 32, "Name");

  ItemAsset& items = InstallEmpty<ItemAsset>();
  Add(items.definitions, 1, "Hat");
  Add(Add(items.definitions, 2, "Weapon").stats, kPower, "Power").distinct = true;
  Add(items.items, kCap, "Cap").definitionId = 1;
  Add(items.items, kCrown, "Crown").definitionId = 1;
  Add(items.items, kSword, "Sword").definitionId = 2;
  items.Find(kCap)->initAmount = 3;
  items.Find(kCap)->capacity = 5;

  Add(InstallEmpty<ChestAsset>().chests, kChest, "Crate");

  // Edits come before Init, so that Init works on the edited items.
  if (editContent) editContent();
  items.Init();
}

void PlayerFixture::SwitchToDevice(const std::string& name) {
  // Read before the restart, as the other folder's saves need not hold this id. A name used before
  // leads back to that device's saves: "phone", "tablet", "phone" ends on the first phone's data.
  const std::string userId = UserData::UserId();
  options.dataFolder = rootFolder / name;
  KillAndRestart();
  UserData::SetUserId(userId);
}

bool PlayerFixture::SyncWithCloud(double limitSeconds) {
  const std::shared_ptr<bool> completed = StartSyncWithCloud();
  return RunUntil([&] { return *completed; }, limitSeconds);
}

std::shared_ptr<bool> PlayerFixture::StartSyncWithCloud() {
  auto& step = Scene::Root().AddChild("Boot").Add<SyncRemoteData>();
  MirrorDocuments(step);
  // Shared with the step, which may complete long after this call has returned.
  const auto completed = std::make_shared<bool>(false);
  step.StepIn({scope, [completed] { *completed = true; }}, nullptr);
  return completed;
}

void PlayerFixture::MirrorDocuments(SyncRemoteData& step) { step.Mirror<UserCurrency, UserData, UserInventory>(); }

bool PlayerFixture::LogIn() {
  Await(SynchronizableTime::CacheTimes(UserData::UserId()));
  const bool newDay = Await(UserData::Ins()->UpdateLogin());
  UserCurrency::Ins()->UpdateLogin();
  return newDay;
}

}  // namespace kivra
