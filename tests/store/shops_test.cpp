#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/remote_data_manager.h"
#include "playerdata/sync_date.h"
#include "playerdata/user_inventory.h"
#include "sdk/cloud/document_values.h"
#include "store/shops/user_shop.h"
#include "store/store_test.h"
#include "support/same_moment.h"
#include "support/saves.h"
#include "ui/scene/widget_templates.h"

namespace kivra {
namespace {

using Ids = std::vector<int>;

constexpr int kFixedShop = 501, kHourlyShop = 502;
constexpr int kLastOne = 1, kEndless = 2, kBroken = 3, kFreebie = 4, kSparks = 11, kSurprise = 12;
constexpr int kSparkItem = 1101;
const Json kNewer = Json::Map{{"since", 7}, {"more", Json::Map{{"deep", Json::Array{1, "two"}}}}};

constexpr const char* kCatalogue = R"({
  "groups": [
    {"id": 501, "definitionId": 512, "removeItemOutStock": true, "sync": true},
    {"id": 502, "definitionId": 512, "refreshConfig": {"enabled": true, "maxSlot": 0, "period": 60}}],
  "datas": [
    {"id": 1, "shopId": 501, "type": "Currency", "contentId": 103, "contentValue": 7, "quantity": 1,
     "price": {"currencyId": 102, "value": 120}},
    {"id": 2, "shopId": 501, "type": "Chest", "contentId": 1401, "price": {"currencyId": 102, "value": 10}},
    {"id": 3, "shopId": 501, "type": "Item", "contentId": 99, "quantity": 1, "price": {"currencyId": 102, "value": 1}},
    {"id": 4, "shopId": 501, "type": "All", "quantity": 1, "price": {"currencyId": 102, "value": 0}},
    {"id": 11, "shopId": 502, "type": "Item", "contentId": 1101, "contentValue": 3, "quantity": 2,
     "price": {"currencyId": 102, "value": 20}},
    {"id": 12, "shopId": 502, "type": "Random", "contentId": 1301, "price": {"currencyId": 102, "value": 1}}]})";

class Shops : public StoreTest {
 protected:
  Shops() { PatchAsset("ShopAsset", kCatalogue); }

  void Open(int shopId) {
    screen = kit::AddShop(*canvas, shopId, {{}, {1000, 800}});
    Frames(3);
  }
  UIShopItem& Row(int offerId) {
    return *ListExt::Find(screen->UIShopItems(),
                          [&](const auto& row) { return row->ShopItem()->DetailId() == offerId; });
  }
  void Tap(int offerId) { driver.Tap(Row(offerId).button->node); }

  static Ids OffersOf(int shopId) { return ListExt::Map(UserShop::Ins()->FindShopItems(shopId), &ShopItem::DetailId); }
  static ShopItem& Hourly(int offerId) { return *UserShop::Ins()->Find(kHourlyShop)->FindShopItem(offerId); }
  static std::int64_t Owned(int itemId) { return UserInventory::FindOrCreate(itemId)->Amount(); }

  Ref<UIShop> screen;
};

class CloudShops : public Shops {
 protected:
  CloudShops() { UseCloud(); }

  /// Offline, an hour passes; the hourly shop refills as it opens, and sparks are bought there.
  void BuyAfterAnHourOffline() {
    GoOffline();
    Calendar::Advance(60 * kMinute);
    Seconds(2);
    Open(kHourlyShop);
    Tap(kSparks);
    Seconds(1);
  }
};

TEST_F(CloudShops, APurchaseLastsEverywhereUntilTheRefill) {
  const std::int64_t sparks = Owned(kSparkItem);
  const int drawn = Hourly(kSurprise).ContentId();
  Open(kHourlyShop);
  Tap(kSparks);
  KillAndRestart();
  EXPECT_EQ(Balance(kCash), 100);
  EXPECT_EQ(Owned(kSparkItem), sparks + 3);
  EXPECT_EQ(CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"], Json(1));

  SwitchDevice();
  EXPECT_EQ(Hourly(kSparks).Quantity(), 1);
  Open(kHourlyShop);
  const std::int64_t surprises = Owned(drawn);
  Tap(kSurprise);
  EXPECT_EQ(Owned(drawn), surprises + 1);
  Tap(kSparks);
  EXPECT_TRUE(Row(kSparks).outStockNode->IsActiveSelf());
  EXPECT_FALSE(Row(kSparks).button->interactable);

  Calendar::Advance(60 * kMinute);
  EXPECT_EQ(CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"], Json(2));
  EXPECT_TRUE(Row(kSparks).button->interactable);
}

TEST_F(CloudShops, ARefillThatAnotherDeviceMadeAtTheSameDeadlineStandsAndEveryBuyComesOffIt) {
  const auto stock = [&] { return CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"]; };
  Open(kHourlyShop);
  Tap(kSparks);
  EXPECT_EQ(stock(), Json(1));

  // At each deadline the tablet's refill lands first, and in the second hour the tablet buys one of it at once.
  for (const int tabletBuys : {0, 1}) {
    SCOPED_TRACE(tabletBuys);
    AtTheSameMoment tablet(
        Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
        [](const AtTheSameMoment::Fields& fields) { return fields.contains("Shops.502"); },
        [&](AtTheSameMoment::Fields& fields) {
          sdk::SetField(fields["Shops.502"], "ShopItems.11.Quantity", 2 - tabletBuys);
        });
    Calendar::Advance(60 * kMinute);
    EXPECT_EQ(stock(), Json(2 - tabletBuys));
    EXPECT_TRUE(tablet.Wrote());
    EXPECT_EQ(Hourly(kSparks).Quantity(), 2 - tabletBuys);
    Tap(kSparks);
    EXPECT_EQ(stock(), Json(1 - tabletBuys));
  }
  KillAndRestart();
  EXPECT_EQ(Hourly(kSparks).Quantity(), 0);
}

TEST_F(CloudShops, WhereAnotherDevicesRefillOfTheSameHourLandsFirstItsOffersAreSoldAndWhatWasSoldHereComesOffThem) {
  const auto stored = [&] { return CloudDocument()["Shops"]["502"]; };
  Seconds(1);
  // Right before the phone's refill reaches the store, the tablet's lands: made a few seconds later, with the other
  // item drawn for the surprise, and one spark sold.
  const auto tabletRefillsFirst = [&] {
    return std::make_unique<AtTheSameMoment>(
        Use<local::LocalDocumentStore>(), sdk::DocumentReference{"Users", UserData::UserId()},
        AtTheSameMoment::Touching("Shops.502"), [](AtTheSameMoment::Fields& fields) {
          Json shop = fields["Shops.502"];
          sdk::SetField(shop, "NextRefreshTime", Json(shop["NextRefreshTime"].AsTimestamp().AddSeconds(5)));
          sdk::SetField(shop, "ShopItems.11.Quantity", 1);
          sdk::SetField(shop, "ShopItems.12.ContentId",
                        shop["ShopItems"]["12"]["ContentId"] == Json(1101) ? 1102 : 1101);
          fields = {{"Shops.502", shop}, {"Writes.another-device", 1}};
        });
  };
  const auto expectTheTablets = [&](int sparks) {
    const Json theirs = stored();
    EXPECT_EQ(theirs["ShopItems"]["11"]["Quantity"], Json(sparks));
    EXPECT_EQ(Hourly(kSparks).Quantity(), sparks);
    EXPECT_EQ(Json(Hourly(kSurprise).DrawnId()), theirs["ShopItems"]["12"]["ContentId"]);
    EXPECT_EQ(
        Archive::Write(remotedata::Timestamp::FromLocal(UserShop::Ins()->Find(kHourlyShop)->refreshTime.LocalTime())),
        theirs["NextRefreshTime"]);
  };

  // Online: the spark bought after the refusal comes off the tablet's stock.
  {
    const auto tablet = tabletRefillsFirst();
    Calendar::Advance(60 * kMinute);
    Seconds(2);
    ASSERT_TRUE(tablet->Wrote());
    expectTheTablets(1);
    Open(kHourlyShop);
    Tap(kSparks);
    expectTheTablets(0);
  }
  // Offline: the spark bought of the phone's own draw comes off it as well.
  BuyAfterAnHourOffline();
  const auto tablet = tabletRefillsFirst();
  Use<local::LocalDocumentStore>().link.offline = false;
  Seconds(2);
  ASSERT_TRUE(tablet->Wrote());
  expectTheTablets(0);
  KillAndRestart();
  expectTheTablets(0);
}

TEST_F(CloudShops, ABuyOfTheHourBeforeAnotherDevicesRefillTakesNothingFromIt) {
  const auto stock = [&] { return CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"]; };
  Seconds(1);
  // The tablet's refill at the next deadline, which it reached first.
  Json refill = CloudDocument()["Shops"]["502"];
  ASSERT_EQ(refill["ShopItems"]["11"]["Quantity"], Json(2));
  sdk::SetField(refill, "NextRefreshTime", Json(refill["NextRefreshTime"].AsTimestamp().AddSeconds(60 * kMinute)));
  AtTheSameMoment tablet(Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
                         AtTheSameMoment::Touching("Shops.502"),
                         AtTheSameMoment::Writes({{"Shops.502", refill}},
                                                 [](std::string_view path) { return !path.starts_with("Shops."); }));
  Open(kHourlyShop);
  Tap(kSparks);
  Seconds(1);
  ASSERT_TRUE(tablet.Wrote());
  EXPECT_EQ(stock(), Json(2));

  // This device's refill at the same deadline: the tablet's stands, and the next buy comes off it.
  Calendar::Advance(60 * kMinute);
  Seconds(2);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 2);
  Tap(kSparks);
  EXPECT_EQ(stock(), Json(1));
  KillAndRestart();
  EXPECT_EQ(Hourly(kSparks).Quantity(), 1);
}

TEST_F(CloudShops, WhatTwoDevicesBuyOfflineComesOffTheStockOnceEach) {
  const std::filesystem::path phone = options.dataFolder, tablet = phone / "tablet";
  const auto buyOffline = [&] {
    GoOffline();
    Open(kHourlyShop);
    Tap(kSparks);
    EXPECT_EQ(Hourly(kSparks).Quantity(), 1);
    Seconds(1);
  };
  Seconds(1);
  buyOffline();
  StartOn(tablet);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 2);
  buyOffline();
  StartOn(phone);
  StartOn(tablet);
  StartOn(phone);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 0);
  EXPECT_EQ(Balance(kCash), 80);
  EXPECT_EQ(CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"], Json(0));
  StartOn(tablet);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 0);
}

/// With the account's deadlines on the server.
class CloudShopsOnServerTime : public CloudShops {
 protected:
  CloudShopsOnServerTime() {
    PatchAsset("Profiles", R"({"profiles": [{"id": 1, "name": "Cloud", "authenticateUser": true,
                                             "storeRemoteData": true, "syncDate": true}]})");
  }
};

TEST_F(CloudShopsOnServerTime, AnotherDevicesRefillThatHasNotArrivedIsMetWithTheNewOffersAndEveryLaterBuyCountsInIt) {
  const auto stock = [&] { return CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"]; };
  Seconds(1);
  Open(kHourlyShop);
  Tap(kSparks);
  ASSERT_EQ(stock(), Json(1));

  // The tablet refills at the next deadline, which moves the account's, and buys one there; its refill reaches the
  // store only right before this device's next write to the shop.
  const Task<double> pushed = SyncDate::PushSeconds(UserData::UserId(), kHourlyShop, 2 * 60 * 60);
  ASSERT_TRUE(RunUntil([&] { return pushed.IsDone(); }, 2));
  AtTheSameMoment tablet(
      Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
      [](const AtTheSameMoment::Fields& fields) { return fields.contains("Shops.502"); },
      [](AtTheSameMoment::Fields& fields) { sdk::SetField(fields["Shops.502"], "ShopItems.11.Quantity", 1); });
  Calendar::Advance(60 * kMinute);
  Seconds(2);
  EXPECT_TRUE(tablet.Wrote());
  EXPECT_EQ(Hourly(kSparks).Quantity(), 1);
  Tap(kSparks);
  EXPECT_EQ(stock(), Json(0));
  KillAndRestart();
  EXPECT_EQ(Hourly(kSparks).Quantity(), 0);
}

/// With another device's record of the hourly shop, when `theirs` holds one, written at a start just before this
/// device's first write there.
class CloudShopsRacedAtAStart : public CloudShops {
 protected:
  void OnInstalled() override {
    CloudShops::OnInstalled();
    tablet.reset();
    if (!theirs) return;
    tablet.emplace(Use<local::LocalDocumentStore>(), sdk::DocumentReference{"Users", "ann"},
                   AtTheSameMoment::Touching("Shops.502"),
                   AtTheSameMoment::Writes({{"Shops.502", *theirs}}, AtTheSameMoment::OwnNote));
  }

  std::optional<Json> theirs;
  std::optional<AtTheSameMoment> tablet;
};

TEST_F(CloudShopsRacedAtAStart, WhatAKillLeftUnsentMeetsAnotherDevicesRefillAsItWouldHaveWhenItWasMade) {
  const auto stock = [&] { return CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"]; };
  // The tablet's refill at the deadline after that of `shop`, with `left` in stock.
  const auto refillOf = [](Json shop, int left) {
    sdk::SetField(shop, "NextRefreshTime", Json(shop["NextRefreshTime"].AsTimestamp().AddSeconds(60 * kMinute)));
    sdk::SetField(shop, "ShopItems.11.Quantity", left);
    return shop;
  };
  Seconds(1);
  ASSERT_EQ(stock(), Json(2));

  // A buy of the hour before: the tablet's refill stands whole.
  GoOffline();
  Open(kHourlyShop);
  Tap(kSparks);
  Seconds(1);
  theirs = refillOf(CloudDocument()["Shops"]["502"], 2);
  KillAndRestart();
  EXPECT_EQ(stock(), Json(2));
  EXPECT_TRUE(tablet->Wrote());
  theirs.reset();
  Calendar::Advance(60 * kMinute);
  Seconds(2);
  EXPECT_EQ(stock(), Json(2));
  EXPECT_EQ(Hourly(kSparks).Quantity(), 2);

  // The phone's refill at the next deadline and a buy of it, with one bought before; the tablet's refill of the same
  // deadline, of which it bought one, lands first. A newer build has kept members of its own beside their meanings.
  Open(kHourlyShop);
  Tap(kSparks);
  ASSERT_EQ(stock(), Json(1));
  const Json beforeTheRefill = CloudDocument()["Shops"]["502"];
  BuyAfterAnHourOffline();
  ASSERT_EQ(Hourly(kSparks).Quantity(), 1);
  EditSave(remotedata::CloudOutbox::kName, [](Json& saved) {
    Json& packed = saved.AsMap()["parcels"].AsMap()["Users/ann"];
    Json parcel = sdk::UnpackDocument(packed.AsString());
    Json::Map& meanings = parcel.AsMap()["meanings"].AsMap();
    ASSERT_TRUE(meanings["Shops.502"]["left"].IsMap());
    for (auto& [path, meaning] : meanings) {
      meaning.AsMap()["newer"] = kNewer;
      if (meaning["left"].IsMap()) meaning.AsMap()["left"].AsMap()["newer"] = kNewer;
    }
    parcel.AsMap()["meanings"].AsMap()["newer"] = kNewer;
    packed = sdk::PackDocument(parcel);
  });
  theirs = refillOf(beforeTheRefill, 1);
  KillAndRestart();
  EXPECT_EQ(stock(), Json(0));
  EXPECT_TRUE(tablet->Wrote());
  KillAndRestart();
  EXPECT_EQ(Hourly(kSparks).Quantity(), 0);
}

TEST_F(CloudShops, AKeptRefillAndABuyOfItOutliveAKillWhateverAnotherDeviceBoughtOfTheHourBefore) {
  const auto stock = [&] { return CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"]; };
  Seconds(1);
  ASSERT_EQ(stock(), Json(2));
  const DateTime hourBefore = CloudDocument()["Shops"]["502"]["NextRefreshTime"].AsTimestamp();
  BuyAfterAnHourOffline();
  ASSERT_EQ(Hourly(kSparks).Quantity(), 1);
  // The tablet, which has not reached the deadline, buys one of the stock of the hour before.
  app->Abandon();
  auto& store = Use<local::LocalDocumentStore>();
  store.link.offline = false;
  store.Update({"Users", UserData::UserId()}, {{"Shops.502.ShopItems.11.Quantity", 1}}).Result();
  KillAndRestart();
  EXPECT_EQ(stock(), Json(1));
  EXPECT_TRUE(CloudDocument()["Shops"]["502"]["NextRefreshTime"].AsTimestamp() > hourBefore);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 1);
  KillAndRestart();
  EXPECT_EQ(Hourly(kSparks).Quantity(), 1);
}

/// The hourly shop with nine sparks in stock, so that a buy counted twice cannot hide at 0; with `writesLost`, no
/// write of a start reaches the cloud, though the start reads it, and with `holdingWrites` the first is kept in `held`,
/// as a write held up on the way.
class CloudShopsOfNine : public CloudShops {
 protected:
  /// Kills the game and copies its data folder whole into `copies`, as a second device's: the copy's path.
  std::filesystem::path KillAndCopyTheFolder(const TemporaryFolder& copies) {
    app->Abandon();
    std::filesystem::path copy = copies.Path() / "tablet";
    std::filesystem::copy(options.dataFolder, copy, std::filesystem::copy_options::recursive);
    return copy;
  }
  CloudShopsOfNine() {
    std::string catalogue = kCatalogue;
    const std::string two = R"("quantity": 2,)";
    catalogue.replace(catalogue.find(two), two.size(), R"("quantity": 9,)");
    PatchAsset("ShopAsset", catalogue);
  }
  void OnInstalled() override {
    auto& store = Use<local::LocalDocumentStore>();
    store.link.onRequest.Connect(listening, [this, &store](const std::string& operation, const Json& sent) {
      if (writesLost && operation == "update") store.link.offline = true;
      if (writeAnswersLost) store.link.answersLost = operation == "update";
      if (holdingWrites && operation == "update") {
        if (held.empty() && sent["fields"].IsMap()) held = sent["fields"].AsMap();
        store.link.offline = true;
      }
    });
  }

  bool writesLost = false;
  bool holdingWrites = false;
  Json::Map held;
  /// Writes are carried out, and their answers lost.
  bool writeAnswersLost = false;
  Scope listening;
};

TEST_F(CloudShopsOfNine, ABuyThatACopiedFolderCarriesOnComesOffTheStockOnceWhateverElseTheShopHolds) {
  const auto stock = [&] { return CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"]; };
  Seconds(1);
  ASSERT_EQ(stock(), Json(9));
  // Another device buys two, and a newer build there keeps a member of its own in the shop; the phone, offline, buys
  // one.
  Use<local::LocalDocumentStore>()
      .Update({"Users", UserData::UserId()},
              {{"Shops.502.ShopItems.11.Quantity", 7}, {"Shops.502.Newer", Json::Map{{"since", 7}}}})
      .Result();
  GoOffline();
  Open(kHourlyShop);
  Tap(kSparks);
  Seconds(1);

  // The phone is killed with its buy unsent, and its folder copied whole to the tablet, which carries the buy on
  // but is killed before anything it writes arrives.
  const std::filesystem::path phone = options.dataFolder;
  TemporaryFolder copies;
  const std::filesystem::path tablet = KillAndCopyTheFolder(copies);
  writesLost = true;
  StartOn(tablet);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 6);
  EXPECT_EQ(stock(), Json(7));
  app->Abandon();
  writesLost = false;

  // Whichever sends it first, the other finds it there.
  StartOn(phone);
  EXPECT_EQ(stock(), Json(6));
  StartOn(tablet);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 6);
  EXPECT_EQ(stock(), Json(6));
  StartOn(phone);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 6);
}

TEST_F(CloudShopsOfNine, ARefillAndABuyThatArrivedUnansweredCountOnceBesideABuyKeptAfterThem) {
  const auto stock = [&] { return CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"]; };
  Seconds(1);
  ASSERT_EQ(stock(), Json(9));
  BuyAfterAnHourOffline();
  // The refill and the buy reach the store, and the answer is lost; offline again, the phone buys another and is
  // killed.
  local::LocalDocumentStore& store = Use<local::LocalDocumentStore>();
  store.link.offline = false;
  writeAnswersLost = true;
  remotedata::RemoteDataManager::Update();
  Frames(1);
  writeAnswersLost = store.link.answersLost = false;
  GoOffline();
  ASSERT_EQ(store.Read({"Users", UserData::UserId()})["Shops"]["502"]["ShopItems"]["11"]["Quantity"], Json(8));
  Tap(kSparks);
  Seconds(1);
  ASSERT_EQ(Hourly(kSparks).Quantity(), 7);
  KillAndRestart();
  EXPECT_EQ(Hourly(kSparks).Quantity(), 7);
  EXPECT_EQ(stock(), Json(7));
}

TEST_F(CloudShopsOfNine, ARefillAndABuyThatACopiedFolderWritesFirstCountOnceOnTheDeviceThatMadeThem) {
  const auto stock = [&] { return CloudDocument()["Shops"]["502"]["ShopItems"]["11"]["Quantity"]; };
  Seconds(1);
  ASSERT_EQ(stock(), Json(9));
  BuyAfterAnHourOffline();
  ASSERT_EQ(Hourly(kSparks).Quantity(), 8);

  // The phone is killed with its refill and buy unsent, and its folder copied whole to the tablet, which carries both
  // on at its start; that write is held up on the way.
  const std::filesystem::path phone = options.dataFolder;
  TemporaryFolder copies;
  const std::filesystem::path tablet = KillAndCopyTheFolder(copies);
  holdingWrites = true;
  StartOn(tablet);
  app->Abandon();
  holdingWrites = false;
  ASSERT_TRUE(AtTheSameMoment::Touching("Shops.502")(held));

  // The phone starts again and carries the same on; the tablet's write lands before anything of the phone's leaves.
  writesLost = true;
  StartOn(phone);
  writesLost = false;
  ASSERT_EQ(stock(), Json(9));
  local::LocalDocumentStore& store = Use<local::LocalDocumentStore>();
  store.link.offline = false;
  store.Update({"Users", UserData::UserId()}, held).Result();
  Seconds(3);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 8);
  EXPECT_EQ(stock(), Json(8));
  KillAndRestart();
  EXPECT_EQ(Hourly(kSparks).Quantity(), 8);
  EXPECT_EQ(stock(), Json(8));
}

TEST_F(CloudShops, ASoldOutOfferLeavesAFixedShopForGood) {
  const double coins = Balance(kCoin);
  Open(kFixedShop);
  Tap(kLastOne);
  EXPECT_EQ(Balance(kCash), 0);
  EXPECT_EQ(Balance(kCoin), coins + 7);
  EXPECT_FALSE(Row(kEndless).button->interactable);
  EXPECT_FALSE(CloudDocument()["Shops"]["501"]["ShopItems"].Find("1"));
  KillAndRestart();
  EXPECT_EQ(OffersOf(kFixedShop), (Ids{kEndless, kBroken, kFreebie}));
}

TEST_F(Shops, MissingContentCostsNothingAndAnUnlimitedOfferNeverRunsOut) {
  Open(kFixedShop);
  Tap(kBroken);
  EXPECT_TRUE(TakeError("its content 99 is missing"));
  EXPECT_EQ(Row(kBroken).ShopItem()->Quantity(), 1);

  int chests = 0;
  screen->onBuyChest.Connect(canvas, [&](auto&, auto&) { ++chests; });
  for (int tap = 0; tap < 2; ++tap) Tap(kEndless);
  EXPECT_EQ(chests, 2);
  EXPECT_EQ(Balance(kCash), 100);
}

TEST_F(Shops, AFreeOfferSaysSoAndLightsTheBadgeUntilItIsTaken) {
  UINotify& badge = kit::AddBadge(*canvas, NotifyType::Shop);
  badge.shopId = kFixedShop;
  Open(kFixedShop);
  EXPECT_TRUE(badge.node->IsActiveSelf());
  EXPECT_EQ(Row(kFreebie).price->priceText->GetText(), "Free");
  Tap(kFreebie);
  EXPECT_FALSE(badge.node->IsActiveSelf());

  Row(kEndless).price->SetPriceValue(0);
  EXPECT_EQ(ShopAsset::Require().Find(kEndless)->price.value, 10);
}

TEST_F(Shops, AFailedRefreshIsTriedAgain) {
  game.profile = "Online";
  Restart();
  Seconds(1);
  Hourly(kSparks).AddQuantity(-5);
  Use<local::LocalCloudFunctions>().link.offline = true;
  Calendar::Advance(61 * kMinute);
  Seconds(2);
  EXPECT_EQ(CountLogged("Shop 502 could not refresh"), 1);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 0);

  Use<local::LocalCloudFunctions>().link.offline = false;
  Seconds(2);
  EXPECT_EQ(Hourly(kSparks).Quantity(), 2);
}

using LayeredShop = StoreTest;

TEST_F(LayeredShop, KeepsTheLayersOffersAcrossARestart) {
  UserData::SetStat(kLevelStat, 5);
  UserShop::Ins()->Find(501)->DoRefreshAsync(/*forced=*/true);
  Restart();
  EXPECT_EQ(ListExt::Map(UserShop::Ins()->FindShopItems(501), &ShopItem::ContentValue), (Ids{1500, 8000}));
}

using ShopDraw = EngineTest;

TEST_F(ShopDraw, TakesOneExclusiveOfferFirstOrOneForEachSlot) {
  Records<ShopItemDetail> candidates;
  for (const int slot : {2, 1, 2, 3, 3, 3, 1, 1, 2, 2}) {
    ShopItemDetail& item = *candidates.emplace_back(std::make_shared<ShopItemDetail>());
    item.slot = slot;
    item.kind = slot == 3 ? ShopItemKind::One : ShopItemKind::Many;
  }
  ShopDetail shop;
  const auto slotsDrawn = [&] { return ListExt::Map(DrawShopItems(shop, candidates), &ShopItemDetail::slot); };

  const Ids list = slotsDrawn();
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list.front(), 3);
  EXPECT_EQ(std::ranges::count(list, 3), 1);
  shop.type = ShopType::Slot;
  EXPECT_EQ(slotsDrawn(), (Ids{2, 1, 3}));
}

}  // namespace
}  // namespace kivra
