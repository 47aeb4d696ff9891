/*
 * Fixture for store tests on the sample content. Its constructor fills `options` and `game` before
 * the first start, and the helpers then act on the running game.
 */
#pragma once

#include "engine/storage/resources.h"
#include "local/auth/local_auth.h"
#include "local/billing/local_billing.h"
#include "local/cloud/local_cloud.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "store/scene/store_templates.h"
#include "support/game_test.h"

namespace kivra {

/// The game on the sample content, booted into an empty canvas.
class StoreTest : public GameTest {
 protected:
  static constexpr int kCash = 102, kCoin = 103, kLevelStat = 11;
  // In seconds, so a day is 24 * 60 * 60 = 86400.
  static constexpr double kMinute = 60, kDay = 24 * 60 * kMinute;

  StoreTest() {
    options.assetOverlays.push_back(Resources::ProgramFolder() / "sample");
    // Fixed here from the first data folder, so `SwitchDevice` moves the device's own data but
    // leaves the cloud in place.
    game.cloudFolder = options.dataFolder / "shared-cloud";
    game.mainScene = [this](Node& root) {
      root.AddChild("Main Camera").Add<Camera>();
      canvas = Canvas::Create(root, "Canvas", {SortingLayer::Views});
    };
  }

  /// From the next start. The deadlines stay on the device.
  void UseCloud() {
    // Replaces the whole "profiles" list, so this is the one profile left.
    PatchAsset("Profiles", R"({"profiles": [{"id": 1, "name": "Cloud", "authenticateUser": true,
                                             "storeRemoteData": true}]})");
  }
  void OnInstalled() override { Use<local::LocalAuth>().SignInAs("ann"); }
  void SwitchDevice() {
    Seconds(1);
    // Appends to the current folder: a second switch plays in "tablet/tablet", another new device.
    options.dataFolder /= "tablet";
    KillAndRestart();
  }
  Json CloudDocument() {
    Seconds(1);
    return Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()});
  }

  void AnswerSheet(std::string_view button) {
    // At sixty frames to the second, 24 frames pass before the tap.
    Seconds(0.4);
    driver.TapButton(button);
    Frames(2);
  }

  static double Balance(int currencyId) { return UserCurrency::Get(currencyId)->Value(); }
  static local::LocalBilling& Billing() { return Use<local::LocalBilling>(); }

  Ref<Node> canvas;
};

}  // namespace kivra
