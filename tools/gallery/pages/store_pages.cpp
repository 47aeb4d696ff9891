/*
 * Shows the store's packages and shops on two gallery pages, each with a tour that plays it. The
 * builders bind widgets to ids of the sample content, and their action buttons change the state
 * behind those widgets: actions, a location and the calendar on one page, currencies and the
 * calendar on the other. The tours tap the same buttons by caption or node path and then look for
 * text. So a changed caption, node name or sample price has to be changed in the tour as well.
 */
#include "core/core_events.h"
#include "gallery/gallery.h"
#include "playerdata/user_currency.h"
#include "store/packages/user_store.h"
#include "store/scene/store_templates.h"
#include "store/triggers/iap_trigger_controller.h"
#include "ui/scene/notices.h"
#include "ui/scene/widget_templates.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;

constexpr int kCash = 102, kCoin = 103, kEnergy = 105;
constexpr int kVipPackage = 3001, kCashGroup = 302, kOffersGroup = 303, kSpecialsGroup = 304;
constexpr int kStarterAction = 51, kStarterLocation = 71;
constexpr int kCoinShop = 501, kDealsShop = 502, kChestShop = 503;
constexpr double kHour = 60 * 60;

// `std::exchange` hands out the old `x` and moves it on by 340. Three currencies stand at -340, 0
// and 340, and with counters 320 wide that leaves gaps of 20.
void AddWallet(Node& body, std::initializer_list<int> currencies) {
  float x = -340;
  for (const int currency : currencies)
    AddCurrencyCounter(body, currency, {{std::exchange(x, x + 340), 760}, {320, 92}});
}

// Packages

class OfferListener final : public IAPTriggerListener {
  // The trigger hands over just a package id. The listener makes that package active in the user's
  // store before the toast tells the player about it.
  void OnIAPTrigger(IAPPackageId package) override {
    UserStore::Ins()->FindAndActive(package);
    ShowToast("A special offer has opened");
  }
};

// Both actions come before the location is entered, so that whatever reacts to the location finds
// them already counted.
void EarnStarterOffer() {
  for (int i = 0; i < 2; ++i) CoreEvents::DoAction(ActionData(kStarterAction), 1);
  CoreEvents::EnterLocation(kStarterLocation);
}

void StartNextDay() {
  // The calendar has to move first, since the login update below is meant to run on the new day.
  Calendar::Advance(24 * kHour);
  UserStore::Ins()->UpdateNewDayLogin();
}

void BuildPackages(Node& body) {
  AddWallet(body, {kCash, kCoin});
  // The two counters of the wallet take -340 and 0, so the countdown fills the free third place at
  // 340.
  AddCountDown(body, "OffersRenew", {{340, 760}, {320, 76}}).node->Add<UIIAPPackageGroupRefreshTime>().groupId =
      kOffersGroup;
  body.Add<OfferListener>();

  UITab& tabs = AddTabs(body, "Shelves", {"CASH", "OFFERS"}, {{0, 25}, {1000, 1330}});
  AddBadge(*tabs.TabItem(1)->node, NotifyType::IAP).iapGroupId = kOffersGroup;

  Node& cash = *tabs.TabItem(0)->tabContent->node;
  AddPackageCard(cash, kVipPackage, {0, 450});
  AddPackageList(cash, kCashGroup, {{0, -150}, {1000, 880}});

  Node& offers = *tabs.TabItem(1)->tabContent->node;
  AddPackageList(offers, kOffersGroup, {{0, 300}, {1000, 580}}).statusSort = true;
  AddPackageList(offers, kSpecialsGroup, {{0, -300}, {1000, 580}});

  AddActions(body, {{"EARN AN OFFER", EarnStarterOffer}, {"NEXT DAY", StartNextDay}});
}

void TourPackages(const Tour& tour) {
  // The path names the list of the cash group, because the card of `kVipPackage` on the same tab
  // stands outside that list.
  tour.TapButton("UIIAPGroup - Cash/PackageCard/Buy");
  tour.StepSeconds(0.5);
  tour.Shoot("sheet");
  tour.TapButton("PurchaseBuy");
  tour.ExpectText("320");

  // The tab is opened before the offer is earned, so that the new card appears on the shelf in
  // view.
  tour.TapButton("OFFERS");
  tour.TapButton("EARN AN OFFER");
  tour.ExpectText("Welcome Offer");
  tour.StepSeconds(4);
  tour.Shoot("offers");
  tour.Tap(tour.FindText("Free")->node);
  tour.ExpectText("SOLD OUT");
  tour.StepSeconds(1);
  tour.Shoot("gift-taken");
}

// Shops

UIShop& AddShelf(Node& body, std::string title, int shopId, float y) {
  // The heading stands 224 above the centre of the shelf: for `y` = 440 it is at 664. The shop is
  // returned so that the caller can hang more on it, as the daily deals do with their countdown.
  AlignLeft(AddHeading(body, std::move(title), {{-240, y + 224}, {500, 56}}, 44));
  UIShop& shop = AddShop(body, shopId, {{0, y}, {1000, kShopTileSize.y}});
  shop.onBuyShopItem.Connect(body, [](UIShopItem&) { ShowToast("Bought"); });
  return shop;
}

/// One coin short of the most that the purse holds, so that a buy of coins is refused.
void CoinsNearTheLimit() {
  const auto coins = UserCurrency::Get(kCoin);
  coins->SetValue(coins->MaxValue() - 1);
}

void BuildShops(Node& body) {
  AddWallet(body, {kCash, kCoin, kEnergy});
  AddShelf(body, "COINS", kCoinShop, 440);
  // The shelves are 455 apart: 440, -15, -470. The heading of this one is at -15 + 224 = 209, so a
  // countdown at 210 shares its line.
  AddShelf(body, "DAILY DEALS", kDealsShop, -15).refreshTime = AddCountDown(body, "Refill", {{370, 210}, {260, 56}});
  AddShelf(body, "CHESTS", kChestShop, -470);
  AddActions(body, {{"+100 CASH", [] { UserCurrency::Get(kCash)->AddValue(100); }},
                    {"4 HOURS LATER", [] { Calendar::Advance(4 * kHour); }},
                    {"FULL PURSE", [] { CoinsNearTheLimit(); }}});
}

void TourShops(const Tour& tour) {
  tour.TapButton("UIShop - Daily Deals/ShopTile/Buy");
  tour.ExpectText("SOLD OUT");
  tour.TapButton("UIShop - Coins/ShopTile/Buy");
  tour.ExpectText("3,500");
  tour.StepSeconds(4);
  tour.Shoot("bought");
  tour.TapButton("4 HOURS LATER");
  tour.StepSeconds(1);
  tour.Shoot("refilled");
  // This comes after the first buy of coins, which has to succeed. From here on there is room for
  // a single coin, and the same button must give the refusal expected below.
  tour.TapButton("FULL PURSE");
  tour.TapButton("UIShop - Coins/ShopTile/Buy");
  tour.ExpectText("you can hold only 1 more Coin");
  tour.StepSeconds(0.5);
  tour.Shoot("purse-full");
}

const Entry kPackages({"store", "Store packages", BuildPackages, TourPackages});
const Entry kShops({"shops", "Shops", BuildShops, TourShops});

}  // namespace
}  // namespace gallery
