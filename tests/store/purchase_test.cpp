/*
 * Drives real-money purchases through the game's purchase manager against a local test store, and
 * checks that a payment is granted, counted and reported once even when the game is killed, the
 * disk is full or the store repeats a delivery. A typical test asks the manager for a package,
 * answers the payment sheet, lets time pass, then kills and restarts the game and compares
 * balance, purchase count, open transactions and analytics events. The event lists begin empty at
 * a start of the game, while the save and the store's open payments last across it. Fixtures patch
 * the catalogue or stand between the game and a service.
 */
#include "engine/platform/platform.h"
#include "engine/storage/preferences.h"
#include "local/analytics/local_analytics_server.h"
#include "local/analytics/local_backend.h"
#include "local/attribution/local_attribution.h"
#include "playerdata/reward_consumer.h"
#include "store/packages/user_store.h"
#include "store/purchasing/base_iap_purchase_handler.h"
#include "store/purchasing/iap_manager.h"
#include "store/purchasing/purchased_products.h"
#include "store/shops/shop_item.h"
#include "store/store_test.h"
#include "store/widgets/ui_iap_button.h"
#include "store/widgets/ui_iap_restore.h"
#include "support/full_disk.h"

namespace kivra {
namespace {

using Texts = std::vector<std::string>;

constexpr int kVip = 3001, kSmallCash = 3021, kStarter = 3041, kCoinShop = 501, kHandfulOfCoins = 5011;
// The first small cash pack gives 200 and a later one 100, so two buys from a new game end at 120
// + 200 + 100 = 420.
constexpr double kStartingCash = 120, kFirstSmallCash = 200;

// Writes the callbacks down in the order they arrive, so that one comparison checks what was told,
// how often and in which order. It hears nothing from before it was added, so where a test adds it
// matters.
class Witness final : public BaseIAPPurchaseHandler {
 public:
  Texts heard;

  void OnPurchaseBegin() override { heard.push_back("begin"); }
  void OnPurchaseCompleted(const sdk::Product& product) override { heard.push_back(product.definition.id); }
  void OnPurchaseFailed(const sdk::Product&, sdk::PurchaseFailureReason reason) override {
    heard.push_back(EnumName(reason));
  }
  void OnRestorePurchaseFailed() override { heard.push_back("restore failed"); }
  void OnRestorePurchaseSuccess(int count) override { heard.push_back(Format("restored {}", count)); }
};

class Purchases : public StoreTest {
 protected:
  // Needs a package that the user's store can find, and a purchase that gets as far as the sheet.
  // A package that is not offered is bought by product id instead, and a refused one goes straight
  // to DoPurchase.
  void Buy(int packageId, std::string_view answer = "PurchaseBuy") {
    IAPManager::Ins()->DoPurchase(UserStore::Ins()->Find(packageId));
    AnswerSheet(answer);
  }

  // The label starts as "?", so a price read from it later was put there by the component. The
  // package and the label are set before the frames run, in which the component fills in the
  // price.
  UIIAPButton& AddBuyButton(int packageId) {
    Button& button = kit::AddButton(*canvas, "Buy", {"?"}, {{}, {400, 140}});
    auto& seller = button.node->Add<UIIAPButton>();
    seller.packageId = packageId;
    seller.priceText = kit::LabelOf(button);
    Frames();
    return seller;
  }

  // Keeps the order of the events and leaves out those that have nothing to do with buying. It
  // covers the current run of the game alone, which is why tests expect an empty list after a
  // restart that reports nothing new.
  static Texts PurchaseEvents() {
    return ListExt::FindAll(Use<local::LocalAnalytics>().events.Names(), [](const std::string& name) {
      return name.starts_with("iap_") || name.starts_with("in_app");
    });
  }
  static int Vip() { return UserData::Stat("Vip").AsInt(); }
};

TEST_F(Purchases, AButtonSellsVipOnceForTwoTapsAndItSurvivesAKill) {
  const Witness& witness = canvas->Add<Witness>();
  UIIAPButton& button = AddBuyButton(kVip);
  EXPECT_EQ(button.priceText->GetText(), "$4.99");
  driver.TapButton("Buy");
  Log::SetEnabled(true);
  // The sheet of the first tap is still unanswered here, so this click meets a purchase in
  // progress and has to be turned away.
  button.Button()->Click();
  EXPECT_EQ(CountLogged("Please wait, purchase in progress"), 1);
  AnswerSheet("PurchaseBuy");

  // A single "iap_start" shows that the second tap started nothing. "in_app_purchase_1" goes with
  // the first purchase of a player; a second one gives just "iap_start" and "iap_sdk".
  EXPECT_EQ(PurchaseEvents(), (Texts{"iap_start", "in_app_purchase_1", "iap_sdk"}));
  EXPECT_EQ(witness.heard, (Texts{"begin", "quendel.vip"}));
  KillAndRestart();
  EXPECT_EQ(Vip(), 1);
  EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
  // The purchase was reported before the kill, so the new run has nothing left to report.
  EXPECT_EQ(PurchaseEvents(), Texts{});
}

TEST_F(Purchases, ACancelGrantsNothingAndOnlyTheFirstBuyIsDoubled) {
  const Witness& witness = canvas->Add<Witness>();
  Buy(kSmallCash, "PurchaseCancel");
  // The sheet is answered with a buy, but the payment fails afterwards. The setting is used up by
  // one purchase, so the two buys further down go through.
  Billing().nextFailure = sdk::PurchaseFailureReason::PaymentDeclined;
  Buy(kSmallCash);
  EXPECT_EQ(witness.heard, (Texts{"begin", "UserCancelled", "begin", "PaymentDeclined"}));
  EXPECT_EQ(PurchaseEvents(), (Texts{"iap_start", "iap_failed", "iap_start", "iap_failed"}));
  EXPECT_EQ(Balance(kCash), kStartingCash);

  Buy(kSmallCash);
  Buy(kSmallCash);
  // Neither failure has used up the doubling: the first buy that succeeds still gives 200, the
  // next 100.
  EXPECT_EQ(Balance(kCash), kStartingCash + kFirstSmallCash + 100);
}

// A purchase that the store starts itself comes without a package chosen in the game. Were the
// cancelled VIP package still remembered as the one being bought, this delivery of another product
// would grant it.
TEST_F(Purchases, AFailedPackageIsNotGrantedForAnotherDelivery) {
  Buy(kVip, "PurchaseCancel");
  Billing().StartPromotionalPurchase("quendel.cash.small");
  // The manager holds a promotional purchase back for this long, so there is no sheet to answer
  // before.
  Seconds(IAPManager::kPromotionalPurchaseDelay);
  AnswerSheet("PurchaseBuy");
  EXPECT_EQ(Vip(), 0);
  EXPECT_EQ(Balance(kCash), kStartingCash + kFirstSmallCash);
}

/// Where a purchase's report arrives: the cloud analytics, the attribution and the maker's analytics.
using Arrivals = std::array<int, 3>;

Arrivals RevenueReports() {
  return {Use<local::LocalAnalytics>().events.Count("iap_sdk"), Use<local::LocalAttribution>().events.Count("iap_sdk"),
          Use<local::LocalAnalyticsServer>().Posts().Count("iap_sdk")};
}

Arrivals operator+(Arrivals a, const Arrivals& b) {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  return a;
}

/// The cloud analytics as the game sees it: it can end the game as the revenue report reaches it.
class ReportTrap final : public sdk::CloudAnalytics {
 public:
  // Left empty, the events just pass through.
  std::function<void()> onRevenue;

  void LogEvent(const std::string& name, const Parameters& parameters) override {
    // The hook is taken out before it is called, so it fires once. It runs before the event is
    // passed on, so a kill here takes its count while this report has not yet reached the cloud
    // analytics, and a later start has to send it.
    if (name == "iap_sdk" && onRevenue) std::exchange(onRevenue, nullptr)();
    Use<local::LocalAnalytics>().LogEvent(name, parameters);
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    Use<local::LocalAnalytics>().SetUserProperty(name, value);
  }
  void SetConsent(const Consent& consent) override { Use<local::LocalAnalytics>().SetConsent(consent); }
  void SetCollectionEnabled(bool enabled) override { Use<local::LocalAnalytics>().SetCollectionEnabled(enabled); }
  void SetSessionTimeout(int seconds) override { Use<local::LocalAnalytics>().SetSessionTimeout(seconds); }
};

/// From the payment to the answer of the last analytics service: the store has taken the money; the first reward is
/// granted; the purchase is counted; the joint save is on the disk and the report is about to go out; the listeners
/// are told and the maker's post waits to leave; all is over.
enum class KillAt { Payment, FirstReward, Count, Report, Told, Answered };

// Runs one purchase for each pair of a moment to kill the game at and whether the cloud is in use.
// Reports are added up over the runs, since the services' lists begin anew with a start.
class KilledPurchase : public Purchases, public testing::WithParamInterface<std::tuple<KillAt, bool>> {
 protected:
  // Ends the game from inside the manager's round of listeners. `kill` has to be set before a
  // purchase completes, as calling an empty std::function throws.
  class Killer final : public Component, public IPurchaseListener {
   public:
    std::function<void()> kill;
    void OnPurchaseCompleted(const sdk::Product&) override { kill(); }
  };

  KilledPurchase() {
    if (std::get<bool>(GetParam())) UseCloud();
  }
  // Runs at each start, so a new run gets a new trap with no hook in it, and the kill at the
  // report happens in the first run alone.
  void OnInstalled() override {
    Purchases::OnInstalled();
    trap = std::make_shared<ReportTrap>();
    Provide<sdk::CloudAnalytics>(trap);
  }

  /// A killed process reports nothing after its kill, though the test's goes on to the end of the frame.
  void Kill() {
    reportedAtKill = RevenueReports();
    app->Abandon();
  }
  void KillAndRestartCountingReports() {
    // A run killed midway counts with the numbers taken at its kill, any other with what it has
    // reported by now. This has to come before the restart, which empties the services' lists, and
    // the reset keeps the old numbers from being counted again for the next run.
    reported = reported + reportedAtKill.value_or(RevenueReports());
    reportedAtKill.reset();
    KillAndRestart();
  }

  std::shared_ptr<ReportTrap> trap;
  std::optional<Arrivals> reportedAtKill;
  /// By the runs that have ended.
  Arrivals reported{};
};

TEST_P(KilledPurchase, IsGrantedAndReportedExactlyOnceEverywhere) {
  // Takes any arguments, because the signals it is connected to pass different ones and the trap
  // passes none.
  const auto kill = [this](const auto&...) { Kill(); };
  switch (std::get<KillAt>(GetParam())) {
    // The payment is made but stays open, and the game learns of it at its next start.
    case KillAt::Payment: Billing().deferNextPurchase = true; break;
    case KillAt::FirstReward: RewardConsumer::onIAPPackageConsumed->Connect(canvas, kill); break;
    case KillAt::Count: UserStore::Ins()->onPackageUpdated.Connect(canvas, kill); break;
    case KillAt::Report: trap->onRevenue = kill; break;
    case KillAt::Told: {
      Killer& killer = canvas->Add<Killer>();
      killer.kill = kill;
      IAPManager::Ins()->AddListener(&killer);
      break;
    }
    // Nothing is hooked: the purchase runs to its end, the second that follows lets the services
    // answer, and the kill comes with the restart below.
    case KillAt::Answered: break;
  }
  Buy(kSmallCash);
  // A game that is killed goes no further.
  if (!reportedAtKill) Seconds(1);

  // The first start has to finish what the kill interrupted; the second shows that nothing is done
  // again.
  for (int start = 0; start < 2; ++start) {
    KillAndRestartCountingReports();
    Seconds(1);
    EXPECT_EQ(Balance(kCash), kStartingCash + kFirstSmallCash);
    EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
    EXPECT_EQ(Billing().OpenTransactionCount(), 0);
  }
  // Three runs are summed: `reported` holds the run of the purchase and the first restart, and the
  // second restart is still going. A lost report would leave a 0 and a repeated one a 2.
  EXPECT_EQ(reported + RevenueReports(), (Arrivals{1, 1, 1}));
}

// Six moments, with and without the cloud, make twelve cases.
INSTANTIATE_TEST_SUITE_P(AnyMoment, KilledPurchase,
                         testing::Combine(testing::Values(KillAt::Payment, KillAt::FirstReward, KillAt::Count,
                                                          KillAt::Report, KillAt::Told, KillAt::Answered),
                                          testing::Bool()));

// A report must not go out for a grant that is not on the disk, or a kill could leave the purchase
// reported and its reward lost. The report is therefore held back when the save fails, and goes
// out at the start that finds the grant saved.
TEST_F(Purchases, AGrantThatOnlyTheAutosaveCouldWriteIsReportedAtTheNextStart) {
  IAPManager::Ins()->DoPurchase(UserStore::Ins()->Find(kSmallCash));
  Seconds(0.4);
  // Tapped directly instead of through AnswerSheet, so that the disk can be filled right after the
  // tap, before the grant is saved.
  driver.TapButton("PurchaseBuy");
  {
    // The payment is on the store's record; the grant that follows finds the disk full.
    FullDisk full;
    Frames(2);
  }
  EXPECT_TRUE(TakeError("LocalData could not save"));
  EXPECT_EQ(RevenueReports(), (Arrivals{0, 0, 0}));
  // One second more than the autosave's interval, so that an autosave falls into the time when the
  // disk has room again.
  Seconds(LocalData::Ins()->SaveDataFrequency + 1);

  KillAndRestart();
  Seconds(1);
  EXPECT_EQ(Balance(kCash), kStartingCash + kFirstSmallCash);
  EXPECT_EQ(Billing().OpenTransactionCount(), 0);
  EXPECT_EQ(RevenueReports(), (Arrivals{1, 1, 1}));
  KillAndRestart();
  Seconds(1);
  // The reports of the run before are on record, so this start sends none.
  EXPECT_EQ(RevenueReports(), (Arrivals{0, 0, 0}));
}

TEST_F(Purchases, APaymentDeliveredAgainLongAfterItsGrantIsNeverGrantedTwice) {
  // A copy, so it outlasts the restarts below; the manager, in contrast, is asked for anew at each
  // delivery.
  sdk::Product paid = *IAPManager::Ins()->GetProduct("quendel.cash.small");
  // Only the transaction id changes between deliveries, so it alone tells a new payment from one
  // that was granted before.
  const auto deliver = [&](std::string transactionId) {
    paid.transactionId = std::move(transactionId);
    return IAPManager::Ins()->ProcessPurchase(paid);
  };
  int granted = 0;
  for (const int later : {65, 400}) {
    SCOPED_TRACE(later);
    const std::string old = Format("old-{}", later);
    deliver(old);
    for (int i = 0; i < later; ++i) deliver(Format("{}-{}", later, i));
    // The old payment and those after it: 66 in all after the first round, and 66 + 401 = 467
    // after the second. The ids begin with `later`, so the rounds share none.
    granted += later + 1;
    KillAndRestart();
    const double balance = Balance(kCash);
    // The answer has to be Complete even though nothing is granted, since that is what lets the
    // store close the transaction.
    EXPECT_EQ(deliver(old), sdk::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Balance(kCash), balance);
    EXPECT_EQ(UserStore::Ins()->TotalBuy(), granted);
    EXPECT_EQ(PurchaseEvents(), Texts{});
  }
}

TEST_F(Purchases, AProductWhosePackageIsNotOfferedTodayIsGrantedAndCountsAgainstItsStock) {
  // The day's draw may leave out either of these two packages, so the test takes the one that is
  // missing.
  const bool keysOffered = UserStore::Ins()->Contains(3033);
  const int unlisted = keysOffered ? 3032 : 3033;
  const std::string productId = keysOffered ? "quendel.boosters" : "quendel.keys";
  // The two buys below have to use up the stock exactly; with another quantity the checks for
  // being out of stock would mean nothing.
  ASSERT_EQ(IAPPackageAsset::Require().Find(unlisted)->quantity, 2);
  const Witness& witness = canvas->Add<Witness>();
  for (int buy = 0; buy < 2; ++buy) {
    // Bought by product id, because the user's store holds no record of a package that is not
    // offered.
    IAPManager::Ins()->DoPurchase(productId);
    AnswerSheet("PurchaseBuy");
  }
  EXPECT_EQ(witness.heard, (Texts{"begin", productId, "begin", productId}));
  EXPECT_EQ(PurchaseEvents(), (Texts{"iap_start", "in_app_purchase_1", "iap_sdk", "iap_start", "iap_sdk"}));
  EXPECT_EQ(Billing().OpenTransactionCount(), 0);

  KillAndRestart();
  EXPECT_EQ(UserStore::Ins()->TotalBuy(), 2);
  const auto record = UserStore::Ins()->Find(unlisted);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->PurchaseCount(), 2);
  EXPECT_TRUE(record->OutStock());
  EXPECT_FALSE(record->Active());
  // The grant makes a record for the package without putting it on offer: the group still shows
  // its two drawn packages.
  EXPECT_EQ(ListExt::Count(UserStore::Ins()->FindActiveInGroup(303)), 2);
}

/// A group that offers one package a day, and always the same one.
class DroppedPackage : public Purchases {
 protected:
  static constexpr int kKept = 1, kDropped = 2;
  static constexpr double kDroppedCash = 70;

  DroppedPackage() { PatchAsset("IAPPackageAsset", Catalogue(kDropped)); }

  // The doubled braces are literal ones for Format, and {0} and {1} become true or false. With
  // room for one package, the one marked "showAlways" takes the place: Catalogue(kDropped) gives
  // false for package 1 and true for package 2. The rewards differ, 40 and 70, so the balance
  // tells which of them was granted.
  static std::string Catalogue(int offered) {
    return Format(R"({{"triggers": [], "groups": [
      {{"id": 305, "refreshConfig": {{"enabled": true, "limit": {{"type": "ByAmount", "value": 1}}}}}}],
      "datas": [
        {{"id": 1, "groupId": 305, "productId": "quendel.keys", "showAlways": {0},
         "rewards": [{{"currencies": [{{"contentId": 102, "amount": {{"min": 40, "max": 40}}}}]}}]}},
        {{"id": 2, "groupId": 305, "productId": "quendel.boosters", "showAlways": {1},
         "rewards": [{{"currencies": [{{"contentId": 102, "amount": {{"min": 70, "max": 70}}}}]}}]}}]}})",
                  offered == kKept, offered == kDropped);
  }
};

TEST_F(DroppedPackage, IsGrantedOnceWhenItsPaymentArrivesAfterTheNewDaysDraw) {
  ASSERT_EQ(ListExt::Map(UserStore::Ins()->FindActiveInGroup(305), &InStorePackage::DetailId), std::vector{kDropped});
  const double before = Balance(kCash);
  Billing().deferNextPurchase = true;
  Buy(kDropped);
  // The catalogue and the day both change while the payment is open, so at the next start the draw
  // holds the other package and the paid one has to be found outside it.
  PatchAsset("IAPPackageAsset", Catalogue(kKept));
  Calendar::Advance(kDay);

  int reported = 0;
  for (int start = 0; start < 2; ++start) {
    KillAndRestart();
    EXPECT_EQ(ListExt::Map(UserStore::Ins()->FindActiveInGroup(305), &InStorePackage::DetailId), std::vector{kKept});
    EXPECT_EQ(UserStore::Ins()->Find(kDropped)->PurchaseCount(), 1);
    EXPECT_EQ(Balance(kCash), before + kDroppedCash);
    EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
    EXPECT_EQ(Billing().OpenTransactionCount(), 0);
    EXPECT_EQ(Use<local::LocalAnalytics>().events.Count("iap_failed"), 0);
    // Added up over both starts, as the count begins at 0 in each.
    reported += Use<local::LocalAnalytics>().events.Count("iap_sdk");
  }
  EXPECT_EQ(reported, 1);
}

TEST_F(Purchases, APromotionThatEndsDuringThePaymentIsStillGranted) {
  UserStore::Ins()->FindAndActive(kStarter);
  EXPECT_EQ(AddBuyButton(kStarter).priceText->GetText(), "$1.99");
  driver.TapButton("Buy");
  // The clock passes the end of the promotion while the sheet is still waiting for its answer.
  Calendar::Advance(61 * kMinute);
  AnswerSheet("PurchaseBuy");
  EXPECT_TRUE(UserStore::Ins()->Find(kStarter)->OutStock());
  // The report names the sale product that was paid for, although the sale is over by then.
  EXPECT_EQ(Use<local::LocalAnalytics>().events.Last("iap_sdk")["content_id"], Json("quendel.starter.sale"));
}

TEST_F(Purchases, ABuyThatTheWalletCannotHoldInFullIsRefusedBeforeAnythingIsPaid) {
  constexpr double kCap = 99'999'999;
  const UIShop& shop = kit::AddShop(*canvas, kCoinShop, {{}, {1000, 400}});
  Frames(3);
  // Looks the row up at each tap by its offer id, so the position in the shop does not matter.
  const auto tapHandfulOfCoins = [&] {
    for (const auto& row : shop.UIShopItems()) {
      if (row->ShopItem()->DetailId() == kHandfulOfCoins) driver.Tap(row->button->node);
    }
    Frames(2);
  };
  // The wallet is filled to `room` below the cap before the tap. `gained` is what the balance of
  // `currency` grows by, and `cashPaid` is checked for coins alone.
  struct Case {
    const char* buy;
    int currency;
    double room;
    std::function<void()> tap;
    /// Empty when it is bought.
    const char* refusal;
    double gained;
    double cashPaid;
  };
  const auto buyCash = [&] { Buy(kSmallCash); };
  // A refused purchase shows no purchase sheet to answer.
  const auto askForCash = [&] { IAPManager::Ins()->DoPurchase(UserStore::Ins()->Find(kSmallCash)); };
  // The order matters. The refusal at room for 199 must leave the first buy's doubling unused, so
  // that the next case gains 200; from then on a pack gives 100, which is why 99 is too little and
  // 100 is enough.
  const Case cases[] = {
      {"1,000 coins with room for them", kCoin, 1000, tapHandfulOfCoins, "", 1000, 10},
      {"1,000 coins with room for 999", kCoin, 999, tapHandfulOfCoins, "you can hold only 999 more Coin", 0, 0},
      {"1,000 coins into a full wallet", kCoin, 0, tapHandfulOfCoins, "your Coin is full", 0, 0},
      {"cash doubled on its first buy, with room for 199", kCash, 199, askForCash, "you can hold only 199 more Cash", 0,
       0},
      {"cash doubled on its first buy, with room for it", kCash, 200, buyCash, "", 200, 0},
      {"cash with room for 99", kCash, 99, askForCash, "you can hold only 99 more Cash", 0, 0},
      {"cash with room for it", kCash, 100, buyCash, "", 100, 0},
  };
  Log::SetEnabled(true);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.buy);
    UserCurrency::Get(each.currency)->SetValue(kCap - each.room);
    // Read after the wallet is set, so that the difference below holds nothing but the price.
    const double cash = Balance(kCash);
    const int refusals = CountLogged("A buy was refused");
    each.tap();
    Seconds(0.5);
    EXPECT_EQ(Balance(each.currency), kCap - each.room + each.gained);
    if (each.currency == kCoin) EXPECT_EQ(cash - Balance(kCash), each.cashPaid);
    // `*each.refusal` is the first character of the text, which is zero for an empty one: a case
    // that is bought expects no new refusal in the log.
    EXPECT_EQ(CountLogged("A buy was refused"), refusals + (*each.refusal ? 1 : 0));
    if (*each.refusal) EXPECT_TRUE(driver.FindText(each.refusal));
    Seconds(4);
  }
  // Two purchases' worth of events: the coins are paid for with cash and leave none, and neither
  // do the refusals, which stop before "iap_start".
  EXPECT_EQ(PurchaseEvents(), (Texts{"iap_start", "in_app_purchase_1", "iap_sdk", "iap_start", "iap_sdk"}));
  EXPECT_EQ(UserStore::Ins()->TotalBuy(), 2);
}

// Here the money is already gone, so refusing would leave the player with nothing. With room for
// 50, a first pack of 200 fills the wallet to the cap, the rest is dropped, and the purchase still
// counts and completes.
TEST_F(Purchases, AStoreDeliveryThatWasPaidAlreadyIsGrantedAsFarAsTheWalletHolds) {
  UserCurrency::Get(kCash)->SetValue(99'999'999 - 50);
  sdk::Product paid = *IAPManager::Ins()->GetProduct("quendel.cash.small");
  paid.transactionId = "paid-elsewhere";
  Log::SetEnabled(true);
  EXPECT_EQ(IAPManager::Ins()->ProcessPurchase(paid), sdk::PurchaseProcessingResult::Complete);
  EXPECT_EQ(Balance(kCash), 99'999'999);
  EXPECT_EQ(CountLogged("Cash is full at 99999999: 50 of a gain of 200 were kept"), 1);
  EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
}

// A catalogue with a product that is owned for good and two subscriptions, none of which has
// rewards, so that the tests see the handling of the kinds alone.
class StoreKinds : public Purchases {
 protected:
  StoreKinds() {
    PatchAsset("IAPPackageAsset", R"({"triggers": [], "groups": [{"id": 301}], "datas": [
      {"id": 1, "groupId": 301, "productId": "quendel.vip", "type": "NonConsumable"},
      {"id": 2, "groupId": 301, "productId": "quendel.monthly", "type": "Subscription"},
      {"id": 3, "groupId": 301, "productId": "quendel.yearly", "type": "Subscription"}]})");
  }
};

TEST_F(StoreKinds, OnlyAppleRestoresAndOnlyNonConsumablesAreGrantedAgain) {
  Buy(1);
  Buy(2);
  // Added after both buys, so it hears just what the restores bring.
  const Witness& witness = canvas->Add<Witness>();
  kit::AddButton(*canvas, "Restore", {"RESTORE"}, {{}, {400, 140}}).node->Add<UIIAPRestore>();
  driver.TapButton("Restore");
  EXPECT_EQ(CountLogged("Android is not a supported platform"), 1);

  Platform::SetKind(PlatformKind::IOS);
  driver.TapButton("Restore");
  Frames(2);
  Billing().restoreSucceeds = false;
  driver.TapButton("Restore");
  Frames(2);
  // The successful restore counts both purchases, yet only the non-consumable is delivered to the
  // listeners again; the subscription is not.
  EXPECT_EQ(witness.heard, (Texts{"quendel.vip", "restored 2", "restore failed"}));
}

TEST_F(StoreKinds, ASubscriptionIsKnownAfterARestartAndCanBeChanged) {
  Buy(2);
  Restart();
  EXPECT_TRUE(IAPManager::Ins()->GetSubscriptionInfo("quendel.monthly"));
  // The new subscription comes first and the one it replaces second.
  IAPManager::Ins()->UpdateSubscription("quendel.yearly", "quendel.monthly");
  AnswerSheet("PurchaseBuy");
  EXPECT_FALSE(IAPManager::Ins()->GetSubscriptionInfo("quendel.monthly"));
  EXPECT_TRUE(IAPManager::Ins()->GetSubscriptionInfo("quendel.yearly"));
}

/// The test store as a real one may behave at its start: the payments that are still open reach the game before it
/// knows that the store is ready, or some frames or seconds after, and some of them twice.
class LateStore final : public Object, public sdk::Billing, public sdk::StoreListener {
 public:
  // The defaults mean one delivery at once, after the game knows that the store is ready. Frames
  // and seconds add up: the frames pass first.
  struct Timing {
    const char* what;
    bool beforeReady = false;
    int frames = 0;
    double seconds = 0;
    int deliveries = 1;
  };

  explicit LateStore(Timing timing) : timing(timing) {}

  // Puts itself between the two: the local store reports to this object, which passes the calls on
  // to the game. `game` is set first because the callbacks below use it.
  void Initialize(Owner owner, sdk::StoreListener& listener, sdk::StoreConfiguration configuration) override {
    game = &listener;
    Use<local::LocalBilling>().Initialize(std::move(owner), *this, std::move(configuration));
  }
  sdk::SubscriptionInfo ReadSubscription(const sdk::Product& product) const override {
    return Use<local::LocalBilling>().ReadSubscription(product);
  }

  void OnInitialized(sdk::StoreController& controller, sdk::ExtensionProvider& extensions) override {
    store = &controller;
    // Only the notice to the game waits for a frame. The local store goes on meanwhile, so its
    // open payments can get to the game first.
    if (timing.beforeReady) {
      TellReady(&controller, &extensions);
    } else {
      game->OnInitialized(controller, extensions);
    }
  }
  void OnInitializeFailed(sdk::InitializationFailureReason error) override { game->OnInitializeFailed(error); }
  void OnInitializeFailed(sdk::InitializationFailureReason error, const std::string& message) override {
    game->OnInitializeFailed(error, message);
  }
  // Pending keeps the transaction open in the local store, whatever the game will say. Deliver
  // closes it later, once the game has answered Complete.
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::Product& product) override {
    Deliver(product);
    return sdk::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const sdk::Product& product, const sdk::PurchaseFailureDescription& description) override {
    game->OnPurchaseFailed(product, description);
  }
  void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override {
    game->OnPurchaseFailed(product, reason);
  }

 private:
  Routine TellReady(sdk::StoreController* controller, sdk::ExtensionProvider* extensions) {
    co_await NextFrame();
    game->OnInitialized(*controller, *extensions);
  }
  // The product is taken by value, because the caller's reference may be gone when the routine
  // goes on after a wait.
  Routine Deliver(sdk::Product product) {
    for (int frame = 0; frame < timing.frames; ++frame) co_await NextFrame();
    if (timing.seconds > 0) co_await RealSeconds(timing.seconds);
    for (int delivery = 0; delivery < timing.deliveries; ++delivery) {
      // The game is asked again at a second delivery, even if the first was completed, as with a
      // store that repeats itself. An answer of Pending leaves the payment open.
      if (game->ProcessPurchase(product) == sdk::PurchaseProcessingResult::Complete) {
        store->ConfirmPendingPurchase(product);
      }
    }
  }

  Timing timing;
  sdk::StoreListener* game = nullptr;
  // Set as soon as the local store is ready, also when the game is told a frame later, so that a
  // payment completed in between can be confirmed.
  sdk::StoreController* store = nullptr;
};

// Sells one non-consumable pack that is active from the start, through the plain local store or,
// with `timing` set, through a LateStore.
class LastingPurchase : public Purchases {
 protected:
  static constexpr int kPack = 1;
  static constexpr double kPackCash = 70;

  LastingPurchase() {
    PatchAsset("IAPPackageAsset", R"({"triggers": [], "groups": [{"id": 301}], "datas": [
      {"id": 1, "groupId": 301, "productId": "quendel.starter", "type": "NonConsumable", "activeOnLoad": true,
       "rewards": [{"currencies": [{"contentId": 102, "amount": {"min": 70, "max": 70}}]}]}]})");
  }
  void OnInstalled() override {
    Purchases::OnInstalled();
    // Looked at when the game starts, so a change of `timing` takes effect at the next restart.
    if (timing) Provide<sdk::Billing>(std::make_shared<LateStore>(*timing));
  }

  std::optional<LateStore::Timing> timing;
};

TEST_F(LastingPurchase, ThatTheStoreDeliversLateIsGrantedInFullOnce) {
  const LateStore::Timing timings[] = {
      {.what = "at once"},
      {.what = "before the store is ready", .beforeReady = true},
      {.what = "three frames later", .frames = 3},
      {.what = "three seconds later", .seconds = 3},
      {.what = "twice at once", .deliveries = 2},
      {.what = "twice, three seconds later", .seconds = 3, .deliveries = 2},
  };
  for (const LateStore::Timing& each : timings) {
    SCOPED_TRACE(each.what);
    // The payment is made with the plain store; the late one comes in just for the two starts
    // after it. The rounds share one save, so balance and count are read anew in each.
    timing.reset();
    KillAndRestart();
    const double before = Balance(kCash);
    const int bought = UserStore::Ins()->TotalBuy();
    // Paid for, and left open: the game hears of it only at its next start.
    Billing().deferNextPurchase = true;
    Buy(kPack);
    ASSERT_EQ(Balance(kCash), before);

    timing = each;
    KillAndRestart();
    // A second more than the delivery waits, so that the grant has had its time before the checks.
    Seconds(each.seconds + 1);
    EXPECT_EQ(Balance(kCash), before + kPackCash);
    EXPECT_EQ(UserStore::Ins()->TotalBuy(), bought + 1);
    EXPECT_EQ(Billing().OpenTransactionCount(), 0);

    // Another start with the same timing: a payment that is closed must not come in again.
    KillAndRestart();
    Seconds(each.seconds + 1);
    EXPECT_EQ(Balance(kCash), before + kPackCash);
    EXPECT_EQ(UserStore::Ins()->TotalBuy(), bought + 1);
  }
}

// The failure is set before the game opens the store, so the whole run goes without products.
class ClosedStore : public Purchases {
  void OnInstalled() override { Billing().initializationFailure = sdk::InitializationFailureReason::AppNotKnown; }
};

TEST_F(ClosedStore, SellsNothing) {
  EXPECT_TRUE(TakeError("Purchasing failed to initialize. Reason: AppNotKnown - "));
  EXPECT_FALSE(AddBuyButton(kVip).Button()->interactable);
  // Asked directly, past the disabled button: with no product to be found, the request ends in an
  // error and not in a sheet.
  IAPManager::Ins()->DoPurchase("quendel.vip");
  EXPECT_TRUE(TakeError("No product has id quendel.vip"));
}

using PurchasedProductList = EngineTest;

// A saved list that cannot be parsed counts as empty, and the next product added replaces it.
// Adding "a" twice keeps two entries, and both are there after a kill.
TEST_F(PurchasedProductList, KeepsRepeatsAndOutlivesBadJson) {
  Preferences::SetString(PurchasedProducts::key, "[oops");
  PurchasedProducts::AddProduct("a");
  PurchasedProducts::AddProduct("a");
  KillAndRestart();
  EXPECT_EQ(Preferences::GetString(PurchasedProducts::key), R"(["a","a"])");
  EXPECT_TRUE(PurchasedProducts::ExistProduct("a"));
  EXPECT_FALSE(PurchasedProducts::ExistProduct("b"));
}

}  // namespace
}  // namespace kivra
