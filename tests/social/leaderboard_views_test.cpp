/*
 * Drives the leaderboard views as a player would, by tapping named buttons and letting frames or
 * seconds pass, then compares rows, texts and visibility with what the client and its local server
 * report. Scores are submitted under the current user id, a view is put on the canvas, and time
 * has to pass before its loads can show. The rank-up tests also depend on which rank the client
 * loaded before the controller is added. The last test follows the invite record through a sync to
 * the cloud and back on another device.
 */
#include "engine/render/canvas.h"
#include "playerdata/remotedata/remote_data_manager.h"
#include "playerdata/remotedata/sync_remote_data.h"
#include "social/leaderboard/scene/leaderboard_templates.h"
#include "social/leaderboard/user_social_data.h"
#include "social/leaderboard_fixture.h"

namespace kivra {
namespace {

using local::LocalServer;
using enum LeaderboardTimespan;

class LeaderboardViews : public LeaderboardFixture {
 protected:
  // The base fixture goes first, because the canvas is attached to the root of the scene.
  void SetUp() override {
    LeaderboardFixture::SetUp();
    canvas = Canvas::Create(Scene::Root(), "Canvas", {SortingLayer::Views});
  }

  // Two frames run before the tab is handed out, so a test taps its buttons only after the first
  // updates.
  Brevano::LeaderboardTab& AddTab() {
    Brevano::LeaderboardTab& tab = kit::AddLeaderboardTab(*canvas, kBoard, {{0, 0}, {1000, 1600}});
    Frames(2);
    return tab;
  }

  /// The user ids in the order the list shows them, scrolling to its end.
  std::vector<std::string> ScrollThrough(UITopLeaderboardOSA& top) {
    // The list grows while its end is in view, so the last index moves and one jump is not enough.
    // Forty jumps of 0.2 seconds give the loads 8 seconds in all; a board that needs longer would
    // come back cut short.
    for (int i = 0; i < 40; ++i) {
      top.list->JumpTo(top.list->Count() - 1);
      Seconds(0.2);
    }
    std::vector<std::string> ids;
    for (const ScoreRef& row : top.Scores()) ids.push_back(row->UserId());
    return ids;
  }

  Ref<Node> canvas;
};

TEST_F(LeaderboardViews, ThreeAddsAndASubmitPutFortyOnEveryView) {
  Brevano::LeaderboardTab& tab = AddTab();
  Seconds(1);
  // The player has submitted nothing yet, so the row for their own score stays hidden even after a
  // second.
  EXPECT_FALSE(tab.myLeaderboard->node->IsActiveSelf());
  for (int i = 0; i < 3; ++i) driver.TapButton("AddScore");
  EXPECT_EQ(tab.scoreText->GetText(), "40");
  driver.TapButton("Submit");
  ASSERT_TRUE(RunUntil([&] { return Posted("report-v3") == 1; }));
  Seconds(0.5);

  driver.TapButton("Top");
  ASSERT_TRUE(RunUntil([&] { return !tab.topLeaderboard->Scores().empty(); }));
  const std::vector<std::string> ids = ScrollThrough(*tab.topLeaderboard);
  // The seeded players plus the one who just submitted. The set below has the same size only if no
  // user id came twice, for example through two pages that overlap.
  EXPECT_EQ(ids.size(), kSeeded + 1u);
  EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size());
  // The iterator is read again at the end of the test for the rank, so the top list must keep its
  // rows through the taps on Near and Period.
  const auto mine = std::ranges::find(tab.topLeaderboard->Scores(), "ann", &LeaderboardScore::UserId);
  ASSERT_NE(mine, tab.topLeaderboard->Scores().end());
  EXPECT_EQ((*mine)->Value(), 40);
  // 10,000 rows or 65, only those in sight have views.
  EXPECT_LE(tab.topLeaderboard->list->VisibleRows().size(), 12u);

  driver.TapButton("Near");
  const auto nearShowsMe = [&] {
    return std::ranges::any_of(tab.centerLeaderboard->List(),
                               [](const ScoreRef& row) { return row->UserId() == "ann"; });
  };
  EXPECT_TRUE(RunUntil(nearShowsMe));
  EXPECT_EQ(tab.centerLeaderboard->List().size(), 9u);

  // Round the periods back to the day, which reloads the player's row.
  for (int i = 0; i < 4; ++i) driver.TapButton("Period");
  // Four taps bring the period back to where it began, so the row has to show the same score and
  // rank as the top list did.
  EXPECT_EQ(tab.myLeaderboard->timeSpan, Daily);
  ASSERT_TRUE(RunUntil([&] { return tab.myLeaderboard->node->IsActiveSelf(); }));
  EXPECT_EQ(tab.myLeaderboard->scoreText->GetText(), "40");
  EXPECT_EQ(tab.myLeaderboard->rankText->GetText(), std::to_string((*mine)->Rank()));
}

TEST_F(LeaderboardViews, APeriodChangeHidesTheListsAndALateReplyForTheOldOneIsDropped) {
  Brevano::LeaderboardTab& tab = AddTab();
  Report("ann", 70);
  driver.TapButton("Top");
  // The reply for the day is held back while the week's comes.
  Server().SetCondition("/leaderboard/top", LocalServer::Condition::Silent);
  // These frames let the request from the tap meet the silent route. With the route up again at
  // once, there would be no outstanding reply for the old period.
  Frames(2);
  Server().SetCondition("/leaderboard/top", LocalServer::Condition::Up);
  driver.TapButton("Period");
  EXPECT_FALSE(tab.topLeaderboard->node->IsActiveSelf());
  EXPECT_FALSE(tab.centerLeaderboard->node->IsActiveSelf());
  EXPECT_EQ(tab.myLeaderboard->timeSpan, Monthly);
  driver.TapButton("Top");
  Seconds(1);
  EXPECT_EQ(tab.topLeaderboard->timeSpan, Monthly);
  // Exactly one load of 25 rows: daily rows added by the old request would raise the count, and
  // daily rows in their place would fail the comparison of the first row with a direct monthly
  // load.
  ASSERT_EQ(tab.topLeaderboard->Scores().size(), 25u);
  EXPECT_EQ(tab.topLeaderboard->Scores().front(), Await(Leaderboard::LoadTopScores(kBoard, Monthly)).value().front());

  // The near list keeps its form.
  driver.TapButton("Near");
  // The tap moves the top list to the last period's form and hides the player's row at once, while
  // the near list stays on the current form.
  driver.TapButton("Form");
  EXPECT_FALSE(tab.centerLeaderboard->node->IsActiveSelf());
  EXPECT_EQ(tab.topLeaderboard->timeForm, LeaderboardTimeForm::Last);
  EXPECT_EQ(tab.centerLeaderboard->timeForm, LeaderboardTimeForm::Current);
  EXPECT_FALSE(tab.myLeaderboard->node->IsActiveSelf());
}

TEST_F(LeaderboardViews, ThePlayersRowShowsItselfWithoutReloadingAgain) {
  Report("ann", 70);
  // A centre list of another size comes first in the client's list of sizes.
  Await(Leaderboard::LoadCenterScores(kBoard, Daily, 9));
  auto& mine = kit::AddMyLeaderboardRecord(*canvas, kBoard, {}, 1000);
  Seconds(1);
  EXPECT_TRUE(mine.node->IsActiveSelf());
  // One request is the load of nine rows above and the other is the row's own. A row that loaded
  // again on being shown would make it three.
  EXPECT_EQ(Sent("center"), 2);
  EXPECT_EQ(mine.scoreText->GetText(), "70");
}

TEST_F(LeaderboardViews, WithTheServiceDownTheTabShowsNoRows) {
  // The server goes down before the tab exists, so the loads the tab starts by itself fail as well
  // as the one from the tap.
  SetServer(LocalServer::Condition::Down);
  Brevano::LeaderboardTab& tab = AddTab();
  driver.TapButton("Top");
  Seconds(1);
  EXPECT_TRUE(tab.topLeaderboard->Scores().empty());
  EXPECT_FALSE(tab.myLeaderboard->node->IsActiveSelf());
  EXPECT_TRUE(TakeError("HTTP ERROR"));
}

TEST_F(LeaderboardViews, ChangeUserIdGivesANewRandomId) {
  Brevano::LeaderboardTab& tab = AddTab();
  tab.ChangeUserId();
  // A copy is taken, since the next call changes the id it is compared with.
  const std::string first = UserData::UserId();
  tab.ChangeUserId();
  EXPECT_NE(UserData::UserId(), first);
  // The text form of a UUID: 32 hex digits and 4 dashes, the first dash after 8 digits, at index
  // 8.
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(first[8], '-');
}

// The rank-up animation

class RankUp : public LeaderboardViews {
 protected:
  // The counters are connected once the controller has been added, so they count what it signals
  // in the frames that follow.
  RankUpAnimController& AddRankUp() {
    RankUpAnimController& controller = kit::AddRankUp(*canvas, kBoard, {{0, 0}, {1000, 700}});
    controller.OnReadyDone.Connect(scope, [this] { ++readyDones; });
    controller.OnEnded.Connect(scope, [this] { ++endings; });
    return controller;
  }

  int readyDones = 0;
  int endings = 0;
};

TEST_F(RankUp, ABetterScoreEndsOnTheNewRank) {
  Report("ann", 45);
  // This load comes between the two reports so that the client knows the old rank, from which the
  // climb is measured. Rank 1 is the best, so a climb makes the number smaller.
  const int before = Await(Leaderboard::LoadMyScore(kBoard, Daily))->Rank();
  Report("ann", 400);
  RankUpAnimController& controller = AddRankUp();
  Seconds(5);
  EXPECT_EQ(readyDones, 1);
  EXPECT_TRUE(controller.HaveRankUp);
  const int now = controller.MyScoreData->Rank();
  EXPECT_LT(now, before);
  EXPECT_EQ(controller.myScore->rankText->GetText(), std::to_string(now));
  EXPECT_EQ(endings, 1);
  EXPECT_TRUE(controller.node->IsActiveSelf());
}

TEST_F(RankUp, AShortClimbOnASmallBoardMovesThePassedRowsDown) {
  // A board of five on which the player comes from fifth to second.
  for (const auto& [id, score] : {std::pair{"a", 500}, {"b", 400}, {"c", 300}, {"d", 200}}) {
    // A score is submitted for whoever is the current user, so the id is switched before the
    // submission, and the player's own id comes last.
    UserData::SetUserId(id);
    Await(Leaderboard::SubmitScoreAsync("duel", score));
  }
  UserData::SetUserId("ann");
  Await(Leaderboard::SubmitScoreAsync("duel", 100));
  EXPECT_EQ(Await(Leaderboard::LoadMyScore("duel", Daily))->Rank(), 5);
  // With 450 the player passes 400, 300 and 200 but not 500, so the rank goes from 5 to 2. The
  // load just before has left the client with rank 5.
  Await(Leaderboard::SubmitScoreAsync("duel", 450));

  RankUpAnimController& controller = kit::AddRankUp(*canvas, "duel", {{0, 0}, {1000, 700}});
  // Set before any frame runs, so the controller gets ready but waits for PlayRankUpAnimation to
  // be called.
  controller.manualPlay = true;
  controller.OnReadyDone.Connect(scope, [this] { ++readyDones; });
  Seconds(1);
  ASSERT_EQ(readyDones, 1);
  ASSERT_TRUE(controller.RankUpAnimationCallback);
  // The label stands at 4 while the animation waits, and reaches 2 only once it has played.
  EXPECT_EQ(controller.myScore->rankText->GetText(), "4");
  controller.PlayRankUpAnimation();
  // Playing uses up the callback, which is what makes a second call recognisable.
  EXPECT_FALSE(controller.RankUpAnimationCallback);
  Seconds(1.75);
  EXPECT_EQ(controller.myScore->rankText->GetText(), "2");
  const auto& rows = controller.rankUpOSA->scores;
  EXPECT_EQ(rows[1]->UserId(), "b");
  ASSERT_TRUE(controller.rankUpOSA->list->RowAt(1));
  // Player b held rank 2 with 400 and is pushed to 3 by the player's 450, so the visible row has
  // to change its text too.
  EXPECT_EQ(controller.rankUpOSA->list->RowAt(1)->Get<UILeaderboardRecord>()->rankText->GetText(), "3");
  // The callback is already spent here, so this call has nothing to play and only has to return.
  controller.PlayRankUpAnimation();
}

TEST_F(RankUp, NothingToShowHidesAndSaysSoOnce) {
  const auto cases = {std::pair{"down", 0}, {"same", 1}, {"pair", 2}};
  for (const auto& [name, kind] : cases) {
    SCOPED_TRACE(name);
    // The counter belongs to the fixture and is shared by the three cases, so it starts again from
    // zero to prove one signal per case.
    readyDones = 0;
    const std::string board = std::string("board-") + name;
    if (kind == 2) {
      // A board of two, on which the window holds no row for the old rank.
      UserData::SetUserId("bo");
      Await(Leaderboard::SubmitScoreAsync(board, 10));
      UserData::SetUserId("ann");
      Await(Leaderboard::SubmitScoreAsync(board, 5));
      // The player is second with 5 against 10 when this load runs, and first after the 50 below.
      Await(Leaderboard::LoadMyScore(board, Daily));
      Await(Leaderboard::SubmitScoreAsync(board, 50));
    } else if (kind == 1) {
      Await(Leaderboard::SubmitScoreAsync(board, 5));
      Await(Leaderboard::LoadMyScore(board, Daily));
      // Dropping the cached scores takes away the old rank, so there is nothing to compare the
      // current one with.
      Leaderboard::RemoveAllCached(board);
    } else {
      SetServer(LocalServer::Condition::Down);
    }
    RankUpAnimController& controller = kit::AddRankUp(*canvas, board, {{0, 0}, {1000, 700}});
    controller.OnReadyDone.Connect(scope, [this] { ++readyDones; });
    Seconds(3);
    EXPECT_EQ(readyDones, 1);
    EXPECT_FALSE(controller.HaveRankUp);
    EXPECT_FALSE(controller.node->IsActiveSelf());
    controller.node->Destroy();
    // The first case leaves the server down, and the next ones have to submit scores.
    SetServer(LocalServer::Condition::Up);
  }
  EXPECT_TRUE(TakeError("HTTP ERROR"));
}

// The invite record

class Invites : public LeaderboardFixture {
 protected:
  Invites() { profile->authenticateUser = profile->storeRemoteData = true; }

  // Runs the sync step on a new node and tells whether it completed within a second. The record is
  // registered with Mirror before the step starts.
  bool Sync() {
    auto& step = Scene::Root().AddChild("Boot").Add<SyncRemoteData>();
    step.Mirror<UserSocialData>();
    // The flag is shared with the callback, which may still be called after the wait has given up
    // and this function has returned.
    const auto completed = std::make_shared<bool>(false);
    step.StepIn({scope, [completed] { *completed = true; }}, nullptr);
    return RunUntil([&] { return *completed; }, 1);
  }
  // Reads the user's document straight from the store, past the client's own copy.
  static Json Stored() { return Store().Read({"Users", "ann"}); }
};

TEST_F(Invites, ClaimsReachTheCloudFromTheFirstRecordOnAndComeBackOnAnotherDevice) {
  // The claim is made before the first sync, so it exists only on the device and must survive the
  // sync to reach the cloud.
  UserSocialData::Ins()->AddClaimedInviteRewards(5);
  ASSERT_TRUE(Sync());
  remotedata::RemoteDataManager::Update();
  EXPECT_EQ(Stored()["InviteRewardIds"], Json(Json::Array{5}));

  int counts = 0;
  UserSocialData::OnInviteCountUpdated->Connect(scope, [&] { ++counts; });
  // The count is already zero, so this raises no signal; only the change to 3 does, which leaves
  // one in all.
  UserSocialData::SetInviteCount(0);
  UserSocialData::SetInviteCount(3);
  UserSocialData::SetInviteLink("https://invite.test/ann");
  // Claiming 5 a second time adds nothing, so the stored list is 5, 10 and not 5, 5, 10.
  UserSocialData::Ins()->AddClaimedInviteRewards(5);
  UserSocialData::Ins()->AddClaimedInviteRewards(10);
  EXPECT_EQ(counts, 1);
  remotedata::RemoteDataManager::Update();
  EXPECT_EQ(Stored()["InviteCount"], Json(3));
  EXPECT_EQ(Stored()["InviteRewardIds"], Json(Json::Array{5, 10}));

  SwitchToDevice("tablet");
  // The other device has to get the record from the cloud, so the getters below are read only
  // after the sync.
  ASSERT_TRUE(Sync());
  EXPECT_EQ(UserSocialData::InviteLink(), "https://invite.test/ann");
  EXPECT_EQ(UserSocialData::InviteCount(), 3);
  EXPECT_FALSE(UserSocialData::Ins()->CanClaimInviteReward(10));
  // Reward 20 was not claimed, and it can be claimed although the invite count is 3, so the
  // argument is not held against the count.
  EXPECT_TRUE(UserSocialData::Ins()->CanClaimInviteReward(20));
}

}  // namespace
}  // namespace kivra
