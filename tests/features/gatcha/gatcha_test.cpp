/*
 * Plays the wheel and the lucky boxes through their screens and checks charges, prizes, limits and
 * what survives a restart. Each fixture writes a small asset of its own, in which prize n pays n
 * coins, so a balance tells which prize was granted. The tests tap buttons, let time pass, and
 * then compare the balances with the saved document. Moving the calendar brings new days and new
 * periods. Killing and restarting the game shows what had been saved by then.
 */
#include "app/core_handler.h"
#include "features/gatcha/scene/gatcha_templates.h"
#include "features/gatcha/weighted_draw.h"
#include "playerdata/user_currency.h"
#include "support/game_test.h"

namespace {

using namespace kivra;

constexpr int kCash = 102, kCoin = 103;
constexpr double kDay = 24 * 60 * 60;

/// Prize n pays n coins.
std::string Prizes(int count) {
  std::string list;
  for (int n = 1; n <= count; ++n) {
    // The doubled braces are literal ones for Format. Equal bounds fix the amount, and a comma
    // goes before all but the first prize.
    list += Format(
        R"({0}{{"id": {1}, "reward": {{"currencies": [{{"contentId": 103, "amount": {{"min": {1}, "max": {1}}}}}]}}}})",
        n > 1 ? "," : "", n);
  }
  return list;
}

std::string Wheels() {
  // One paid turn costs 10 cash, two may be paid for in a day, and the first point already earns a
  // milestone of 500 coins.
  return R"("spins": [{"id": 15, "cost": {"currencyId": 102, "value": 10}, "limitSpinAmount": 2, "multiSpin": 3,
    "adsEnabled": true, "limitSpinWithAdsAmount": 2, "spinWithAdsInterval": 600, "pointEnabled": true,
    "pointRewards": [{"point": 1, "reward": {"currencies": [{"contentId": 103, "amount": {"min": 500, "max": 500}}]}}],
    "spinItems": [)" +
         Prizes(8) + "]}]";
}

std::string Boxes() {
  return R"("luckyBoxes": [{"id": 16, "cost": {"currencyId": 102, "value": 15}, "boxes": [)" + Prizes(9) + "]}]";
}

class Gatcha : public GameTest {
 protected:
  Gatcha() {
    game.mainScene = [this](Node& root) { canvas = Canvas::Create(root, "Home", {SortingLayer::Views}); };
    Offer(Wheels());
  }

  void Offer(const std::string& games) { WriteAsset("GameAssets/GatchaAsset.json", "{" + games + "}"); }
  static UserGatcha& Document() { return *UserGatcha::Ins(); }
  static double Balance(int currency) { return UserCurrency::Get(currency)->Value(); }
  // Adds the difference, which may be negative, to arrive at the given balance.
  static void SetCash(double amount) { UserCurrency::Get(kCash)->AddValue(amount - Balance(kCash)); }

  void PassDays(int days) {
    // The clock moves before the login so that the login meets the new day.
    Calendar::Advance(days * kDay);
    CoreHandler::Ins()->DoLogin();
    Frames(5);
  }

  Ref<Node> canvas;
};

TEST_F(Gatcha, AKindThatIsNotOfferedEndsNoPeriod) {
  const auto wheel = Document().Spin();
  PassDays(3);
  EXPECT_EQ(Document().Spin(), wheel);
  PassDays(1);
  // A wheel again, but another one: the first lasted three days and was replaced on the fourth.
  EXPECT_TRUE(Document().Spin() && Document().Spin() != wheel);

  Offer(Boxes());
  Restart();
  EXPECT_FALSE(Document().Spin()) << "its definition has gone";
  PassDays(5);
  const auto boxes = Document().LuckyBoxes();
  PassDays(1);
  // With nothing else on offer, the same boxes stay.
  EXPECT_TRUE(boxes && Document().LuckyBoxes() == boxes);

  Offer(Wheels() + "," + Boxes());
  Restart();
  PassDays(4);
  // Now that both kinds are offered, the period does end and the wheel does not come next to the
  // boxes.
  EXPECT_TRUE(Document().LuckyBoxes() && !Document().Spin());
}

TEST_F(Gatcha, TheDrawFollowsTheWeights) {
  // Works on copies, so the changed weights stay out of the loaded definitions.
  Records<SpinItemConfig> prizes = CloneAll(Document().Spin()->Detail()->spinItems);
  prizes.resize(3);
  const std::array weights{3, 0, 1};
  for (int i = 0; i < 3; ++i) prizes[i]->weight = weights[i];

  std::map<int, int> winsByWeight;
  for (int i = 0; i < 4000; ++i) ++winsByWeight[DrawByWeight(prizes)->weight];
  // Three of four parts of 4000 draws. The standard deviation is about 27, so 150 leaves room for
  // more than five of them.
  EXPECT_NEAR(winsByWeight[3], 3000, 150);
  EXPECT_EQ(winsByWeight[0], 0);
}

class LuckyBoxGame : public Gatcha {
 protected:
  // Runs after the base constructor and so replaces the wheels it wrote to the same asset.
  LuckyBoxGame() { Offer(Boxes()); }
};

TEST_F(LuckyBoxGame, ChargesForEachBoxAndGrantsEveryPrizeOnce) {
  const double coins = Balance(kCoin);
  // Enough for one box, so the second tap must open nothing.
  SetCash(15);
  kit::AddLuckyBoxesScreen(*canvas, {});
  Frames(3);
  driver.TapButton("Open");
  driver.TapButton("Open");
  EXPECT_EQ(Document().LuckyBoxes()->openedBoxIds.size(), 1u);

  KillAndRestart();
  // Pays for the eight boxes left and leaves 1. That the ninth is not offered again shows that the
  // opened one was saved.
  SetCash(8 * 15 + 1);
  kit::AddLuckyBoxesScreen(*canvas, {});
  Frames(3);
  for (int box = 0; box < 8; ++box) driver.TapButton("Open");
  EXPECT_FALSE(driver.FindButton("Open"));
  // 1 + 2 + … + 9 = 45, each prize once and in whatever order they came.
  EXPECT_EQ(Balance(kCoin), coins + 45);
  EXPECT_EQ(Balance(kCash), 1);
}

class Wheel : public Gatcha {
 protected:
  void Start() override {
    Gatcha::Start();
    screen = kit::AddSpinScreen(*canvas, {});
    // Shortened so that one turn ends within the 0.7 seconds that Turn waits.
    screen->rotateDuration = screen->delayPerSpin = 0.5f;
    coins = Balance(kCoin);
    screen->onSpinStop.Connect(screen, [this](UISpinItem&) {
      // The exchange hands back the balance of the last stop and stores the present one, so each
      // stop must have brought just the prize it points at.
      EXPECT_EQ(Balance(kCoin) - std::exchange(coins, Balance(kCoin)), PrizeAtCursor());
      ++stops;
    });
    Seconds(0.5);
  }

  // Judged by what is on the screen: the item whose reward lies nearest the cursor. Its id is also
  // its amount in coins.
  int PrizeAtCursor() const {
    const auto distance = [this](const Ref<UISpinItem>& item) {
      return glm::length(item->reward->node->WorldPosition() - screen->cursor->WorldPosition());
    };
    return std::ranges::min(screen->node->GetAllInChildren<UISpinItem>(), {}, distance)->Config()->id;
  }

  void Turn(std::string_view button) {
    driver.TapButton(button);
    Seconds(0.7);
  }
  void WatchAd() {
    driver.TapButton("AdSpin");
    // A failure here leaves only this helper, and the test that called it goes on.
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(driver.FindButton("AdClose")); }, 5));
    Turn("AdClose");
    Seconds(0.3);
  }
  bool CanTurn() const { return driver.FindButton("Spin") || driver.FindButton("MultiSpin"); }
  static Spin& State() { return *Document().Spin(); }

  Ref<UISpin> screen;
  double coins = 0;
  int stops = 0;
};

TEST_F(Wheel, FreePaidAndMultiTurnsStopOnTheirPrizesWithinTheDailyLimit) {
  SetCash(0);
  // Free, as there is no cash; without any, no further turn is offered.
  Turn("Spin");
  EXPECT_FALSE(CanTurn());

  SetCash(100);
  Turn("Spin");
  EXPECT_EQ(Balance(kCash), 90);
  EXPECT_TRUE(driver.FindText("1/2"));

  Turn("MultiSpin");
  // Turn waited 0.7 seconds: the first turn stopped at 0.5 and the next starts at 1.
  EXPECT_FALSE(CanTurn() || driver.FindButton("AdSpin")) << "between the turns";
  Seconds(2.5);
  // Three turns at once cost 24, not 30: 90 - 24 = 66. They use up one of the day's two, so the
  // limit is now reached.
  EXPECT_EQ(Balance(kCash), 66);
  EXPECT_EQ(stops, 5);
  EXPECT_EQ(State().point, 5);
  EXPECT_FALSE(CanTurn());

  PassDays(1);
  EXPECT_TRUE(driver.FindButton("Spin") && State().freeSpin && State().spinRemain == 2);
}

TEST_F(Wheel, AdTurnsKeepTheirPauseAndTheirLimit) {
  WatchAd();
  EXPECT_TRUE(driver.FindText("Next in:"));
  EXPECT_FALSE(driver.FindButton("AdSpin"));

  // The pause set by spinWithAdsInterval, after which the second and last ad of the day is
  // offered.
  Calendar::Advance(600);
  Document().Notify({"spin"});
  WatchAd();
  Calendar::Advance(600);
  Document().Notify({"spin"});
  // The pause is over again, but both ads are used, so the wait is now for the next day.
  EXPECT_TRUE(driver.FindText("Refresh in:"));
  EXPECT_FALSE(driver.FindButton("AdSpin"));
  EXPECT_EQ(stops, 2);
  EXPECT_TRUE(State().freeSpin);
}

TEST_F(Wheel, TurnsThatWerePaidForAreGrantedOnceWhateverHappensToTheScreen) {
  const std::vector<std::function<void()>> interruptions{
      [this] { screen->node->SetActive(false); },
      [this] { screen->node->Destroy(); },
      [this] { Restart(); },
      [this] { KillAndRestart(); },
  };
  for (const auto& interrupt : interruptions) {
    // Each round starts without points or a free turn and with the exact price of three turns.
    State().SetPointClaimeds(0, {});
    State().freeSpin = false;
    State().spinRemain = 2;
    SetCash(24);
    const double before = Balance(kCoin);
    Turn("MultiSpin");
    // The first turn has stopped and two are still to come, though all three are paid for.
    interrupt();
    Seconds(2.5);
    // A second start from what was saved would reveal turns granted twice or not at all.
    KillAndRestart();

    EXPECT_EQ(Balance(kCash), 0);
    // The prizes are drawn at random, and three of them bring at least one coin each.
    EXPECT_GE(Balance(kCoin), before + 3);
    EXPECT_EQ(State().point, 3);
    EXPECT_EQ(State().spinRemain, 1);
  }
}

TEST_F(Wheel, AMilestonePaysOnce) {
  EXPECT_FALSE(driver.FindButton("Milestone"));
  Turn("Spin");
  // The stop has already put the turn's prize into coins, so only the milestone is added.
  const double paid = coins + 500;
  driver.TapButton("Milestone");
  // Killed right after the tap, so the payment and the claim must both have been saved by then.
  KillAndRestart();
  EXPECT_EQ(Balance(kCoin), paid);
  EXPECT_FALSE(driver.FindButton("Milestone"));
}

}  // namespace
