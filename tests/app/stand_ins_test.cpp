/*
 * Sends handwritten HTTP requests to the local server of a running game and checks who is
 * answered. Raw connections are used so that the Host, Origin and key headers can be wrong,
 * doubled or absent. The first test crosses a table of callers with lists of calls and compares
 * statuses: 403 for a bad Host or Origin, 401 for a bad key. The second looks at the effect
 * instead, comparing the player's row and the number of recorded purchases before and after the
 * refused calls.
 */
#include <gmock/gmock.h>

#include "core/config/global_config.h"
#include "engine/net/http.h"
#include "local/analytics/local_analytics_server.h"
#include "local/server/local_server.h"
#include "playerdata/rest/web_request_builder.h"
#include "playerdata/user_data.h"
#include "support/game_test.h"
#include "support/raw_client.h"

namespace {

using namespace kivra;
using testing::HasSubstr;
using testing::Not;

/// The game's own server, as the game wires it, tried by web pages and by other processes of this machine.
class StandInServer : public GameTest {
 protected:
  StandInServer() { game.profile = "Development"; }
  // The id is set once the base has started the app; Rename and OwnRow then name this player in
  // their requests.
  void Start() override {
    GameTest::Start();
    UserData::SetUserId("ann");
  }

  struct Call {
    std::string method;
    std::string target;
    std::string body;
  };
  struct Caller {
    // Used only in the message of a failed check.
    const char* who;
    /// Header lines, each ending with "\r\n".
    std::string headers;
    /// 0 when it is answered.
    int refusal;
  };

  static local::LocalServer& Server() { return Service<local::LocalServer>(); }
  std::string OwnHost() const { return fmt::format("Host: 127.0.0.1:{}\r\n", Server().Port()); }
  // Taken from the headers that Http holds for the server's address, so the tests keep no copy of
  // the key.
  std::string Key() const { return Http::HeadersFor(local::LocalServer::kUrl).ValueOr(std::string(Http::kKeyHeader)); }
  std::string KeyLine(std::string key) const { return fmt::format("{}: {}\r\n", Http::kKeyHeader, key); }

  /// The status of the answer.
  int Send(const Call& call, const std::string& headers) {
    RawConnection connection(Server().Port());
    connection.Send(
        fmt::format("{} {} HTTP/1.1\r\n{}Content-Type: application/x-www-form-urlencoded\r\n"
                    "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                    call.method, call.target, headers, call.body.size(), call.body));
    return connection.Status();
  }

  /// What a form that the leaderboard takes carries, enciphered with the key that the game ships.
  static std::string Enciphered(const RequestPairs& pairs) {
    return WebRequestBuilder::BuilFormWithEncryptByKey(GlobalConfig::Require().leaderboardKey, pairs).Encode();
  }
  Call Rename(const std::string& name) const {
    return {"POST", "/leaderboard/update-name",
            Enciphered({"id", "quendel:practice", "userId", UserData::UserId(), "userName", name})};
  }
  // Plain form text, so unlike Rename it takes no key to build.
  static Call ForgedPurchase() {
    return {"POST", "/analytics/iapEvent", "gameId=quendel&userID=0&iapStatus=purchased&productID=quendel.vip"};
  }

  /// What the game itself reads of the player's row.
  std::string OwnRow() {
    const Task<HttpResponse> reply = Http::Get(fmt::format("{}/leaderboard/top?id=quendel:practice&userId={}&maxRow=1",
                                                           local::LocalServer::kUrl, UserData::UserId()));
    EXPECT_TRUE(RunUntil([&] { return reply.IsDone(); }, 2));
    return Json::Parse(reply.Result().body)["playerScore"].Dump();
  }
};

TEST_F(StandInServer, AnswersOnlyTheGameThatStartedIt) {
  const std::string key = Key();
  // Stops here on an empty key, since back() below needs at least one character.
  ASSERT_FALSE(key.empty());
  std::string wrongKey = key;
  // Same length and different only in the last character: a final 0 becomes 1, anything else
  // becomes 0. A comparison that stopped early would let it through.
  wrongKey.back() = wrongKey.back() == '0' ? '1' : '0';
  const std::string port = std::to_string(Server().Port());

  const std::vector<Call> writes = {
      Rename("Mallory"),
      {"POST", "/leaderboard/report-v3",
       Enciphered({"id", "quendel:practice", "userId", UserData::UserId(), "score", 0, "override", true})},
      {"POST", "/leaderboard/update-meta",
       Enciphered({"id", "quendel:practice", "userId", UserData::UserId(), "metadata", "{}"})},
      ForgedPurchase(),
      {"POST", "/api//tracking-igp", "package=com.kivras.x&platform=android&country=US"},
      {"POST", "/offers/quests/trackingDeeplink", "{}"},
  };
  // Callers who are let in need not get 200, so paths such as /nowhere fit in the list: a refused
  // caller must get the same 401 or 403 there.
  const std::vector<Call> reads = {
      {"GET", "/ping", ""},
      {"GET", "/leaderboard/top?id=quendel:practice&maxRow=5", ""},
      {"GET", "/get/geo", ""},
      {"GET", "/location/json", ""},
      {"GET", "/igp/game-selections", ""},
      {"GET", "/igp/pictures/none", ""},
      {"GET", "/promotion/videos/none", ""},
      {"GET", "/nowhere", ""},
  };
  // Pages that the player's browser opens.
  const std::vector<Call> pages = {{"GET", "/privacy/Quendel", ""}, {"GET", "/store/none", ""}};

  const std::string own = OwnHost() + KeyLine(key);
  // The rows with 403 all carry the right key, so their Host or Origin alone is the cause. The
  // rows with 401 carry the right Host and fail on the key. Header names ignore case, hence the
  // row with capitals.
  const Caller callers[] = {
      {"the game", own, 0},
      {"the game, the key's header in capitals", OwnHost() + fmt::format("X-Local-Key: {}\r\n", key), 0},
      {"a form on a web page", own + "Origin: http://evil.example\r\n", 403},
      {"a page in a sandbox", own + "Origin: null\r\n", 403},
      {"a page on this machine", own + "Origin: http://127.0.0.1:" + port + "\r\n", 403},
      {"a page whose name was rebound", "Host: rebind.evil.example:" + port + "\r\n" + KeyLine(key), 403},
      {"another name of this machine", "Host: localhost:" + port + "\r\n" + KeyLine(key), 403},
      {"another port", "Host: 127.0.0.1:1\r\n" + KeyLine(key), 403},
      {"no port", "Host: 127.0.0.1\r\n" + KeyLine(key), 403},
      {"no host", KeyLine(key), 403},
      {"two hosts", own + "Host: rebind.evil.example\r\n", 403},
      {"another process", OwnHost(), 401},
      {"a guess", OwnHost() + KeyLine(wrongKey), 401},
      {"a key cut short", OwnHost() + KeyLine(key.substr(0, key.size() - 1)), 401},
      {"an empty key", OwnHost() + KeyLine(""), 401},
  };

  for (const auto& [who, headers, refusal] : callers) {
    for (const auto* calls : {&writes, &reads, &pages}) {
      for (const Call& call : *calls) {
        // A page asks for no key, but for the rest like any other path.
        const int expected = calls == &pages && refusal == 401 ? 0 : refusal;
        const int status = Send(call, headers);
        if (expected == 0) {
          // 0 is ruled out too, so a missing answer does not pass for an admitted caller.
          EXPECT_THAT(status, Not(testing::AnyOf(0, 401, 403))) << who << ": " << call.method << " " << call.target;
        } else {
          EXPECT_EQ(status, expected) << who << ": " << call.method << " " << call.target;
        }
      }
    }
  }
  // Told at once for each reason, a foreign Host, an Origin and no key; the rest are counted for later.
  EXPECT_EQ(CountLogged("The local server refused"), 3);
  // Most of the requests carried the real key, and none of them may leave it in the log.
  for (const std::string& line : Logged()) EXPECT_THAT(line, Not(HasSubstr(key)));
}

TEST_F(StandInServer, NeitherAWebPageNorAnotherProcessChangesThePlayersData) {
  UserData::SetUserName("Ann");
  // A genuine rename and a score of 150 come first, so that there is a row to damage.
  Send(Rename("Ann"), OwnHost() + KeyLine(Key()));
  Send({"POST", "/leaderboard/report-v3",
        Enciphered({"id", "quendel:practice", "userId", UserData::UserId(), "score", 150, "override", false})},
       OwnHost() + KeyLine(Key()));
  const std::string row = OwnRow();
  // Without this check two empty rows would compare as equal below.
  ASSERT_THAT(row, HasSubstr("\"Ann\""));
  // Kept as a starting count, so purchases posted earlier do not matter.
  const int purchases = Use<local::LocalAnalyticsServer>().Posts().Count("iapEvent");

  const std::string port = std::to_string(Server().Port());
  // One set of headers for each reason to refuse: a foreign Origin, a foreign Host, and no key.
  for (const std::string& headers : {OwnHost() + KeyLine(Key()) + "Origin: http://evil.example\r\n",
                                     "Host: rebind.evil.example:" + port + "\r\n" + KeyLine(Key()), OwnHost()}) {
    EXPECT_NE(Send(Rename("Mallory"), headers), 200);
    // Its status is not looked at, nor that of the purchase; the comparisons after the loop show
    // whether either took effect.
    Send({"POST", "/leaderboard/report-v3",
          Enciphered({"id", "quendel:practice", "userId", UserData::UserId(), "score", 0, "override", true})},
         headers);
    Send(ForgedPurchase(), headers);
  }
  EXPECT_EQ(OwnRow(), row);
  EXPECT_EQ(Use<local::LocalAnalyticsServer>().Posts().Count("iapEvent"), purchases);
}

}  // namespace
