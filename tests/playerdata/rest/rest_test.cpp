/*
 * Turns keys and values into queries, forms and JSON, sends them to a server run by the test
 * itself, and checks what comes back. The builder's text is compared directly in the first tests;
 * the later ones pass requests through RestAPI and await a record, nothing or an error. The echo
 * route lets a test choose the exact reply. The fixture's profile is the selected one, so its
 * settings can change in the middle of a test.
 */
#include "core/config/global_config.h"
#include "core/xxtea.h"
#include "local/server/geo_route.h"
#include "local/server/local_server.h"
#include "playerdata/rest/game_service_api.h"
#include "support/engine_test.h"

namespace {

using namespace kivra;
using Builder = WebRequestBuilder;
using local::LocalServer;

enum class Span { Week, AllTime };

struct Place {
  std::string country;
  void Fields(Archive& a) { a("country", country); }
};

class Rest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GlobalConfig::SetSelectedProfile(profile);
    Server().Route("POST", "/echo", [](const local::Request& request) {
      // The form's "reply" field is sent back when there is one, and otherwise the raw body, so a
      // test can either dictate the answer or receive its own request.
      return local::Response::FromText(request.form.Find("reply").value_or(request.body));
    });
  }

  static LocalServer& Server() { return Service<LocalServer>(); }
  static std::string At(std::string_view path) { return fmt::format("{}{}", LocalServer::kUrl, path); }

  template <class T>
  T Await(Task<T> task) {
    // The engine has to run until the task is done before its result is read. A failed task throws
    // from Result(), which is what FailureOf relies on.
    EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
    return task.Result();
  }
  template <class T>
  std::string FailureOf(Task<T> task) {
    try {
      // Errors of other types are not caught here and fail the test that asked.
      Await(task);
    } catch (const RestError& error) {
      return error.what();
    }
    return "no failure";
  }

  std::shared_ptr<ProfileConfig> profile = std::make_shared<ProfileConfig>();
};

TEST_F(Rest, QueriesAreEscapedAndAlwaysHaveTheirMark) {
  EXPECT_EQ(Builder::ParseQueries("A"), "A?");
  // A last key without a value is dropped, so "b" leaves no trace.
  EXPECT_EQ(Builder::ParseQueries("A", {"a", 1, "b"}), "A?a=1");
  // The colon stays as it is, while the space, ampersand, hash and line break are escaped. A null
  // value keeps its key, with nothing after the equals sign.
  EXPECT_EQ(Builder::ParseQueries("A", {"id", "g1:best", "x y", "&#\n", "none", nullptr}),
            "A?id=g1:best&x%20y=%26%23%0A&none=");
}

TEST_F(Rest, EveryValueBecomesText) {
  const std::pair<RequestValue, const char*> cases[] = {
      {true, "true"},
      {2.5f, "2.5"},
      {3.0, "3"},
      {Span::AllTime, "AllTime"},
      {std::vector{1, 2}, "[1,2]"},
      {Place{"NZ"}, R"({"country":"NZ"})"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Builder::TrySerialize(value), text);
  EXPECT_EQ(Builder::ToJsonString({"score", 1, "é", "\x7F😀\t\x01", "score", 10}),
            R"({"score":"10","\u00e9":"\u007f\ud83d\ude00\t\u0001"})");
}

TEST_F(Rest, BadPairsGiveEmptyResultsAndALogLine) {
  // One bad pair empties the whole result instead of being left out: here a null value, on the
  // next line a key that is no text.
  EXPECT_EQ(Builder::BuilForm({"a", 1, "b", nullptr}), Form{});
  EXPECT_EQ(Builder::ToJsonString({"a", 1, 2, "value"}), "{}");
  EXPECT_EQ(CountLogged("Failed To Serialize value"), 1);
  EXPECT_EQ(Builder::BuilForm(RequestMap{{"a", 1}, {"b", nullptr}}), Form{});
  EXPECT_EQ(CountLogged("Failed To Serialize (b, "), 1);
  // ToDict keeps the first value of a repeated key, so a stays 1, whereas ToJsonString above takes
  // the last.
  EXPECT_EQ(Builder::BuilForm(Builder::ToDict({"a", 1, "a", 2, "b", 3})).Encode(), "a=1&b=3");
}

TEST_F(Rest, AServerDeciphersTheEncipheredForm) {
  Server().Route("POST", "/report", [](const local::Request& request) {
    return local::Response::FromText(request.Field("enc") +
                                     Xxtea::DecryptFromBase64(request.Field("data"), "k").value());
  });
  const Form form = Builder::BuilFormWithEncryptByKey("k", {"score", 10, "ids", std::vector{1, 2}});
  // The two fields are the "enc" mark and the enciphered "data". Inside the data the list travels
  // as the text "[1,2]", not as a JSON array.
  EXPECT_EQ(form.fields.size(), 2u);
  EXPECT_EQ(Await(RestAPI::POST(At("/report"), form)), R"(1{"score":"10","ids":"[1,2]"})");
}

TEST_F(Rest, TypedRepliesAreARecordNothingOrTheReadersError) {
  const auto echo = [&](const char* reply) { return Await(RestAPI::POST<Place>(At("/echo"), {"reply", reply})); };
  // Member names match without regard to case, and unknown members are passed over.
  EXPECT_EQ(echo(R"({"Country":"NZ","more":1})").value().country, "NZ");
  // An empty body and a JSON null both count as a valid "nothing"; text that is no JSON, or a
  // member of the wrong kind, is an error.
  EXPECT_FALSE(echo(""));
  EXPECT_FALSE(echo("null"));
  EXPECT_THROW(echo("<html>"), DataError);
  EXPECT_THROW(echo(R"({"country":[]})"), DataError);
}

TEST_F(Rest, EveryKindOfRequestFailsWithHttpError) {
  // The message carries the address without its query.
  EXPECT_EQ(FailureOf(RestAPI::GET<Place>(At("/missing"), {"a", 1})), "HTTP ERROR Status 404 " + At("/missing"));

  const std::string refused = "http://127.0.0.1:1/x";
  // A silent route gives no answer, so the request ends through the time limit, which has to be
  // lowered before the requests below start.
  Server().SetCondition("/slow", LocalServer::Condition::Silent);
  *RestAPI::timeOut = 1;
  for (const std::string& failure :
       {FailureOf(RestAPI::GET(refused)), FailureOf(RestAPI::POST(refused, {})), FailureOf(RestAPI::GET(At("/slow"))),
        FailureOf(RestAPI::POST<Place, Place>(refused, {}))}) {
    EXPECT_TRUE(failure.starts_with("HTTP ERROR ")) << failure;
  }
  EXPECT_TRUE(TakeError("0 : "));
}

TEST_F(Rest, BodiesAreLoggedOnlyWithRestLoggingOn) {
  // This body has no "reply" field, so the route returns the record's own JSON and it reads back
  // as the same Place.
  EXPECT_EQ(Await(RestAPI::POST<Place, Place>(At("/echo"), {"secret"})).value().country, "secret");
  Await(RestAPI::POST(At("/echo"), Builder::BuilForm({"reply", "secret"})));
  EXPECT_EQ(CountLogged("200 : "), 1);
  EXPECT_EQ(CountLogged("secret") + CountLogged("RestAPI-"), 0);

  // The flag takes effect with the next request, without a restart.
  profile->logRestApi = true;
  Await(RestAPI::POST(At("/echo"), Builder::BuilForm({"reply", "secret"})));
  EXPECT_EQ(CountLogged("RestAPI-BuilForm: reply secret"), 1);
  EXPECT_EQ(CountLogged("RestAPI-POST: " + At("/echo?")), 1);
  EXPECT_EQ(CountLogged("RestAPI-POST-res: /echo\nsecret"), 1);
}

TEST_F(Rest, TheGameServiceKeepsItsFirstAddress) {
  local::AddGeoRoute(Server(), local::CountryOfLocale("de_AT.UTF-8"));
  // This request is started but not awaited before the address changes. The second call still
  // reaches the local server, since the address of the first call stays in use.
  const auto first = GameServiceAPI::Get<Place>("/get/geo");
  profile->leaderboardUrl = "http://elsewhere.test";
  EXPECT_EQ(Await(GameServiceAPI::Get<Place>("/get/geo")).value().country, "AT");
  // Reading the result without waiting relies on the first request having ended while the second
  // was awaited.
  EXPECT_EQ(first.Result().value().country, "AT");
}

}  // namespace
