/*
 * Boots the game with sample content and checks that collecting animations lead the counters to
 * the true balances. Gains go into the user's data, the collecting manager holds them until a
 * handler may play them, and the handler's icons then count the display up. The tests compare what
 * is shown, what still waits and how often a handler starts or ends.
 */
#include <set>

#include "engine/storage/resources.h"
#include "features/collect/collecting_manager.h"
#include "features/collect/scene/collect_templates.h"
#include "features/progress/ui_user_stat.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "support/game_test.h"

namespace kivra {
namespace {

// Of the sample content
constexpr int kCash = 102, kCoin = 103, kTrophies = 13, kBoosters = 1100, kSpark = 1101, kPrism = 1103;

/// The booted game with a counter for its 120 cash.
class Collecting : public GameTest {
 protected:
  Collecting() {
    options.assetOverlays.push_back(Resources::ProgramFolder() / "sample");
    // Only stores how the scene is built; canvas and cash stay empty until the game runs this.
    game.mainScene = [this](Node& root) {
      root.AddChild("Camera").Add<Camera>();
      canvas = Canvas::Create(root, "Screen", {SortingLayer::Views});
      cash = kit::AddCollectingCounter(*canvas, kCash, {{0, 700}, {320, 92}}, *canvas);
      cash->OnEnd.Connect(root, [this] { ++ends; });
    };
  }

  static void Gain(double amount, int currency = kCash) { UserCurrency::Get(currency)->AddValue(amount); }
  // Cuts off a fraction and throws if the label holds no number.
  int Shown() const { return std::stoi(cash->uiCurrency->valueText->GetText()); }

  Ref<Node> canvas;
  Ref<CollectCurrencyHandler> cash;
  int ends = 0;
};

TEST_F(Collecting, OverlappingGainsEndOnceOnTheTrueBalance) {
  Gain(500);
  // 500 units of cash still make only ten icons.
  EXPECT_EQ(cash->animConfig->MaxUnit(), 10);
  ASSERT_TRUE(RunUntil([&] { return Shown() > 120; }));
  Gain(3);
  // Expecting false lets the full three seconds pass, in which the counter must never go beyond
  // 120 + 500 + 3.
  EXPECT_FALSE(RunUntil([&] { return Shown() > 623; }, 3));
  EXPECT_EQ(Shown(), 623);
  EXPECT_EQ(ends, 1);
}

TEST_F(Collecting, NeitherAFractionNorASpendLeavesTheCounterBehind) {
  Gain(0.5);
  Gain(0.5);
  // Two halves make a whole, shown without a frame in between.
  EXPECT_EQ(Shown(), 121);

  Gain(50);
  Gain(-100);
  // 121 + 50 - 100 = 71 must be there at once and stay, though the gain's animation was still due.
  EXPECT_FALSE(RunUntil([&] { return Shown() != 71; }, 3));
}

TEST_F(Collecting, GainsWaitForQueuedPopupsUnlessAllowed) {
  Popups::Register("Prize", [](Node& root) { root.Add<Popup>(); });
  const Ref<Popup> popup = Popups::Show("Prize");
  CollectingManager::PushAllowPopup();
  Gain(1);
  EXPECT_TRUE(cash->animConfig->IsPlaying());
  CollectingManager::PopAllowPopup();
  // Pushes and pops are counted, so a pop without its push throws.
  EXPECT_THROW(CollectingManager::PopAllowPopup(), std::out_of_range);

  Gain(30);
  Gain(20);
  Seconds(3);
  // Both gains wait as one sum while the popup is open. Once it hides, 120 + 1 + 50 are shown.
  EXPECT_EQ(CollectingManager::Ins()->FindCurrency(kCash, false)->amount, 50);
  popup->Hide();
  Seconds(3);
  EXPECT_EQ(Shown(), 171);
}

TEST_F(Collecting, AHandlerTakesOnlyItsOwnAndAllOfThem) {
  CollectingManager& manager = *CollectingManager::Ins();
  manager.AddIgnoredCurrency(kCoin);
  // Lost to the manager while ignored, so the amount at the end is 5 and not 12.
  Gain(7, kCoin);
  manager.RemoveIgnoredCurrency(kCoin);
  Gain(5, kCoin);
  UserInventory::Find(kSpark)->AddAmount(2);
  UserInventory::Find(kPrism)->AddAmount(1);

  int starts = 0;
  // Takes the two kinds gained before it existed as a single start of 2 + 1 units. That start
  // comes with no frame in between, so OnStart has to be connected in here.
  auto& items = canvas->AddChild("Items").AddWith<CollectItemHandler>([&](CollectItemHandler& handler) {
    handler.itemType = kBoosters;
    kit::AddCollectShape(*handler.node, *canvas, kit::CollectShape::Drop).bumpTarget = false;
    handler.OnStart.Connect(handler, [&] { ++starts; });
  });
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(items.animConfig->MaxUnit(), 3);
  EXPECT_EQ(manager.FindCurrency(kCoin, false)->amount, 5);
}

TEST_F(Collecting, AStatCountsUpWithItsIconsUnlessTheShapeIsHidden) {
  auto& trophies = kit::AddCollectingStat(*canvas, kTrophies, {{}, {320, 92}}, *canvas);
  const Text& label = *trophies.uiUserStat->target;
  // With the shape hidden there is nothing to wait for, and the label changes at once.
  trophies.animConfig->node->SetActive(false);
  UserData::AddStat(kTrophies, 3);
  EXPECT_EQ(label.GetText(), "3");

  trophies.animConfig->node->SetActive(true);
  UserData::AddStat(kTrophies, 2);
  Frames(2);
  EXPECT_EQ(label.GetText(), "3");
  EXPECT_EQ(trophies.animConfig->MaxUnit(), 2);
  Seconds(2);
  EXPECT_EQ(label.GetText(), "5");

  // Ten icons bring 25: each adds two and a half, fractions and all.
  UserData::AddStat(kTrophies, 25);
  std::set<std::string> shown;
  // Looks at the label in each frame, since a step such as 5 + 2.5 = 7.5 may be gone soon after.
  for (int frame = 0; frame < 180; ++frame) {
    Frames();
    shown.insert(label.GetText());
  }
  EXPECT_TRUE(shown.contains("7.5")) << ::testing::PrintToString(shown);
  EXPECT_EQ(label.GetText(), "30");
}

}  // namespace
}  // namespace kivra
