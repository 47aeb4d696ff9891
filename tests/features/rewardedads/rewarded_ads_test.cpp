/*
 * Checks that watched advertisements add up to the reward of their offer, and that it is paid once
 * whatever ends the session. The fixture writes a small catalogue asset, starts the game with a
 * canvas and adds the list of offers for one group. Tests then tap rows through the driver, close
 * the advertisement and compare the shown text, the stored counter and the coin balance. A
 * catalogue change takes effect in these tests through a restart, so Offer is followed by Restart
 * or KillAndRestart.
 */
#include "ads/ads.h"
#include "features/rewardedads/scene/rewarded_ad_templates.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "support/full_disk.h"
#include "support/game_test.h"

namespace kivra {
namespace {

// Both ids must match the contentId and groupId written as literals in Catalogue.
constexpr int kCoin = 103, kGroup = 61;

/// Offer 6n needs n advertisements and pays 100 coins.
std::string Catalogue(const std::vector<int>& requirements) {
  // The id follows from the requirement: {3, 0} gives offers 63 and 60. A requirement listed twice
  // would give two offers the same id.
  std::string offers;
  for (const int watchRequire : requirements) {
    offers += Format(R"({0}{{"id": {1}, "name": "Offer {1}", "groupId": 61, "watchRequire": {2}, "context": "offer{1}",
      "reward": {{"currencies": [{{"contentId": 103, "amount": {{"min": 100, "max": 100}}}}]}}}})",
                     offers.empty() ? "" : ",", 60 + watchRequire, watchRequire);
  }
  return R"({"groups": [{"id": 61, "name": "Videos"}], "datas": [)" + offers + "]}";
}

double Coins() { return UserCurrency::Get(kCoin)->Value(); }
int CountOf(int offerId) { return UserRewards::Ins()->rewardedAd.Find(offerId)->watchAdCount; }

class RewardedAds : public GameTest {
 protected:
  RewardedAds() {
    game.mainScene = [this](Node& root) {
      root.AddChild("Camera").Add<Camera>();
      canvas = Canvas::Create(root, "Screen", {SortingLayer::Views});
    };
    // Written in the constructor so that the asset is in place before Start runs the game and adds
    // the group.
    Offer({3, 0});
  }

  void Offer(const std::vector<int>& requirements) {
    WriteAsset("GameAssets/RewardedAdAsset.json", Catalogue(requirements));
  }

  void Start() override {
    GameTest::Start();
    UserData::SetStat(ads::Ads::kLevel, ads::Ads::adsConfig->rewardedAds.showAtLevel);
    group = kit::AddRewardedAdGroup(*canvas, kGroup, {{}, {1000, 1200}});
    Seconds(0.5);
  }

  // Finds the row by its visible name, which is why Catalogue names offers by id. Watch and Shown
  // dereference the result directly, so the offer must be on screen when they are called.
  Ref<UIRewardedAd> RowOf(int offerId) const {
    for (const auto& row : canvas->GetAllInChildren<UIRewardedAd>()) {
      if (row->nameText->GetText() == Format("Offer {0}", offerId)) return row;
    }
    return nullptr;
  }
  /// Watches one advertisement to its end on the offer's row, and leaves the half second before the reward.
  void Watch(int offerId) {
    driver.Tap(RowOf(offerId)->uIRewardAdsButton->node);
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(driver.FindButton("AdClose")); }, 5));
    driver.TapButton("AdClose");
    // Two frames are far less than the half second, so the reward is still pending on return.
    // Callers add Seconds(0.6) to let it arrive, or act first to test the wait itself.
    Frames(2);
  }
  std::string Shown(int offerId) const { return RowOf(offerId)->watchCountText->GetText(); }

  Ref<Node> canvas;
  Ref<UIRewardedAdGroup> group;
};

TEST_F(RewardedAds, TheCountPaysAtItsRequirementAndStartsAgain) {
  const double coins = Coins();
  Watch(63);
  Seconds(0.6);
  Watch(63);
  Seconds(0.6);
  EXPECT_EQ(Shown(63), "2");
  Watch(63);
  EXPECT_EQ(Shown(63), "3") << "at once";
  EXPECT_FALSE(RowOf(63)->uIRewardAdsButton->button->interactable) << "while the reward waits";
  EXPECT_EQ(Coins(), coins);
  Seconds(0.6);
  EXPECT_EQ(Shown(63), "0");
  EXPECT_EQ(Coins(), coins + 100);

  // One advertisement now counts as two. From 0 the count goes to 2, which is short of 3, then to
  // 4; paying takes off the requirement, and 4 - 3 leaves 1.
  RowOf(63)->valueWatchAds = 2;
  Watch(63);
  Seconds(0.6);
  Watch(63);
  EXPECT_EQ(Shown(63), "4");
  Seconds(0.6);
  EXPECT_EQ(Shown(63), "1") << "one reward for each advertisement, whatever the count";
  EXPECT_EQ(Coins(), coins + 200);

  Watch(60);
  Seconds(0.6);
  Watch(60);
  Seconds(0.6);
  EXPECT_EQ(Coins(), coins + 400) << "an offer that needs none pays every time";
  EXPECT_EQ(CountOf(60), 2) << "and goes on growing";
}

TEST_F(RewardedAds, AWatchedAdvertisementPaysEvenIfItsRowGoesAndIsKept) {
  const double coins = Coins();
  Watch(63);
  Seconds(0.6);
  Watch(63);
  Seconds(0.6);
  Watch(63);
  // The row that was tapped is destroyed while its reward is pending, so the payment can't depend
  // on the row staying alive.
  group->node->Destroy();
  Seconds(0.6);
  EXPECT_EQ(Coins(), coins + 100);

  kit::AddRewardedAdGroup(*canvas, kGroup, {{}, {1000, 1200}});
  Seconds(0.5);
  Watch(63);
  Seconds(0.6);
  Watch(63);
  Seconds(0.6);
  Watch(63);
  Restart();
  EXPECT_EQ(Coins(), coins + 200) << "the quit does not wait for the half second";
  EXPECT_EQ(CountOf(63), 0);

  // The half second is real time: a stall of the frames counts in full.
  Watch(63);
  Seconds(0.6);
  Watch(63);
  Seconds(0.6);
  Watch(63);
  // A single step of 0.6 seconds replaces the many frames of Seconds(0.6), so the whole delay
  // passes within one frame.
  app->Step(0.6);
  Frames();
  EXPECT_EQ(Coins(), coins + 300);

  Watch(60);
  KillAndRestart();
  EXPECT_EQ(Coins(), coins + 400) << "a crash in the half second costs nothing, and pays nothing twice";
}

TEST_F(RewardedAds, AnAdvertisementWatchedToItsEndIsOwedAtOnceAndPaidOnce) {
  Offer({1, 3});
  Restart();
  enum class End { Kill, BackgroundAndKill, KillAfterTheDelay, KillDuringTheAd, KillAfterTheDiskRecovers };
  struct Case {
    int offer;
    int ad;  // of the offer's round
    End end;
    int count;
    double paid;
  };
  // Every ending after every ad of a one-ad and a three-ad offer. Only an advertisement cut short is not counted.
  std::vector<Case> cases;
  for (const int required : {1, 3}) {
    for (int ad = 1; ad <= required; ++ad) {
      for (const End end : {End::Kill, End::BackgroundAndKill, End::KillAfterTheDelay, End::KillDuringTheAd,
                            End::KillAfterTheDiskRecovers}) {
        // An advertisement killed midway leaves the count of those before it. For the third of
        // three: killed, watched is 2, so the count stays 2 and nothing is paid; otherwise 3 % 3
        // gives 0 and 100 coins.
        const int watched = end == End::KillDuringTheAd ? ad - 1 : ad;
        cases.push_back({60 + required, ad, end, watched % required, watched == required ? 100.0 : 0.0});
      }
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("ad {0} of offer {1}, {2}", c.ad, c.offer, EnumName(c.end)));
    // The catalogue and save carry over between cases, so the count left by the previous case is
    // cleared first.
    UserRewards::Ins()->UpdateWatchAdCount(c.offer, 0);
    for (int ad = 1; ad < c.ad; ++ad) {
      Watch(c.offer);
      Seconds(0.6);
    }
    const double coins = Coins();
    if (c.end == End::KillDuringTheAd) {
      driver.Tap(RowOf(c.offer)->uIRewardAdsButton->node);
      ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(driver.FindButton("AdClose")); }, 5));
    } else if (c.end == End::KillAfterTheDiskRecovers) {
      {
        // The disk stays full through the watch and its reward, so neither can be saved then. The
        // block ends before the wait for the autosave, which has to succeed before the kill.
        const FullDisk full;
        Watch(c.offer);
        Seconds(0.6);
      }
      EXPECT_TRUE(TakeError("could not save"));
      Seconds(21);  // to the next autosave
    } else {
      Watch(c.offer);
    }
    if (c.end == End::BackgroundAndKill) app->SetPaused(true);
    if (c.end == End::KillAfterTheDelay) Seconds(0.6);
    KillAndRestart();
    EXPECT_EQ(Coins(), coins + c.paid);
    EXPECT_EQ(CountOf(c.offer), c.count);
    EXPECT_EQ(Shown(c.offer), std::to_string(c.count));

    // Outlasts the delay again, then goes through a crash and a normal quit, so a reward still
    // marked as owed would show up as a second payment.
    Seconds(0.6);
    KillAndRestart();
    Restart();
    EXPECT_EQ(Coins(), coins + c.paid) << "and only once";
    EXPECT_EQ(CountOf(c.offer), c.count);
  }
}

TEST_F(RewardedAds, TheCountersFollowTheCatalogue) {
  Watch(63);
  Seconds(0.6);
  Offer({0, 2});
  Restart();
  EXPECT_FALSE(UserRewards::Ins()->rewardedAd.Find(63)) << "its offer has gone";
  EXPECT_EQ(CountOf(62), 0);
  EXPECT_EQ(canvas->GetAllInChildren<UIRewardedAd>().size(), 2u);
  EXPECT_THROW(UserRewards::Ins()->FindByGroup(99), std::invalid_argument);

  // The count stays at the two rows of the group added by Start.
  kit::AddRewardedAdGroup(*canvas, kNoId, {{}, {1000, 1200}});
  Frames(2);
  EXPECT_EQ(canvas->GetAllInChildren<UIRewardedAd>().size(), 2u) << "a list without a group shows nothing";
}

TEST_F(RewardedAds, AWatchOwedForAnOfferThatHasGoneIsDroppedWithALineInTheLog) {
  constexpr const char* kDropped =
      "An advertisement watched for offer 63 goes unpaid: the offer has left the catalogue";
  enum class Gone { BeforeTheNextStart, WhileTheGameRuns };
  for (const Gone gone : {Gone::BeforeTheNextStart, Gone::WhileTheGameRuns}) {
    SCOPED_TRACE(EnumName(gone));
    Offer({1, 3});
    Restart();
    // With 2 stored, the single watch added below brings offer 63 to its 3, while offer 61 needs
    // just that one. Both rewards are then owed when the game goes down.
    UserRewards::Ins()->UpdateWatchAdCount(63, 2);
    const double coins = Coins();
    // The log is kept across the loop, so the test compares with the number of lines before this
    // round.
    const int logged = CountLogged(kDropped);
    // As their rows leave them at the end of each advertisement: both have reached their requirements.
    for (const int offer : {63, 61}) UserRewards::Ins()->AddWatch(UserRewards::Ins()->rewardedAd.Find(offer), 1);
    if (gone == Gone::BeforeTheNextStart) {
      Offer({1});
      KillAndRestart();
    } else {
      UserRewards::Ins()->rewardedAd.Remove(UserRewards::Ins()->rewardedAd.Find(63));
      Restart();
    }
    EXPECT_EQ(CountLogged(kDropped), logged + 1);
    EXPECT_EQ(Coins(), coins + 100) << "the other offer's watch is paid";
    Restart();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(CountLogged(kDropped), logged + 1);
  }
}

}  // namespace
}  // namespace kivra
