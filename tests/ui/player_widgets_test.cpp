/*
 * Puts the player's widgets on an empty canvas in the booted game, changes the player's data or
 * taps, and reads the texts, active nodes and stored values that follow. The ids and starting
 * amounts, such as 2,500 coins, belong to the sample content that the fixture lays over the
 * assets. Data changes are mostly expected to show at once, while popups, fades and scrolling are
 * given time to finish.
 */
#include "core/sound/soundy.h"
#include "engine/app/driver.h"
#include "engine/screens/localization.h"
#include "engine/screens/messages.h"
#include "engine/storage/resources.h"
#include "engine/widgets/layout.h"
#include "local/device/local_app_store.h"
#include "playerdata/reward_consumer.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "support/game_test.h"
#include "ui/navigation_listeners.h"
#include "ui/rewards/tooltip.h"
#include "ui/scene/reward_templates.h"
#include "ui/scene/widget_templates.h"
#include "ui/widgets/language_list.h"
#include "ui/widgets/player_info.h"
#include "ui/widgets/rating.h"
#include "ui/widgets/toggles.h"

namespace kivra {
namespace {

// Of the sample content
constexpr int kCoin = 103;
constexpr int kEnergy = 105;
constexpr int kTournament = 205;
constexpr int kGoToWheel = 83;
constexpr int kToTheGift = 2303;

constexpr kit::Place kPlace{{}, {400, 140}};

template <class Record>
std::shared_ptr<Record> Parse(const char* json) {
  return Archive::Read<std::shared_ptr<Record>>(Json::Parse(json));
}

// The limit of 3000 lies between the 2,500 coins at the start and the 3,500 after one grant, so a
// single grant turns the badge on.
class RichObserver final : public UINotify::Observer {
 public:
  using Observer::Observer;

  BaseUserData& Document() const override { return *UserCurrency::Ins(); }
  Scopes WatchedScopes() const override { return {"Coin"}; }
  bool IsPending() const override { return UserCurrency::Get(kCoin)->Value() > 3000; }
};

/// The booted game on the sample content, with an empty screen.
class PlayerWidgets : public GameTest {
 protected:
  // The constructor runs before SetUp, so the overlay and the scene are in place by then. The
  // screen is filled in only when the scene is built.
  PlayerWidgets() {
    options.assetOverlays.push_back(Resources::ProgramFolder() / "sample");
    game.mainScene = [this](Node& root) { screen = Canvas::Create(root, "Screen", {SortingLayer::Views}); };
  }

  Button& AddButton(Node& parent, std::string name) { return kit::AddButton(parent, std::move(name), {""}, kPlace); }

  Ref<Node> screen;
  Driver driver;
  Scope scope;
};

TEST_F(PlayerWidgets, AGrantUpdatesAScreenAndIsSafeOnceThatIsGone) {
  UINotify::Register<RichObserver>(NotifyType::Shop);
  // Equal bounds make the amount certain, so exact texts can be expected.
  const auto bundle = Parse<RewardDetail>(R"({
    "currencies": [{"contentId": 103, "amount": {"min": 1000, "max": 1000}}],
    "stats": [{"contentId": 12, "displayName": "Experience", "value": 50}]})");
  const UICurrency& counter = kit::AddCurrencyCounter(*screen, kCoin, kPlace);
  const Node& badge = *kit::AddBadge(*screen, NotifyType::Shop).node;
  auto& granted = kit::AddGrantedRewards(*screen, {{}, Vec2(900)});
  RewardConsumer::onRewardConsumed->Connect(&granted, &UIConsumedRewards::SetData);
  Frames();
  EXPECT_EQ(counter.valueText->GetText(), "2,500");
  EXPECT_FALSE(badge.IsActiveSelf());

  RewardConsumer::ConsumeReward(*bundle);
  EXPECT_EQ(counter.valueText->GetText(), "3,500");
  EXPECT_TRUE(badge.IsActiveSelf());
  const auto& rows = granted.listContainer.UIList();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->amountText->GetText(), "x1,000");
  EXPECT_EQ(rows[1]->amountText->GetText(), "x50");

  // The first grant after this meets a screen that is marked for destruction but still there, the
  // second one a screen that is gone. Both must still pay out: 2,500 and three times 1,000 make
  // 5,500.
  screen->Destroy();
  RewardConsumer::ConsumeReward(*bundle);
  Frames();
  RewardConsumer::ConsumeReward(*bundle);
  EXPECT_EQ(UserCurrency::Get(kCoin)->Value(), 5500);
}

TEST_F(PlayerWidgets, ACounterLeavesGainsToTheCollectAnimation) {
  UICurrency& counter = kit::AddCurrencyCounter(*screen, kCoin, kPlace);
  *UICurrency::allowCollect = [] { return true; };
  // While a handler listens and collecting is allowed, a gain is stored but the text stays behind
  // until the animation moves it.
  counter.CollectHandlerListening = true;
  counter.Currency()->AddValue(100);
  EXPECT_EQ(counter.valueText->GetText(), "2,500");
  // Half of the way from 2,500 to 2,600.
  counter.ShowLastValueWithPercent(0.5f);
  EXPECT_EQ(counter.valueText->GetText(), "2,550");
  // A loss does not wait for the animation: 2,600 less 2,000 shows at once.
  counter.Currency()->AddValue(-2000);
  EXPECT_EQ(counter.valueText->GetText(), "600");
  // A share of 2 is not cut to 1. It runs past 600 to below zero, where the text stops at 0.
  counter.ShowLastValueWithPercent(2);
  EXPECT_EQ(counter.valueText->GetText(), "0");
}

TEST_F(PlayerWidgets, TheGrowthClockShowsOnlyBelowTheMaximum) {
  EXPECT_FALSE(kit::AddCurrencyCounter(*screen, kCoin, kPlace).growCountdown->node->IsActiveSelf());
  const UICurrency& energy = kit::AddCurrencyCounter(*screen, kEnergy, kPlace);
  EXPECT_TRUE(energy.growCountdown->node->IsActiveSelf());
  // The 20 fill the energy to its maximum, and the clock goes without waiting for a frame.
  energy.Currency()->AddValue(20);
  EXPECT_FALSE(energy.growCountdown->node->IsActiveSelf());
}

TEST_F(PlayerWidgets, AFeatureOpensWhenItIsUnlocked) {
  Button& enter = AddButton(*screen, "Enter");
  const auto& info = screen->AddWith<UIFeatureInfo>([&](UIFeatureInfo& each) {
    each.featureId = kTournament;
    each.uiNode = enter.node;
    each.lockNode = screen->AddChild("Lock");
    each.buttons = {enter};
  });
  // A second one without a feature or nodes is switched off again and must cope with having
  // nothing to show.
  screen->Add<UIFeatureInfo>().SetEnabled(false);
  // Both parts must be false here: the locked feature's button is hidden and cannot be pressed
  // either.
  EXPECT_FALSE(enter.node->IsActiveSelf() || enter.interactable);
  UserData::Ins()->FindFeature(kTournament)->Unlock();
  EXPECT_TRUE(enter.node->IsActiveSelf() && enter.interactable);
  EXPECT_FALSE(info.lockNode->IsActiveSelf());
}

TEST_F(PlayerWidgets, ARewardRowAsksForTooltipsThatSomebodyAnswers) {
  // The log must be on for the message to be counted further down.
  Log::SetEnabled(true);
  UIReward& row = kit::AddRewardRow(*screen, {{}, {900, 140}});
  // With a probability below one the player may get nothing, so the range starts at 0 although
  // both bounds are 5.
  row.SetData(Parse<ItemReward>(R"({"contentId": 1103, "amount": {"min": 5, "max": 5}, "probability": 0.5})"));
  EXPECT_EQ(row.amountText->GetText(), "x0 ~ x5");

  // With this flag the name appears for the stat reward but not for the chest further down. The
  // stat has no tooltip to offer, so its info button is off.
  row.nameTextForStatOnly = true;
  row.SetData(RewardObject(Parse<StatReward>(R"({"contentId": 12, "value": 3})")));
  EXPECT_TRUE(row.nameText->node->IsActiveSelf());
  EXPECT_FALSE(row.infoButton->interactable);

  // Nothing describes random item 7, so the tap leaves one log line and opens no popup.
  row.SetData(RewardObject(Parse<ItemReward>(R"({"type": "Random", "contentId": 7})")));
  driver.TapButton("Reward");
  EXPECT_EQ(CountLogged("Try Request show random item tooltip but can not find random detail id 7"), 1);
  EXPECT_FALSE(Popups::AnyVisible());

  row.SetData(RewardObject(Parse<ChestReward>(R"({"contentId": 1402})")));
  EXPECT_FALSE(row.nameText->node->IsActiveSelf());
  driver.TapButton("Reward");
  Seconds(0.5);
  EXPECT_TRUE(driver.FindText("Silver Chest"));
  // A tap away from the tooltip closes it.
  driver.Tap(Vec2(50, 300));
  Seconds(0.5);
  EXPECT_FALSE(Popups::AnyVisible());
  EXPECT_THROW(Tooltip::ShowItemTooltip(*screen, nullptr), std::invalid_argument);
}

TEST_F(PlayerWidgets, ATemplateTakesThePlaceOfTheIconAndEachBindLeavesOneInstance) {
  auto& list = kit::AddUnlockList(*screen, kPlace);
  const auto detail = std::make_shared<UnlockContentDetail>("Tournament");
  detail->type = UnlockContentType::Feature;
  detail->contentId = kTournament;
  // The template is put into the feature's config before the first bind, so the row finds it
  // there.
  UserData::Ins()->FindFeature(kTournament)->Config()->uiTemplate = Template("Cup", [](Node&) {});
  const auto icon = UnlockContentAsset::Require().unlockContents.front();
  list.SetData({detail});
  const UIUnlockContent& row = *list.UnlockContents().front();
  // A list is bound again at every refresh, with the icon in between too.
  for (const auto& bound : {detail, detail, icon, detail, detail}) list.SetData({bound});
  Frames();
  EXPECT_FALSE(row.icon->node->IsActiveSelf());
  ASSERT_EQ(row.prefabContainer->ChildCount(), 1);
  // The child that is left must be the one the row refers to, not an instance from an earlier
  // bind.
  EXPECT_EQ(&row.prefabContainer->Child(0), row.UIPrefab().Get());
  EXPECT_TRUE(row.UIPrefab()->IsActiveSelf());

  list.SetData({icon});
  EXPECT_TRUE(row.icon->node->IsActiveSelf());
  EXPECT_FALSE(row.prefabContainer->IsActiveSelf());
}

TEST_F(PlayerWidgets, ThePlayerCanChangeLanguageAndGoBack) {
  // German is listed first, yet the row at index 0 turns out to be English, the language in use.
  GlobalConfig::Require().languages = {{"German", "Deutsch"}, {"English", "English"}};
  auto& scroller = screen->Add<UILanguageScroller>();
  scroller.container = screen;
  Template("Row", [](Node& root) { root.Add<UILanguageButton>().button = root.Add<Button>(); }).Instantiate(screen);
  Frames(2);
  const auto rows = screen->GetAllInChildren<UILanguageButton>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0]->Selected());
  // German comes first, so that each round is a real change and the second one proves the way
  // back. The stored language and the one shown must agree after Confirm.
  for (const auto& [index, code] : {std::pair{1, "German"}, std::pair{0, "English"}}) {
    rows[index]->button->Click();
    scroller.Confirm();
    EXPECT_EQ(UserData::Language(), code);
    EXPECT_EQ(Localization::Language(), code);
    EXPECT_FALSE(rows[1 - index]->Selected());
  }
}

TEST_F(PlayerWidgets, TheMusicToggleStoresAndFades) {
  const kit::Switch looks = kit::AddSwitch(*screen, "Music", {});
  looks.button.node->Add<UIMusicToggle>().switcher = kit::MakeSwitcher(looks, false);
  Frames();
  // The music is on at the start, so the first tap turns it off and the second on again.
  for (const bool on : {false, true}) {
    driver.TapButton("Music");
    // The wait covers the fade, after which the volume stands at exactly 0 or -80.
    Seconds(0.6);
    EXPECT_EQ(UserData::MusicOn(), on);
    EXPECT_EQ(looks.on.IsActiveSelf(), on);
    EXPECT_FLOAT_EQ(Soundy::GetVolume(Soundy::MusicParam()), on ? 0 : -80);
  }
}

TEST_F(PlayerWidgets, OnlyARatingAboveTheThresholdOpensTheStore) {
  auto& rating = screen->Add<UIRating>();
  rating.ratingButton = AddButton(*screen, "Rate");
  Button& fifth = AddButton(*screen, "Fifth");
  auto& star = fifth.node->Add<UIRatingStar>();
  star.star = 5;
  star.starNode = screen->AddChild("Lit");
  rating.stars = {star};
  std::vector<std::pair<int, std::size_t>> ratedAndOpened;
  // The number of opened store pages is taken inside the event, which also shows that the page is
  // opened before onRated is raised.
  rating.onRated.Connect(
      scope, [&](int stars) { ratedAndOpened.emplace_back(stars, Use<local::LocalAppStore>().openedPages.size()); });
  Frames();
  EXPECT_FALSE(star.starNode->IsActiveSelf());
  // Without a chosen star the rating counts as 4 and opens nothing. After the fifth star it is 5
  // and one page is open.
  rating.ratingButton->Click();
  fifth.Click();
  rating.ratingButton->Click();
  EXPECT_EQ(ratedAndOpened, (decltype(ratedAndOpened){{4, 0}, {5, 1}}));
}

TEST_F(PlayerWidgets, ANavigationClosesPopupsSelectsATabAndScrollsToAnItem) {
  Ref<UITab> tabs;
  Ref<Node> gift;
  screen->Build("Shop", [&](Node& root) {
    tabs = kit::AddTabs(root, "Tabs", {"HOME", "SHOP"}, {{}, Vec2(900)});
    auto& listener = tabs->TabItem(1)->node->Add<NavigationTabItem>();
    listener.tabItem = tabs->TabItem(1);
    listener.BindByName();
    ScrollView& scroll = kit::AddScrollColumn(*listener.tabItem->tabContent->node, "Shelves", {{}, Vec2(600)});
    scroll.node->Add<NavigationScrollHandler>();
    // Four entries of 500 in a window of 600 put the third out of view at first, and the one after
    // it leaves room to scroll it to the middle.
    for (const char* name : {"Shelf", "Shelf", "Gift", "Shelf"}) kit::AddNode(*scroll.content, name, {{}, Vec2(500)});
    gift = scroll.content->Find("Gift");
    gift->Add<SizeFitter>();
    gift->Add<NavigationScrollFocusItem>().BindByName();
  });
  // The trigger sits in a popup, so the navigation has to close the popup it was started from.
  Popups::Register("Hint", [this](Node& root) {
    auto& trigger = root.Add<UINavigationTrigger>();
    trigger.navigationId = kToTheGift;
    trigger.navigationButton = AddButton(root, "Go");
  });
  Popups::Show("Hint");
  Seconds(0.5);

  driver.TapButton("Go");
  // The wait covers the popup's closing, the change of tab and the scrolling.
  Seconds(1.2);
  EXPECT_FALSE(Popups::AnyVisible());
  EXPECT_EQ(tabs->CurrTabIndex, 1);
  EXPECT_NEAR(Driver::CentreOf(*gift).y, Driver::CentreOf(*tabs->contentContainer).y, 1);
}

TEST_F(PlayerWidgets, ListenersAnswerTheirExactEventWhileEnabled) {
  std::string heard;
  Button& button = AddButton(*screen, "Spin");
  button.gameEvents = {"Spun"};
  button.onClick.Connect(scope, [&] { heard += "click "; });
  GameEvents::Named("Spun").Connect(scope, [&](const std::string&) { heard += "event "; });
  // One function sets up all three kinds, and the requires test skips the button for the listener
  // that has none.
  const auto bind = [&](auto& listener) {
    listener.navigationPathId = kGoToWheel;
    if constexpr (requires { listener.button; }) listener.button = button;
  };
  screen->AddWith<NavigationButtonListener>(bind);
  screen->AddWith<NavigationButton>(bind);
  auto& plain = screen->AddWith<NavigationListener>(bind);
  plain.sceneEvent.Connect(scope, [&](Node&) { heard += "wired "; });
  plain.navigationEvent.Connect(scope, [&](Node&) { heard += "added "; });

  GameEvents::Send("gotowheel");
  GameEvents::Send("GoToWheel");
  // The name in small letters reached nobody, as only one round was heard. The two button
  // listeners raise onClick twice between them but the button's own Spun event once.
  EXPECT_EQ(std::exchange(heard, ""), "event click click wired added ");
  screen->SetActive(false);
  GameEvents::Send("GoToWheel");
  screen->SetActive(true);
  GameEvents::Send("GoToWheel");
  // Nothing was heard while the screen was inactive. After it returns, the sceneEvent connection
  // still works, but the one to navigationEvent went when the listener was disabled.
  EXPECT_EQ(heard, "event click click wired ");
}

}  // namespace
}  // namespace kivra
