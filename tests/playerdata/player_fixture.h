#pragma once

#include "core/config/global_config.h"
#include "definitions/catalogues/chest_asset.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/items/item_asset.h"
#include "definitions/properties/user_property_asset.h"
#include "local/cloud/local_cloud.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "support/engine_test.h"

namespace kivra {

class Hat final : public Item {};
class SyncRemoteData;

/// A player with a little content of every kind, and a cloud that outlives restarts and changes of device.
class PlayerFixture : public EngineTest {
 protected:
  static constexpr int kCoins = 11, kEnergy = 12, kTokens = 13;
  static constexpr int kLevel = 21, kVip = 22, kSpeed = 23, kLocalStat = 24;
  static constexpr int kCap = 41, kCrown = 42, kSword = 43, kPower = 44;
  static constexpr int kChest = 51, kArenaFeature = 61;
  static constexpr double kDay = 24 * 60 * 60;

  void Start() override;
  /// Kills the game and starts it on an empty data folder, with the same user id.
  void SwitchToDevice(const std::string& name);

  /// Runs the boot step of the cloud copy and says whether it completed in time.
  [[nodiscard]] bool SyncWithCloud(double limitSeconds = 1);
  /// Starts that step, and answers a flag that turns true when it completes.
  std::shared_ptr<bool> StartSyncWithCloud();
  /// The documents that the step merges, in order.
  virtual void MirrorDocuments(SyncRemoteData& step);
  /// Answers whether a new day began.
  bool LogIn();

  template <class T>
  T Await(Task<T> task) {
    EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
    return task.Result();
  }

  static Currency& Coins() { return *UserCurrency::Get(kCoins); }
  static Currency& Energy() { return *UserCurrency::Get(kEnergy); }
  static local::LocalDocumentStore& Store() { return Use<local::LocalDocumentStore>(); }
  static local::LocalCloudFunctions& Functions() { return Use<local::LocalCloudFunctions>(); }

  /// The switches of every start.
  std::shared_ptr<ProfileConfig> profile = std::make_shared<ProfileConfig>();
  /// Changes the content at every later start, before any document is loaded.
  std::function<void()> editContent;
  Scope scope;
  /// The devices' data folders are inside it.
  const std::filesystem::path rootFolder = options.dataFolder;
};

}  // namespace kivra
