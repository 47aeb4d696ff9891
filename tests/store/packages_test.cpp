/*
 * Checks the package store with a small catalogue of its own: weekly stock, the draw of a limited
 * group, rewards that must last, the cards, and the triggers that offer a package. Most tests buy
 * or activate something, move the calendar or restart, and then read the store again to see what
 * was kept. The cloud tests let a write of another device land just before one of this device, and
 * compare the stored document with what the player is offered. The expected lists are made of ids
 * from the catalogue, so the two have to change together.
 */
#include "core/core_events.h"
#include "sdk/cloud/document_values.h"
#include "store/packages/user_store.h"
#include "store/store_test.h"
#include "store/triggers/iap_trigger_controller.h"
#include "support/same_moment.h"
#include "ui/scene/widget_templates.h"

namespace kivra {
namespace {

using Ids = std::vector<int>;

constexpr int kWeekly = 310, kLimited = 311;
// Package ids from kCatalogue: the first four belong to the weekly group, the last two to group
// 312.
constexpr int kGift = 1, kOnce = 2, kPlenty = 3, kHidden = 4, kChoice = 21, kSurprise = 22;
// The action and the place of trigger 1. Adding one to each gives those of trigger 2.
constexpr int kAction = 51, kLocation = 71;

// Group 310 renews each week, 311 shows three of its five packages, and 312 has no refresh.
// Package 1 is free with a stock of one, 2 also has a stock of one, 3 sets no quantity and so does
// not run out, and 4 stays hidden until it is activated, which also starts its sale.
constexpr const char* kCatalogue = R"({
  "groups": [
    {"id": 310, "refreshConfig": {"enabled": true, "period": {"type": "Week"}}},
    {"id": 311, "refreshConfig": {"enabled": true, "limit": {"type": "ByAmount", "value": 3}}},
    {"id": 312, "sync": true}],
  "datas": [
    {"id": 1, "groupId": 310, "free": true, "quantity": 1,
     "rewards": [{"currencies": [{"contentId": 103, "amount": {"min": 5, "max": 5}}]}]},
    {"id": 2, "groupId": 310, "productId": "quendel.once", "quantity": 1},
    {"id": 3, "groupId": 310, "productId": "quendel.plenty"},
    {"id": 4, "groupId": 310, "productId": "quendel.starter", "activeOnLoad": false, "displayName": "Regular",
     "promotedOnActive": true, "promotionProductId": "quendel.starter.sale", "promotionTitle": "Sale"},
    {"id": 11, "groupId": 311}, {"id": 12, "groupId": 311, "showAlways": true}, {"id": 13, "groupId": 311},
    {"id": 14, "groupId": 311, "showAlways": true}, {"id": 15, "groupId": 311},
    {"id": 21, "groupId": 312, "name": "Choice", "useMultiRewards": true,
     "rewards": [{"currencies": [{"contentId": 102}]}, {"currencies": [{"contentId": 103}]}]},
    {"id": 22, "groupId": 312, "specifyRandomItem": true,
     "rewards": [{"items": [{"type": "Random", "contentId": 1301}]}]}],
  "triggers": [
    {"id": 1, "locationId": 71, "frequences": 2, "actions": [51], "nonTargetedPackageIds": [{"id": 4}],
     "conditions": [{"scope": "UserCurrency", "contentId": 101, "compareType": "Greater", "value": 1000}]},
    {"id": 2, "locationId": 72, "sessionEvent": 2, "actions": [52], "userTargeted": true,
     "triggerType": "AnyConditionMatched",
     "conditions": [{"scope": "UserCurrency", "contentId": 999}, {"contentId": 11, "compareType": "None"}],
     "targetedContents": [
       {"userStats": [{"contentId": 11, "compareType": "Greater", "value": 4}], "contents": [{"id": 2}]},
       {"contents": [{"id": 3}]}]}]})";

class Packages : public StoreTest {
 protected:
  // GoogleTest runs the constructor before SetUp, so the patch is in place before the fixture is
  // set up.
  Packages() { PatchAsset("IAPPackageAsset", kCatalogue); }

  // Looks the package up anew on each call, so it also works after a restart. The id must exist,
  // since the result is dereferenced at once.
  static InStorePackage& Package(int id) { return *UserStore::Ins()->Find(id); }
  // Counts a purchase in the store directly, without a card or a payment, so stock and totals can
  // be tested alone.
  static void CountBuy(int id) { UserStore::Ins()->UpdateBuyPackage(UserStore::Ins()->Find(id)); }

  // The second of running time lets earlier writes go out before the restart. Zero days means
  // another login on the same day.
  void RestartDaysLater(int days) {
    Seconds(1);
    Calendar::Advance(days * kDay);
    Restart();
  }

  /// From the top of the screen.
  static Ids CardsOf(const UIIAPPackageGroup& list) {
    // Reads the cards from the scene and not from the store, so it shows the order in which the
    // list laid them out.
    return ListExt::Map(list.node->GetAllInChildren<UIIAPPackage>(),
                        [](const auto& card) { return card->InStorePackage()->DetailId(); });
  }
};

class WeeklyGroup : public Packages, public testing::WithParamInterface<bool> {
 protected:
  // The parameter says whether the cloud is in use. Stock has to behave the same with the local
  // save alone.
  WeeklyGroup() {
    if (GetParam()) UseCloud();
  }
};

TEST_P(WeeklyGroup, KeepsItsStockUntilTheWeekEnds) {
  CountBuy(kOnce);
  // The steps add up: 0, 1 and 5 days make 6, still inside the week. The single day after the loop
  // makes 7, and the stock of 1 comes back.
  for (const int days : {0, 1, 5}) {
    RestartDaysLater(days);
    EXPECT_TRUE(Package(kOnce).OutStock()) << days;
  }
  RestartDaysLater(1);
  EXPECT_EQ(Package(kOnce).Quantity(), 1);
  EXPECT_EQ(Package(kOnce).PurchaseCount(), 0);
  // The total over all time is not part of the group's refresh, so the purchase of the old week
  // still counts.
  EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCloud, WeeklyGroup, testing::Bool());

TEST_F(Packages, ALimitedGroupOffersItsFixturesFirstAndDrawsTheRest) {
  const Ids offered = ListExt::Map(UserStore::Ins()->FindActiveInGroup(kLimited), &InStorePackage::DetailId);
  ASSERT_EQ(offered.size(), 3u);
  // Packages 12 and 14 are marked showAlways and take the first two places. The third is drawn
  // from 11, 13 and 15, so the test can check only the number here. That the restart gives the
  // same list shows that the draw was saved.
  EXPECT_EQ(ListExt::SubList(offered, 0, 2), (Ids{12, 14}));
  Restart();
  EXPECT_EQ(ListExt::Map(UserStore::Ins()->FindActiveInGroup(kLimited), &InStorePackage::DetailId), offered);
}

TEST_F(Packages, ASameDayLoginAddsNewEntriesToAnUnlimitedGroupOnly) {
  const auto offered = [](int groupId) {
    return ListExt::Map(UserStore::Ins()->FindActiveInGroup(groupId), &InStorePackage::DetailId);
  };
  const Ids limited = offered(kLimited);
  std::string grown = kCatalogue;
  const std::string_view datas = R"("datas": [)";
  // Inserts right behind the opening bracket of the list, which is why each new entry ends with a
  // comma. Package 5 joins the weekly group and 16 the limited one.
  grown.insert(
      grown.find(datas) + datas.size(),
      R"({"id": 5, "groupId": 310, "productId": "quendel.late"}, {"id": 16, "groupId": 311, "showAlways": true},)");
  PatchAsset("IAPPackageAsset", grown);

  RestartDaysLater(0);
  // Package 5 comes last although it now stands first in the catalogue, and kHidden is absent
  // because nothing has activated it. The limited group keeps its draw of the day, even though
  // package 16 is marked showAlways.
  EXPECT_EQ(offered(kWeekly), (Ids{kGift, kOnce, kPlenty, 5}));
  EXPECT_EQ(offered(kLimited), limited);
}

TEST_F(Packages, ChosenBundlesAndDrawnItemsLast) {
  // Both helpers look their package up on each call, so they can be used again after the restart.
  const auto chosenCurrency = [] { return Package(kChoice).RewardDetail()->currencies.at(0)->contentId; };
  const auto drawn = [] { return *Package(kSurprise).RewardDetail()->items.at(0); };
  // The package has two bundles, so only 0 and 1 are valid. An id of 5 is logged and falls back to
  // 0, the cash bundle, while 1 chooses the coins.
  Package(kChoice).SetRewardId(5);
  EXPECT_EQ(CountLogged("Reward Id 5 is out of range for package Choice, reset to 0"), 1);
  EXPECT_EQ(chosenCurrency(), kCash);
  Package(kChoice).SetRewardId(1);
  const int drawnId = drawn().contentId;

  Restart();
  EXPECT_EQ(chosenCurrency(), kCoin);
  EXPECT_EQ(drawn().type, ItemRewardType::Specific);
  EXPECT_EQ(drawn().contentId, drawnId);
  // The draw turns the reward into a specific item for this player only. The catalogue's own entry
  // must stay Random, or the draw would have changed the shared definition.
  EXPECT_EQ(Package(kSurprise).Detail()->rewards[0]->items[0]->type, ItemRewardType::Random);
}

TEST_F(Packages, ASecondDeviceGetsThePurchasesAndCanBuyWhatWasActivated) {
  // Bought before the cloud is in use, so the purchase has to be carried up from the local save.
  CountBuy(kChoice);
  UseCloud();
  RestartDaysLater(7);
  EXPECT_EQ(CloudDocument()["TotalPurchase"], Json(1));
  UserStore::Ins()->FindAndActive(kHidden);

  SwitchDevice();
  EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
  // Group 312 has no refresh, so the count of 1 outlives the seven days.
  EXPECT_EQ(Package(kChoice).PurchaseCount(), 1);
  EXPECT_TRUE(Package(kHidden).InPromotion());
  // The regular product stays known while the sale is on, as the card needs both prices.
  EXPECT_EQ(Package(kHidden).OriginProductId(), "quendel.starter");
}

class CloudPackages : public Packages {
 protected:
  CloudPackages() { UseCloud(); }

  // Reads one member of the weekly group as the cloud holds it: "Packages.2.Quantity" is looked up
  // as "Stores.310.Packages.2.Quantity".
  Json Weekly(const std::string& member) { return sdk::FieldAt(CloudDocument(), "Stores.310." + member); }
  /// Right before this device's next write to the weekly group, the tablet's regeneration of it lands, for the
  /// deadline `weeks` after the one that the cloud holds now, with `bought` of the plentiful package bought in it.
  AtTheSameMoment TabletRegenerates(int weeks, int bought) {
    // Starts from the record in the cloud, so whatever is not set below stays as it was.
    Json record = sdk::FieldAt(CloudDocument(), "Stores.310");
    sdk::SetField(record, "NextRefreshTime",
                  Json(record["NextRefreshTime"].AsTimestamp().AddSeconds(weeks * 7 * kDay)));
    for (const auto& [id, entry] : record["Packages"].AsMap()) {
      sdk::SetField(record, "Packages." + id + ".PurchaseCount", 0);
      // Takes the full stock from the catalogue and not what is left of it: 1 for package 2, and
      // -1 for package 3, which means no limit.
      sdk::SetField(record, "Packages." + id + ".Quantity", Package(std::stoi(id)).Detail()->quantity);
    }
    sdk::SetField(record, "Packages.3.PurchaseCount", bought);
    return AtTheSameMoment(Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
                           AtTheSameMoment::Touching("Stores.310"),
                           AtTheSameMoment::Writes({{"Stores.310", record}}, AtTheSameMoment::OwnNote));
  }
};

TEST_F(CloudPackages, ARegenerationThatAnotherDeviceMadeForTheSameWeekStandsAndEveryBuyCountsInIt) {
  CountBuy(kOnce);
  CountBuy(kPlenty);
  // The stock of 1 falls to 0, but the -1 of the unlimited package is a mark and not an amount. It
  // must stay -1 while the purchase count rises.
  EXPECT_EQ(Weekly("Packages.2.Quantity"), Json(0));
  EXPECT_EQ(Weekly("Packages.3.PurchaseCount"), Json(1));
  EXPECT_EQ(Weekly("Packages.3.Quantity"), Json(-1));

  // The login of the new week, with the tablet's regeneration of it landing first.
  const AtTheSameMoment tablet = TabletRegenerates(1, /*bought=*/2);
  // The tablet's deadline was worked out before the calendar moved, one week after the old one.
  // That is the same week for which this device now regenerates the group.
  Calendar::Advance(7 * kDay);
  UserStore::Ins()->UpdateNewDayLogin();
  Seconds(1);
  EXPECT_TRUE(tablet.Wrote());
  // The 2 is the tablet's count; a regeneration by this device on top of it would have left 0. The
  // buy that follows adds to it, which makes 3.
  EXPECT_EQ(Weekly("Packages.3.PurchaseCount"), Json(2));
  EXPECT_EQ(Package(kOnce).Quantity(), 1);
  CountBuy(kOnce);
  CountBuy(kPlenty);
  EXPECT_EQ(Weekly("Packages.2.Quantity"), Json(0));
  EXPECT_EQ(Weekly("Packages.3.PurchaseCount"), Json(3));
  EXPECT_EQ(Weekly("Packages.3.Quantity"), Json(-1));

  KillAndRestart();
  EXPECT_TRUE(Package(kOnce).OutStock());
  EXPECT_EQ(Package(kPlenty).PurchaseCount(), 3);
  EXPECT_FALSE(Package(kPlenty).OutStock());
  // Two buys before the new week and two after it make 4. The tablet's two are missing because its
  // write touched only the group, not the total.
  EXPECT_EQ(UserStore::Ins()->TotalBuy(), 4);
}

TEST_F(CloudPackages, ABuyOfTheWeekBeforeAnotherDevicesRegenerationTakesNothingFromIt) {
  const AtTheSameMoment tablet = TabletRegenerates(1, /*bought=*/0);
  // The buy belongs to the old week, but the tablet's record for the next week lands just before
  // it. It must therefore leave the new stock at 1 and the new count at 0, and still raise the
  // total.
  CountBuy(kOnce);
  Seconds(1);
  ASSERT_TRUE(tablet.Wrote());
  EXPECT_EQ(Weekly("Packages.2.Quantity"), Json(1));
  EXPECT_EQ(Weekly("Packages.2.PurchaseCount"), Json(0));
  EXPECT_EQ(CloudDocument()["TotalPurchase"], Json(1));

  // A week on, the tablet's deadline has not passed, and its stock is what the phone is offered.
  RestartDaysLater(7);
  EXPECT_EQ(Package(kOnce).Quantity(), 1);
  EXPECT_EQ(Package(kOnce).PurchaseCount(), 0);
  EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
}

TEST_F(CloudPackages, WhereAnotherDevicesRegenerationOfTheSameDayLandsFirstItsDrawIsOfferedAndTheBuysHereCountInIt) {
  // Sorted, because the same packages may be held in a different order once the other device's
  // draw has been taken over.
  const auto offered = [] {
    Ids ids = ListExt::Map(UserStore::Ins()->FindActiveInGroup(kLimited), &InStorePackage::DetailId);
    std::ranges::sort(ids);
    return ids;
  };
  const auto limited = [&](const std::string& member) { return sdk::FieldAt(CloudDocument(), "Stores.311." + member); };
  Seconds(1);
  // Offline, a day passes: the phone draws its packages of the day and buys one that is always shown.
  GoOffline();
  Calendar::Advance(kDay);
  UserStore::Ins()->UpdateNewDayLogin();
  Seconds(1);
  // Package 12 is in the selection of both devices whatever they draw, so buys from both can meet
  // in one count.
  CountBuy(12);
  const Ids phones = offered();
  ASSERT_EQ(phones.size(), 3u);
  // The draw is random, so the test finds out what came third here. The tablet then gets another
  // one: 13 if this device drew 11, and 11 if it drew 13 or 15.
  const int drawnHere = *std::ranges::find_if(phones, [](int id) { return id != 12 && id != 14; });
  const int drawnThere = drawnHere == 11 ? 13 : 11;

  // Right before its regeneration reaches the store, the tablet's lands: made seconds later, with the other draw, and
  // the same package bought there once.
  const AtTheSameMoment tablet(Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
                               AtTheSameMoment::Touching("Stores.311"), [&](AtTheSameMoment::Fields& fields) {
                                 // Uses the record that this device is about to write as the
                                 // pattern for the tablet's. Only the deadline, the drawn package
                                 // and the count of package 12 are changed.
                                 Json group = fields["Stores.311"];
                                 sdk::SetField(group, "NextRefreshTime",
                                               Json(group["NextRefreshTime"].AsTimestamp().AddSeconds(5)));
                                 Json::Map& packages = group.AsMap()["Packages"].AsMap();
                                 Json drawn = packages[std::to_string(drawnHere)];
                                 packages.erase(std::to_string(drawnHere));
                                 sdk::SetField(drawn, "Id", drawnThere);
                                 packages[std::to_string(drawnThere)] = drawn;
                                 sdk::SetField(group, "Packages.12.PurchaseCount", 1);
                                 fields = {{"Stores.311", group}, {"Writes.another-device", 1}};
                               });
  Use<local::LocalDocumentStore>().link.offline = false;
  Seconds(2);
  ASSERT_TRUE(tablet.Wrote());
  Ids theirs = {12, 14, drawnThere};
  std::ranges::sort(theirs);
  // The first round checks the running store, the second a new run after a kill. If the merge were
  // applied again on loading, the count of 2 would be too high in the second round.
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted);
    EXPECT_EQ(offered(), theirs);
    EXPECT_EQ(Package(12).PurchaseCount(), 2);
    EXPECT_EQ(limited("Packages.12.PurchaseCount"), Json(2));
    // The package drawn here must leave the cloud's record, or the group would hold four packages
    // instead of three.
    EXPECT_TRUE(limited("Packages." + std::to_string(drawnHere)).IsNull());
    // The store must have taken over the tablet's deadline, five seconds later than its own. Both
    // sides are written in the form of a cloud timestamp so that they can be compared.
    EXPECT_EQ(Archive::Write(
                  remotedata::Timestamp::FromLocal(UserStore::Ins()->FindGroup(kLimited)->refreshTime.LocalTime())),
              limited("NextRefreshTime"));
    if (!restarted) KillAndRestart();
  }
}

using LayeredPackages = StoreTest;

// Based on StoreTest directly, so kCatalogue above is not patched in and these ids come from the
// store's usual catalogue.
TEST_F(LayeredPackages, TakeTheLayersBundleWhereItHasOne) {
  const auto cashOf = [](int id) { return UserStore::Ins()->Find(id)->RewardDetail()->currencies[0]->amount.min; };
  UserData::SetStat(kLevelStat, 8);
  // The new level alone changes nothing. Only UpdateLayer makes the group look at the stat again,
  // after which package 3021 goes from 100 to 120.
  EXPECT_EQ(cashOf(3021), 100);
  UserStore::Ins()->FindGroup(302)->UpdateLayer();
  EXPECT_EQ(cashOf(3021), 120);
  EXPECT_EQ(cashOf(3022), 550);
}

TEST_F(Packages, TheListSortsByStatusAndAUsedUpCardGivesNothingMore) {
  UIIAPPackageGroup& list = kit::AddPackageList(*canvas, kWeekly, {{}, {1000, 1400}});
  list.statusSort = true;
  UINotify& badge = kit::AddBadge(*canvas, NotifyType::IAP);
  badge.iapGroupId = kWeekly;
  CountBuy(kOnce);
  Frames(2);
  // The used-up package sinks to the end, so index 2 is its card and must not react to a tap. The
  // badge shows because the free gift is still waiting.
  EXPECT_EQ(CardsOf(list), (Ids{kPlenty, kGift, kOnce}));
  EXPECT_FALSE(list.container.UIList()[2]->purchaseButton->interactable);
  EXPECT_TRUE(badge.node->IsActiveSelf());

  const double coins = Balance(kCoin);
  // Index 1 is the gift. It has a stock of one and gives exactly 5 coins, so a gain of 5 and not
  // 10 shows that the second tap gave nothing.
  for (int tap = 0; tap < 2; ++tap) {
    list.container.UIList()[1]->purchaseButton->Click();
    Frames(2);
  }
  EXPECT_EQ(Balance(kCoin), coins + 5);
  EXPECT_FALSE(badge.node->IsActiveSelf());

  UserStore::Ins()->FindAndActive(kHidden);
  // No frame is stepped after the activation, so the list has to take in the new package at once.
  EXPECT_EQ(CardsOf(list), (Ids{kPlenty, kHidden, kGift, kOnce}));
}

TEST_F(Packages, ACardAppearsOnActivationAndDropsItsPromotionWhenThatEnds) {
  UIIAPPackage& card = kit::AddPackageCard(*canvas, kHidden, {});
  card.hideWhenUnavailable = true;
  Frames(2);
  EXPECT_FALSE(card.node->IsActiveSelf());

  UserStore::Ins()->FindAndActive(kHidden);
  Frames(2);
  // Joins three texts, so that one check covers the title of the sale, its price and the regular
  // price beside it.
  EXPECT_EQ(card.titleText->GetText() + card.priceText->GetText() + card.oldPriceText->GetText(), "Sale$1.99$3.99");
  // Five hours take the sale past its end. The calendar only jumps, so the application then runs
  // for a little over a second to let the card catch up.
  Calendar::Advance(300 * kMinute);
  Seconds(1.1);
  EXPECT_EQ(card.titleText->GetText() + card.priceText->GetText(), "Regular$3.99");
  EXPECT_FALSE(card.oldPriceText->node->IsActiveSelf());
}

class Triggers : public Packages {
 protected:
  // Keeps the offers in the order they came, so a test can check their number and their order at
  // once.
  class Listener final : public IAPTriggerListener {
   public:
    Ids offers;
    void OnIAPTrigger(IAPPackageId package) override { offers.push_back(package); }
  };

  // The action comes first, so it is already counted when the location is entered and the trigger
  // is tested.
  static void ActAndEnter(int action, int location) {
    CoreEvents::DoAction(ActionData(action), 1);
    CoreEvents::EnterLocation(location);
  }
};

TEST_F(Triggers, CountedActionsAndALocationOfferOnceWhenTheConditionHolds) {
  const Ids& offers = canvas->Add<Listener>().offers;
  UserCurrency::Get("Money")->SetValue(0);
  // The count of two actions is reached here, but there is no money. Next there is money, but the
  // place entered is not this trigger's. Neither may lead to an offer.
  for (int i = 0; i < 2; ++i) ActAndEnter(kAction, kLocation);
  UserCurrency::Get("Money")->SetValue(5e10);
  CoreEvents::EnterLocation(kLocation + 1);
  EXPECT_EQ(offers, Ids{});

  // From here on the condition holds and the place is entered four times in all, yet the package
  // may be offered only once.
  CoreEvents::EnterLocation(kLocation);
  for (int i = 0; i < 3; ++i) ActAndEnter(kAction, kLocation);
  EXPECT_EQ(offers, Ids{kHidden});
}

TEST_F(Triggers, TheFirstMatchingAudienceDecidesTheOffer) {
  const Ids& offers = canvas->Add<Listener>().offers;
  // Audiences are tried in order, and the last one has no condition. Level 1 fails the test for
  // more than 4 and gets package 3, level 5 passes it and gets package 2. The third round brings
  // no offer, since the trigger allows two in a session.
  for (const int level : {1, 5, 5}) {
    UserData::SetStat(kLevelStat, level);
    ActAndEnter(kAction + 1, kLocation + 1);
  }
  EXPECT_EQ(offers, (Ids{kPlenty, kOnce}));
}

}  // namespace
}  // namespace kivra
