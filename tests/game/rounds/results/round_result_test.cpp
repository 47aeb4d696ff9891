/*
 * Opens the result board with chosen figures and checks its texts, its ranking, the events it
 * records and the ads around it. A test calls Show, waits until the board says that it waits for a
 * tap, and then taps it closed. The board belongs to the game manager and is used again by each
 * Show, so its opponents can carry over from one round to the next.
 */
#include "game/rounds/results/round_result.h"

#include "game/rounds/game_manager.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "local/analytics/local_tracking.h"
#include "playerdata/user_data.h"
#include "support/game_test.h"

namespace {

class ResultBoard : public GameTest {
 protected:
  static RoundResult& Board() { return *GameManager::Ins()->roundResult; }
  static int Recorded(const char* event) { return Use<local::LocalAnalytics>().events.Count(event); }

  // The 2 and the 75.4 come back on the board as "2/3" and "01:15". The callback counts closings
  // and asks for another ad, as a follower of the board might.
  void Show(int round, int money) {
    Board().Show(round, {}, 2, 75.4f, 0, money, {Board(), [this] {
                                                   ++closed;
                                                   UIAdsManager::Ins()->ShowNativeAds(NATIVES::LOADING_BIG_NATIVE);
                                                 }});
  }
  void WaitForHint() {
    ASSERT_TRUE(RunUntil([] { return Board().IsWaitingForTap(); }));
  }
  void TapBoard() { driver.Tap(Board().topLine->node); }
  // Puts names and avatar paths into one string, so that two showings can be compared at once.
  static std::string Opponents() {
    std::string names;
    for (const Ref<AvatarFun>& row : Board().profile) names += row->txtUserName->GetText() + row->avatar->sprite.Path();
    return names;
  }

  int closed = 0;
};

TEST_F(ResultBoard, RanksThePlayerAndClosesOnATapOnceItHasFinished) {
  // This is 2^24 + 1, the first whole number that a float cannot hold; a detour through float
  // would show $16,777,216.
  Show(1, 16'777'217);
  // Tapped before the board has finished, which must not close it.
  TapBoard();
  WaitForHint();
  EXPECT_EQ(closed, 0);
  for (const char* text : {"You", "$16,777,217", "2/3", "# 1", "01:15"}) EXPECT_TRUE(driver.FindText(text)) << text;
  EXPECT_EQ(Board().mainProfile->node->Position(), Board().rankPos.back()->Position());

  // While the settings are open, taps do not reach the board.
  GameManager::Ins()->settingShowing = true;
  TapBoard();
  EXPECT_EQ(closed, 0);
  GameManager::Ins()->settingShowing = false;
  TapBoard();
  EXPECT_EQ(closed, 1);
  // The ad that the callback asked for must still be the current one, so closing the board may not
  // replace it afterwards.
  EXPECT_EQ(UIAdsManager::Ins()->currentNativeAd, NATIVES::LOADING_BIG_NATIVE);
  EXPECT_EQ(Recorded("complete_round_1"), 1);
  EXPECT_EQ(Recorded("FIRSTROUND_RESULTBOARD"), 1);
}

TEST_F(ResultBoard, NamesThePlayerByTheirIdUnlessItIsTheDefaultOne) {
  // An id like "User4821" is shown as "You", but an empty one stays empty.
  for (const auto& [id, shown] : {std::pair{"User4821", "You"}, {"Ada", "Ada"}, {"", ""}}) {
    PlayerSaveData::Edit().userID = id;
    Show(1, 900);
    WaitForHint();
    EXPECT_EQ(Board().mainProfile->txtUserName->GetText(), shown) << '"' << id << '"';
    TapBoard();
  }
}

TEST_F(ResultBoard, KeepsItsOpponentsThroughAGameAndReportsAWipeOut) {
  Show(1, 900);
  WaitForHint();
  const std::string opponents = Opponents();
  TapBoard();

  PlayerSaveData::Rename("Ada");
  Show(3, 0);
  WaitForHint();
  EXPECT_EQ(Opponents(), opponents);
  EXPECT_EQ(Board().mainProfile->txtUserName->GetText(), "Ada");
  // With no money the player comes last of five. Only this showing records a wipe-out, as the
  // first one had 900.
  EXPECT_TRUE(driver.FindText("# 5"));
  EXPECT_EQ(Recorded("wipe_out"), 1);
}

// The board's own card is for a player who is no VIP, beside the native slot that it asks for; and two cards on screen
// at once never show the same product, or they would read as one card drawn twice.
TEST_F(ResultBoard, ShowsItsOwnCardOnlyToAPlayerWhoIsNoVipAndNeverTwoCardsOfOneProduct) {
  const auto productOf = [](const Node& card) { return card.FindDeep("Heading")->Get<Text>()->GetText(); };
  const auto productsOnScreen = [&] {
    std::vector<std::string> products;
    // Without that node there are no native ads on screen, and the list stays empty.
    if (const Ref<Node> ads = Scene::Find("TestAds")) {
      for (const Ref<Node>& card : ads->Children())
        if (card->name == "NativeAd" && card->IsActiveInHierarchy()) products.push_back(productOf(*card));
    }
    return products;
  };
  for (const int vip : {0, 1}) {
    kivra::UserData::SetStat(UserProperty::kVip, vip);
    for (const int round : {1, 2, 3}) {
      SCOPED_TRACE(Format("VIP {}, round {}", vip, round));
      // As the phase's money dialog leaves it.
      UIAdsManager::Ins()->ShowNativeAds(NATIVES::INGAME_SMALL_NATIVE_BOTTOM);
      Seconds(1);
      Show(round, 900);
      WaitForHint();
      Seconds(1);
      if (vip == 0) EXPECT_EQ(UIAdsManager::Ins()->currentNativeAd, NATIVES::ROUND_RESULT_SMALL_NATIVE);
      std::vector<std::string> products = productsOnScreen();
      EXPECT_EQ(products.size(), vip == 0 ? 1 : 0);

      const Node& ownCard = *Board().roundResultImmersiveAds;
      EXPECT_EQ(ownCard.IsActiveInHierarchy(), vip == 0);
      if (ownCard.IsActiveInHierarchy()) {
        // Has to stop the test on failure, since the heading is read from the card next.
        ASSERT_TRUE(ownCard.FindDeep("TestAd"));
        products.push_back(productOf(ownCard));
      }
      // Equal products must stand side by side, because adjacent_find compares neighbours only.
      std::ranges::sort(products);
      std::string shown;
      for (const std::string& product : products) shown += product + "; ";
      EXPECT_EQ(std::ranges::adjacent_find(products), products.end()) << shown;
      TapBoard();
    }
  }
}

}  // namespace
