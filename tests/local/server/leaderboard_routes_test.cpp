/*
 * Adds the leaderboard routes to the local server and sends them requests with unlikely times and
 * very large fields. Seeded rows may appear just for periods near the server's own clock, whatever
 * time the caller claims. Long names are cut, while other oversized fields are refused with 400,
 * so replies stay small. GetAt controls the time a request claims; Status posts a form as the game
 * would and gives back the reply's code.
 */
#include "local/server/leaderboard_routes.h"

#include "core/config/global_config.h"
#include "engine/net/http.h"
#include "playerdata/rest/web_request_builder.h"
#include "social/leaderboard/leaderboard_rest_api.h"
#include "social/leaderboard_fixture.h"

namespace kivra {
namespace {

/// The stand-in as anyone who can send to it would try to fill its disk or its replies.
class LeaderboardStandIn : public LeaderboardFixture {
 protected:
  static constexpr int kCrowd = 1000;

  void Start() override {
    LeaderboardFixture::Start();
    // Names of half a megabyte have no place in a log.
    profile->logRestApi = false;
    // The crowd board has its own number of seeded rows, so a reply shows at once whether its
    // period was seeded.
    local::AddLeaderboardRoutes(Server(), "", {.boards = {{"quendel:practice", kSeeded}, {"quendel:crowd", kCrowd}}});
  }

  /// Sent straight to the server's address, so that the time is the caller's own and not the game's.
  HttpResponse GetAt(DateTime time, std::string_view query) {
    HttpRequest request = HttpRequest::Get(fmt::format("http://127.0.0.1:{}/leaderboard/{}", Server().Port(), query));
    // The time the caller claims travels in this header, which lets a test ask from any date.
    request.headers[std::string(Http::kClockHeader)] = time.ToString();
    return Await(Http::Send(std::move(request)));
  }

  int Status(std::string_view action, const RequestPairs& pairs) {
    // The routes expect the form encrypted with the configured leaderboard key, so plain pairs
    // would not do.
    const Form form = WebRequestBuilder::BuilFormWithEncryptByKey(GlobalConfig::Require().leaderboardKey, pairs);
    return Await(Http::Send(
                     HttpRequest::PostForm(fmt::format("{}/leaderboard/{}", local::LocalServer::kUrl, action), form)))
        .status;
  }
};

TEST_F(LeaderboardStandIn, SeedsOnlyPeriodsNearItsOwnClock) {
  const DateTime now = Calendar::UtcNow();
  // A day and a half either way still counts as near, four days does not. The month count goes
  // back 30 years.
  const std::pair<DateTime, bool> times[] = {
      {now, true},
      {now.AddDays(-1.5), true},
      {now.AddDays(1.5), true},
      {now.AddDays(-4), false},
      {now.AddDays(4), false},
      {now.AddMonths(-12 * 30), false},
      {DateTime(2999, 12, 31), false},
      {DateTime(1970, 1, 1), false},
  };
  for (const auto& [time, seeded] : times) {
    for (const char* timeForm : {"0", "1"}) {
      const HttpResponse reply = GetAt(time, fmt::format("top?id=quendel:crowd&timeSpan=0&timeForm={}", timeForm));
      // The range is all or nothing: 1000 where the period was seeded, 0 where it was not.
      EXPECT_EQ(Json::Parse(reply.body)["maxRange"], seeded ? kCrowd : 0) << time.ToString() << " " << timeForm;
    }
  }

  // A hundred periods far away seed nothing, and take little time.
  const auto start = std::chrono::steady_clock::now();
  for (int day = 0; day < 100; ++day) {
    // Each request claims a different day, from 10 to 109 days ahead, so no answer can come from a
    // period asked for before.
    const HttpResponse reply = GetAt(now.AddDays(10 + day), "top?id=quendel:crowd&timeSpan=0");
    EXPECT_EQ(Json::Parse(reply.body)["maxRange"], 0);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(LeaderboardStandIn, CutsNamesAndRefusesHugeFieldsSoThatRepliesStaySmall) {
  constexpr int kPlayers = 4;
  const std::string huge(600'000, 'x');
  for (int i = 0; i < kPlayers; ++i) {
    const std::string userId = fmt::format("player-{}", i);
    // The name starts with a character of two bytes, so that a cut counted in bytes could split
    // it. It is accepted and shortened, not refused.
    EXPECT_EQ(Status("update-name", {"id", "quendel:practice", "userId", userId, "userName", "\xC3\xA9" + huge}), 200);
    EXPECT_EQ(Status("report-v3", {"id", "quendel:practice", "score", 5000 + i, "userId", userId}), 200);
  }
  // Metadata and user ids are not cut: a shortened id could stand for a different player, so the
  // request fails instead.
  EXPECT_EQ(Status("update-meta", {"id", "quendel:practice", "userId", "player-0", "metadata", huge}), 400);
  EXPECT_EQ(Status("report-v3", {"id", "quendel:practice", "score", 1, "userId", "p", "metadata", huge}), 400);
  EXPECT_EQ(Status("report-v3", {"id", "quendel:practice", "score", 1, "userId", huge}), 400);

  const HttpResponse reply = Await(
      Http::Get(fmt::format("{}/leaderboard/top?id=quendel:practice&timeSpan=3&maxRow=200", local::LocalServer::kUrl)));
  ASSERT_TRUE(reply.Succeeded()) << reply.error;
  // The limit is 65,536 bytes, and a single uncut name of 600,000 would be over it.
  EXPECT_LT(reply.body.size(), 64u << 10);
  const LeaderboardDataInternal top = Await(LeaderboardRestAPI::LoadTopScores(
      "ann", "practice", LeaderboardTimespan::AllTime, LeaderboardTimeForm::Current, kPlayers));
  ASSERT_EQ(top.scores.size(), static_cast<std::size_t>(kPlayers));
  // What is left is the two-byte character and six x: seven characters in eight bytes, with the
  // first one whole.
  for (const ScoreRef& row : top.scores) EXPECT_TRUE(row->UserName() == "\xC3\xA9xxxxxx") << row->UserName().size();
}

}  // namespace
}  // namespace kivra
