/*
 * Tests the leaderboard client at two levels. The protocol tests put recording routes in front of
 * the local service and compare the exact queries and deciphered payloads, as well as the records
 * that failures turn into. The client tests talk to the real local routes over a seeded board and
 * follow reports, pages, shared requests and cached rows. Many of them count requests in the log
 * to tell a cached answer from a fresh one, and drop the cache where a value has to come from the
 * service.
 */
#include "core/xxtea.h"
#include "engine/text/strings.h"
#include "social/leaderboard/ui_leaderboard_record.h"
#include "social/leaderboard_fixture.h"

namespace kivra {
namespace {

using local::LocalServer;
using Api = LeaderboardRestAPI;
using enum LeaderboardTimespan;

class LeaderboardProtocol : public LeaderboardFixture {
 protected:
  void Start() override {
    // The service's own routes have to be in place first, since the ones added below for the same
    // paths are meant to answer instead of them.
    LeaderboardFixture::Start();
    // Stands in front of the service, to see what it is sent.
    for (const char* action : {"top", "center", "more", "scores", "range-scores"}) {
      Server().Route("GET", fmt::format("/leaderboard/{}", action),
                     [queries = queries, action](const local::Request& r) {
                       std::vector<std::string> pairs;
                       for (const auto& [name, value] : r.query.fields) pairs.push_back(name + "=" + value);
                       queries->push_back(fmt::format("{}?{}", action, Strings::Join(pairs, "&")));
                       return local::Response::FromText(*reply);
                     });
    }
    for (const char* action : {"report-v3", "reports-v3", "update", "update-names", "register"}) {
      Server().Route("POST", fmt::format("/leaderboard/{}", action),
                     [payloads = payloads, action](const local::Request& r) {
                       const std::string key = GlobalConfig::Require().leaderboardKey;
                       // A missing field shows up as empty text and data that cannot be deciphered
                       // as "?", so a wrong key is visible in the comparison.
                       payloads->push_back(
                           fmt::format("{} {} {}", action, r.form.Find("enc").value_or(""),
                                       Xxtea::DecryptFromBase64(r.form.Find("data").value_or(""), key).value_or("?")));
                       // One answer serves all five writes; appId matters to the registration
                       // alone.
                       return local::Response::FromText(R"({"code": 0, "appId": "app-7"})");
                     });
    }
  }

  // Returns the oldest recorded query and removes it, or gives empty text when none is left.
  // Repeated calls therefore follow the order in which requests arrived.
  std::string TakeQuery() {
    if (queries->empty()) return "";
    std::string first = queries->front();
    queries->erase(queries->begin());
    return first;
  }
  // Returns the newest payload and forgets all the others, unlike TakeQuery.
  std::string TakePayload() { return payloads->empty() ? "" : std::exchange(*payloads, {}).back(); }

  // Being static, this is read by the handlers without a capture, and it keeps its text from one
  // test to the next. A test that loads scores has to set it first.
  inline static std::shared_ptr<std::string> reply = std::make_shared<std::string>();
  std::shared_ptr<std::vector<std::string>> queries = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::string>> payloads = std::make_shared<std::vector<std::string>>();
};

TEST_F(LeaderboardProtocol, ReadsSendTheirPairsInOrderWithIdsEscaped) {
  *reply = R"({"code": 0, "scores": [{"USERID": "bo", "username": "Bo", "Value": 1000000, "rank": 1}]})";
  ScorePageToken token("best", Weekly, PageDirection::Forward);
  // The marked row of the token becomes fromRow in the "more" request.
  token.MarkedRow = 50;
  // All five requests start while this array is built, and the loop below matches them with the
  // recorded queries in the same order. The service reads the spans by number: 0 daily, 1 monthly,
  // 2 weekly, 3 all time. The id "a&b c" arrives whole, which it could not do unescaped, because
  // the ampersand would end the value.
  const std::pair<Task<LeaderboardDataInternal>, const char*> cases[] = {
      {Api::LoadTopScores("ann", "best", AllTime, LeaderboardTimeForm::Last, 25),
       "top?id=quendel:best&userId=ann&timeSpan=3&timeForm=1&maxRow=25"},
      {Api::LoadCenterScores("ann", "a&b c", Monthly, LeaderboardTimeForm::Current, 21),
       "center?id=quendel:a&b c&userId=ann&timeSpan=1&timeForm=0&maxRow=21"},
      {Api::LoadMoreScore("ann", token, LeaderboardTimeForm::Last, 25),
       "more?id=quendel:best&userId=ann&timeSpan=2&timeForm=1&fromRow=50&maxRow=25"},
      {Api::LoadScores("best", Daily, 47, 20), "scores?id=quendel:best&timeSpan=0&fromRow=47&maxRow=20"},
      {Api::LoadScoresByRange("ann", "best", 10, 18446744073709551615u, 25, 25),
       "range-scores?id=quendel:best&minScore=10&maxScore=18446744073709551615&fromRow=25&maxRow=25"},
  };
  for (const auto& [task, query] : cases) {
    const LeaderboardDataInternal data = Await(task);
    EXPECT_EQ(data.code, 0);
    // The reply names no range, which reads as -1 and not as 0.
    EXPECT_EQ(data.maxRange, -1);
    EXPECT_FALSE(data.playerScore);
    ASSERT_EQ(data.scores.size(), 1u);
    // The reply spells its members "USERID" and "Value", yet both are found.
    EXPECT_EQ(data.scores[0]->ToString(), "1:bo:1000000");
    // A whole score is shown without a decimal point or exponent, and a fraction is kept, as in
    // 2.5 below.
    EXPECT_EQ(ScoreText(data.scores[0]->Value()), "1000000");
    EXPECT_EQ(TakeQuery(), query);
  }
  EXPECT_EQ(ScoreText(2.5), "2.5");
}

TEST_F(LeaderboardProtocol, WritesAreOneEncipheredObjectOfTexts) {
  // Inside the enciphered object even numbers and booleans are texts, such as "150" and "false".
  // The 1 after the action's name is the "enc" field.
  Await(Api::ReportScoreAsync("u1", "best", 150));
  EXPECT_EQ(TakePayload(),
            R"(report-v3 1 {"id":"quendel:best","score":"150","userId":"u1","metadata":"","override":"false"})");
  // Several ids go to a different action, and their list is itself JSON text inside the object.
  // The score is the largest 64-bit value and must arrive digit for digit, which a double could
  // not do.
  Await(Api::ReportScoreAsync("u1", Api::Ids{"a", "b"}, 18446744073709551615u, "{}", true));
  EXPECT_EQ(TakePayload(), R"(reports-v3 1 {"ids":"[\"quendel:a\",\"quendel:b\"]","score":"18446744073709551615",)"
                           R"("userId":"u1","metadata":"{}","override":"true"})");
  // The data is a JSON object written as text inside another one, hence the escaped quotes.
  // Letters beyond ASCII are escaped as well.
  Await(Api::UpdateDataAsync("u1", "best", "Ünä", "m"));
  EXPECT_EQ(TakePayload(), R"(update 1 {"id":"quendel:best","userId":"u1",)"
                           R"("data":"{\"userId\":\"u1\",\"userName\":\"\u00dcn\u00e4\",\"metadata\":\"m\"}"})");
  Await(Api::UpdateNameAsync("u1", Api::Ids{"best"}, "Ann"));
  EXPECT_EQ(TakePayload(), R"(update-names 1 {"ids":"[\"quendel:best\"]","userId":"u1","userName":"Ann"})");
  EXPECT_EQ(Await(Api::RegisterGameID("quendel", "app-7")).value().appId, "app-7");
}

TEST_F(LeaderboardProtocol, EveryFailureIsARecordOrALogLineAndNeverAnError) {
  *reply = "";
  LeaderboardDataInternal empty = Await(Api::LoadTopScores("ann", "best", Daily, LeaderboardTimeForm::Current, 25));
  // An empty reply becomes a record with code -1, so a caller checks the code and needs no handler
  // for exceptions.
  EXPECT_EQ(empty.code, -1);
  EXPECT_EQ(empty.maxRange, -1);
  EXPECT_TRUE(TakeError("sent nothing"));

  *reply = "<html>";
  EXPECT_EQ(Await(Api::LoadScores("best", Daily, 0, 20)).code, -1);
  EXPECT_TRUE(TakeError("parse error"));

  SetServer(LocalServer::Condition::Down);
  const LeaderboardDataInternal down = Await(Api::LoadScores("best", Daily, 0, 20));
  EXPECT_TRUE(down.errorMessage.starts_with("HTTP ERROR ")) << down.errorMessage;
  EXPECT_TRUE(down.scores.empty());
  // A report has no result to carry the failure, so it ends normally and the failure goes to the
  // log. The registration below gives null.
  Await(Api::ReportScoreAsync("u1", "best", 1));
  EXPECT_FALSE(Await(Api::RegisterGameID("quendel", "app")));
  EXPECT_TRUE(TakeError("HTTP ERROR"));
  SetServer(LocalServer::Condition::Up);

  // Earlier loads left their queries here; they must go, or the last check could not show that
  // nothing was sent.
  queries->clear();
  GlobalConfig::Require().gameId.clear();
  EXPECT_EQ(Await(Api::LoadTopScores("ann", "best", Daily, LeaderboardTimeForm::Current, 25)).errorMessage,
            "GameId and LeaderboardId can not be empty");
  Await(Api::ReportScoreAsync("u1", Api::Ids{"best"}, 1));
  // One line comes from the load and one from the report. Both stop before sending, so neither a
  // query nor a payload is recorded.
  EXPECT_EQ(CountLogged("GameId and LeaderboardId can not be empty"), 2);
  EXPECT_TRUE(TakeError("GameId and LeaderboardId can not be empty"));
  EXPECT_EQ(TakeQuery() + TakePayload(), "");
}

// The client, over the local service

class Leaderboards : public LeaderboardFixture {};

TEST_F(Leaderboards, ThreeReportsClimbAndEveryListShowsTheBestScore) {
  Leaderboard::SubmitScore(kBoard, 40);
  // The lower score comes second and does not replace the 40. The first report was not awaited,
  // yet it has to be counted by the time the score is loaded.
  Await(Leaderboard::SubmitScoreAsync(kBoard, 30));
  const ScoreRef mine = Await(Leaderboard::LoadMyScore(kBoard, Daily));
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->Value(), 40);
  // A report carries no user name, so the row has none until a name update is sent.
  EXPECT_EQ(mine->UserName(), "");

  // The player's row sits in the middle of the list: index 2 of 5, with the next better rank just
  // above it.
  const ScoreRows near = Await(Leaderboard::LoadCenterScores(kBoard, Daily, 5));
  ASSERT_EQ(near.size(), 5u);
  EXPECT_EQ(near[2], mine);
  EXPECT_EQ(near[1]->Rank() + 1, mine->Rank());
  EXPECT_EQ(Leaderboard::GetLastRank(kBoard, Daily), mine->Rank());
  EXPECT_TRUE(Leaderboard::HaveMyScore(kBoard, Daily));

  Await(Leaderboard::SubmitScoreAsync(kBoard, 5000, "", true));
  // The last rank is the one from the latest load, so the new score does not move it until the
  // score is loaded again, which gives rank 1.
  EXPECT_EQ(Leaderboard::GetLastRank(kBoard, Daily), mine->Rank());
  EXPECT_EQ(Await(Leaderboard::LoadMyScore(kBoard, Daily))->Rank(), 1);
  EXPECT_EQ(Await(Leaderboard::LoadMyScore(kBoard, AllTime))->Value(), 5000);
  // There was no report in the previous period, which gives null and not a row with a score of 0.
  EXPECT_FALSE(Await(Leaderboard::LoadMyLastScore(kBoard, Daily)));
}

TEST_F(Leaderboards, PagesOfTwentyFiveCoverTheBoardOnceAndStop) {
  // A score of 1 puts this player below the seeded rows, so the last page has a known last row.
  Report("bo", 1);
  const std::optional<ScoreRows> first = Await(Leaderboard::LoadTopScores(kBoard, Weekly));
  ASSERT_EQ(first.value().size(), 25u);
  ScoreRows all = *first;
  while (!Leaderboard::HasAllScores(kBoard, Weekly, LeaderboardTimeForm::Current)) {
    const ScoreRows page = Await(Leaderboard::LoadMoreScores(kBoard, Weekly));
    // An empty page ends the test here; otherwise the loop could run on without ever completing
    // the list.
    ASSERT_FALSE(page.empty());
    all.insert(all.end(), page.begin(), page.end());
  }
  ASSERT_EQ(all.size(), kSeeded + 1u);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->Rank(), static_cast<int>(i) + 1);
  EXPECT_EQ(all.back()->UserId(), "bo");
  // The 65 rows come as 25 + 25 + 15: one "top" request and two for more. Asking again once the
  // list is complete sends nothing.
  EXPECT_EQ(Sent("more"), 2);
  EXPECT_TRUE(Await(Leaderboard::LoadMoreScores(kBoard, Weekly)).empty());
  EXPECT_EQ(Sent("more"), 2);
  // The cache holds every page, and a reopened list gets it without asking.
  EXPECT_EQ(Await(Leaderboard::LoadTopScores(kBoard, Weekly)).value().size(), all.size());
  EXPECT_EQ(Sent("top"), 1);
}

TEST_F(Leaderboards, LoadsOfOneListThatOverlapShareOneRequest) {
  const auto first = Leaderboard::LoadTopScores(kBoard, Daily);
  // The first load is still under way, so this one joins it instead of sending its own request.
  const auto second = Leaderboard::LoadTopScores(kBoard, Daily);
  const auto nearA = Leaderboard::LoadCenterScores(kBoard, Daily, 50);
  // Both counts are cut to 21 before they are sent. Asking for 50 and for 30 is therefore the same
  // request, and both callers get the same 21 rows.
  const auto nearB = Leaderboard::LoadCenterScores(kBoard, Daily, 30);
  EXPECT_EQ(Await(first).value(), Await(second).value());
  EXPECT_EQ(Await(nearA), Await(nearB));
  EXPECT_EQ(Await(nearA).size(), 21u);
  EXPECT_EQ(Sent("top") + Sent("center"), 2);
  EXPECT_EQ(CountLogged("maxRow=21"), 1);
}

TEST_F(Leaderboards, APageThatArrivesAfterTheListWasDroppedIsDiscarded) {
  ASSERT_TRUE(Await(Leaderboard::LoadTopScores(kBoard, Daily)));
  const auto page = Leaderboard::LoadMoreScores(kBoard, Daily);
  // The order matters: the page is already on its way when the list is dropped, and a fresh load
  // starts before it arrives.
  Leaderboard::RemoveAllCached(kBoard);
  const auto reloaded = Leaderboard::LoadTopScores(kBoard, Daily);
  // The late page belongs to the dropped list and comes back empty. The reloaded list has its own
  // 25 rows and is not marked complete.
  EXPECT_TRUE(Await(page).empty());
  EXPECT_EQ(Await(reloaded).value().size(), 25u);
  EXPECT_FALSE(Leaderboard::HasAllScores(kBoard, Daily, LeaderboardTimeForm::Current));
}

TEST_F(Leaderboards, ANameChangeReachesTheCurrentCachedRowsAtOnce) {
  Report("ann", 900);
  ASSERT_TRUE(Await(Leaderboard::LoadTopScores(kBoard, Daily)));
  const ScoreRef mine = Await(Leaderboard::LoadMyScore(kBoard, Daily));
  UserData::SetUserName("Annie");
  const auto update = Leaderboard::UpdateName(kBoard);
  // The new name shows in the row loaded earlier before the update has been awaited.
  EXPECT_EQ(mine->UserName(), "Annie");
  Await(update);
  // With the cache gone the name has to come from the service, which shows that the update arrived
  // there as well.
  Leaderboard::RemoveAllCached(kBoard);
  EXPECT_EQ(Await(Leaderboard::LoadMyScore(kBoard, Daily))->UserName(), "Annie");

  Await(Leaderboard::UpdateMetaData(kBoard, ""));
  // Empty metadata is not sent at all.
  EXPECT_EQ(Posted("update-meta"), 0);
  Await(Leaderboard::UpdateMetaData(kBoard, std::make_shared<Json::Map>(Json::Map{{"level", 3}})));
  Leaderboard::RemoveAllCached(kBoard);
  EXPECT_EQ(Await(Leaderboard::LoadMyScore(kBoard, AllTime))->Metadata(), R"({"level":3})");
  // A null map throws at the call itself, before there is a task to await.
  EXPECT_THROW(Leaderboard::UpdateUserData(kBoard, std::shared_ptr<Json::Map>()), std::invalid_argument);
}

TEST_F(Leaderboards, ListWritesReachEveryBoardAndAForeignKeyIsRefused) {
  // One report writes the score and the metadata to both boards. The name is changed only
  // afterwards and needs its own update.
  Await(Leaderboard::SubmitScoreAsync(Leaderboard::Ids{kBoard, "duel"}, 300, R"({"hat":2})"));
  UserData::SetUserName("Annie");
  Await(Leaderboard::UpdateName(Leaderboard::Ids{kBoard, "duel"}));
  for (const char* board : {kBoard, "duel"}) {
    const ScoreRef mine = Await(Leaderboard::LoadMyScore(board, Monthly));
    ASSERT_TRUE(mine) << board;
    EXPECT_EQ(mine->Value(), 300);
    EXPECT_EQ(mine->UserName(), "Annie");
    EXPECT_EQ(mine->Metadata(), R"({"hat":2})");
  }
  // The "duel" board was not seeded, so the player's row is the only one and ranks first.
  EXPECT_EQ(Await(Leaderboard::LoadMyScore("duel", Monthly))->Rank(), 1);

  // From here the client enciphers with a key that the service does not accept. The report is
  // answered with status 400, an error is logged, and the earlier 300 stays.
  GlobalConfig::Require().leaderboardKey = "not-the-key-123";
  Await(Leaderboard::SubmitScoreAsync("duel", 900));
  EXPECT_TRUE(TakeError("HTTP ERROR Status 400"));
  EXPECT_EQ(Await(Leaderboard::LoadMyScore("duel", Monthly))->Value(), 300);
}

TEST_F(Leaderboards, ARangeListIsCompleteAfterAShortPage) {
  const ScoreRows page = Await(Leaderboard::LoadScoresByRange(kBoard, 1, 100000));
  ASSERT_EQ(page.size(), 25u);
  // A full page of 25 does not tell whether more rows follow, so the list counts as incomplete.
  EXPECT_FALSE(Leaderboard::HasAllScoresByRange(kBoard, 1, 100000));
  std::size_t total = page.size();
  while (!Leaderboard::HasAllScoresByRange(kBoard, 1, 100000)) {
    const ScoreRows more = Await(Leaderboard::LoadMoreScoresByRange(kBoard, 1, 100000));
    ASSERT_FALSE(more.empty());
    total += more.size();
  }
  // The 64 rows arrive as 25 + 25 + 14, and the short last page is what completes the list.
  EXPECT_EQ(total, static_cast<std::size_t>(kSeeded));
  // This range holds fewer than 25 rows, so its first page already completes it.
  EXPECT_LT(Await(Leaderboard::LoadScoresByRange(kBoard, 100, 200)).size(), 25u);
  EXPECT_TRUE(Leaderboard::HasAllScoresByRange(kBoard, 100, 200));
}

TEST_F(Leaderboards, WithTheServiceDownListsComeEmptyAndAreAskedForAgain) {
  SetServer(LocalServer::Condition::Down);
  // Each call has its own form of "nothing": no list at all here, an empty list around the player,
  // a null row for the own score and -1 for the rank.
  EXPECT_FALSE(Await(Leaderboard::LoadTopScores(kBoard, Daily)));
  EXPECT_TRUE(Await(Leaderboard::LoadCenterScores(kBoard, Daily, 5)).empty());
  EXPECT_FALSE(Await(Leaderboard::LoadMyScore(kBoard, Daily)));
  EXPECT_EQ(Leaderboard::GetLastRank(kBoard, Daily), -1);
  EXPECT_TRUE(TakeError("HTTP ERROR"));
  SetServer(LocalServer::Condition::Up);
  // The failure was not cached as an empty list, so the same call asks again and gets a full page.
  EXPECT_EQ(Await(Leaderboard::LoadTopScores(kBoard, Daily)).value().size(), 25u);
}

}  // namespace
}  // namespace kivra
