/*
 * Checks deadlines, arena seasons and Apple token calls that depend on cloud functions, including
 * what they give when an answer is unusable or the server is out of reach. The fixture switches
 * server time on and records each request as the function's name followed by its JSON, so tests
 * can count calls and compare them word for word. Reply swaps a function's answer for a fixed one.
 * Time is moved through the calendar, and results are read once the task has been awaited.
 */
#include "playerdata/cloud_function_helper.h"
#include "playerdata/player_fixture.h"
#include "playerdata/sync_arena.h"
#include "playerdata/sync_date.h"

namespace kivra {
namespace {

class ServerTime : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    profile->syncDate = true;
    Functions().link.onRequest.Connect(
        scope, [this](const std::string& name, const Json& request) { calls.push_back(name + request.Dump()); });
  }

  static void Reply(const std::string& function, Json data) {
    // The data is copied into the handler, which returns it for every later request, whatever the
    // request holds.
    Functions().Define(function, [data](const Json&) { return data; });
  }

  std::vector<std::string> calls;
};

TEST_F(ServerTime, BothClocksAgreeOnEveryPeriod) {
  // Starting on 31 January at 15:00, 90 seconds lead to 15:01:30, while the longer periods end at
  // midnight. Zero days gives the start of the same day, two weeks give 14 February, and a month
  // stops at the 28th because February 2031 has no 31st.
  const std::pair<PeriodConfig, DateTime> cases[] = {
      {{PeriodType::Second, 90}, {2031, 1, 31, 15, 1, 30}},
      {{PeriodType::Day, 0}, {2031, 1, 31}},
      {{PeriodType::Week, 2}, {2031, 2, 14}},
      {{PeriodType::Month, 1}, {2031, 2, 28}},
  };
  for (const bool server : {false, true}) {
    profile->syncDate = server;
    for (const auto& [period, expected] : cases) {
      Calendar::Set({2031, 1, 31, 15});
      SynchronizableTime deadline(5);
      Await(deadline.UpdateTime("ann", period));
      EXPECT_NEAR(deadline.LocalTime().SecondsSince(expected), 0, 0.1) << expected.ToString();
    }
  }
}

TEST_F(ServerTime, PushesOfOneMomentTravelInOneCallForEachKind) {
  // The pushes still go out and are answered with the time scale at 0.
  Time::SetScale(0);
  const Task<double> first = SyncDate::PushSeconds("ann", 1, 60);
  SyncDate::PushDays("ann", 2, 1);
  const Task<double> last = SyncDate::PushSeconds("ann", 3, 5);
  EXPECT_EQ(Await(first), 60);
  EXPECT_EQ(Await(last), 5);
  // Both pushes of seconds share one call, where ids and values correspond by position. The push
  // of days made between them travels in a call of its own.
  EXPECT_EQ(calls, (std::vector<std::string>{R"(syncdate-pushseconds{"key":"ann","ids":[1,3],"values":[60,5]})",
                                             R"(syncdate-pushdays{"key":"ann","ids":[2],"values":[1]})"}));
  EXPECT_EQ(Await(SyncDate::Gets("ann")).size(), 3u);
  // A key without an entry reads as -1.
  EXPECT_EQ(Await(SyncDate::Get("bob", 1)), -1);
  Await(SyncDate::Delete("ann"));
  EXPECT_TRUE(Await(SyncDate::Gets("ann")).empty());
}

TEST_F(ServerTime, AnAnswerIsTrustedForFiveSeconds) {
  SynchronizableTime deadline(5);
  EXPECT_EQ(Await(deadline.GetTime("ann")), Calendar::Today());
  Await(deadline.UpdateTimeBySecond("ann", 90));
  Calendar::Advance(0.3);
  Await(deadline.AddTimeBySecond("ann", 60));
  // 90 + 60 seconds less the 0.3 that passed leave 149.7, reported as 149.
  EXPECT_EQ(deadline.DiffSeconds(), 149);

  const DateTime due = deadline.LocalTime();
  // The local time is emptied, so the due time returned below cannot come from it.
  deadline.SetLocalTime({});
  calls.clear();
  // After 4.9 seconds the earlier answer still serves. Another 0.1 reaches five seconds and costs
  // one call, and one second later that new answer serves in turn.
  for (const auto& [seconds, callsSoFar] : {std::pair(4.9, 0u), std::pair(0.1, 1u), std::pair(1.0, 1u)}) {
    Calendar::Advance(seconds);
    EXPECT_EQ(Await(deadline.GetTime("ann")), due);
    EXPECT_EQ(calls.size(), callsSoFar);
  }
}

TEST_F(ServerTime, APushWithoutAUsableAnswerFallsBackOnTheDevice) {
  // The first three answers hold no list of entries, so the pushed 60 is used and an error is
  // logged. The last is well formed but speaks of id 9 instead of 5, which gives 0 without an
  // error. The deadline ends up 60 seconds away in all four cases.
  const std::pair<Json, double> cases[] = {{"<html>", 60}, {"null", 60}, {7, 60}, {R"([{"id":9,"seconds":1}])", 0}};
  for (const auto& [data, seconds] : cases) {
    Reply("syncdate-pushseconds", data);
    EXPECT_EQ(Await(SyncDate::PushSeconds("ann", 5, 60)), seconds) << data.Dump();
    SynchronizableTime deadline(5);
    Await(deadline.UpdateTimeBySecond("ann", 60));
    EXPECT_EQ(deadline.DiffSeconds(), 60) << data.Dump();
    EXPECT_EQ(TakeError(""), seconds != 0);
  }
  Reply("syncdate-gets", R"({"1":5,"x":6})");
  // One bad key voids the whole answer: "x" is no integer, so the entry for 1 is lost too.
  EXPECT_TRUE(Await(SyncDate::Gets("ann")).empty());
  EXPECT_TRUE(TakeError("integer"));
}

TEST_F(ServerTime, TheArenaSeasonNeedsBothItsNumberAndItsEnd) {
  EXPECT_EQ(Await(SyncArena::GetArena())->nextSeasonTime, DateTime(2030, 4, 1));
  // Numbers sent as text are accepted.
  Reply("arena-get", R"({"season":"4","seconds":"1.5"})");
  EXPECT_EQ(Await(SyncArena::GetArena())->season, 4);
  Reply("arena-get", R"({"season":4})");
  // A season without its end is no season, so the result is null; an array in place of an object
  // throws.
  EXPECT_FALSE(Await(SyncArena::GetArena()));
  Reply("arena-get", "[]");
  EXPECT_THROW(Await(SyncArena::GetArena()), DataError);
}

TEST_F(ServerTime, AppleTokenCallsNeverFail) {
  EXPECT_FALSE(Await(CloudFunctionHelper::GetRefreshToken("code")).empty());
  EXPECT_TRUE(Await(CloudFunctionHelper::RevokeToken("code")));
  // Revoking the same code a second time gives false.
  EXPECT_FALSE(Await(CloudFunctionHelper::RevokeToken("code")));
  // A result other than 0, a token that is no text, an object without members and a text that is
  // no JSON all give an empty token instead of an error.
  for (const char* data : {R"({"result":1,"refresh_token":"t"})", R"({"result":0,"refresh_token":5})", "{}", "?"}) {
    Reply("apple-getrefreshtoken", data);
    EXPECT_EQ(Await(CloudFunctionHelper::GetRefreshToken("code")), "") << data;
  }
  Functions().link.offline = true;
  EXPECT_FALSE(Await(CloudFunctionHelper::RevokeToken("code")));
  EXPECT_TRUE(TakeError("apple-revoketoken"));
}

}  // namespace
}  // namespace kivra
