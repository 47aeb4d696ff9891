#include "tracking/offerwall/zivodu_redaz.h"

#include <regex>

#include "ads/ads.h"
#include "core/xxtea.h"
#include "engine/data/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/text/strings.h"
#include "local/device/local_android.h"
#include "local/server/local_server.h"
#include "playerdata/user_data.h"
#include "support/tracking_test.h"
#include "tracking/offerwall/quest_records.h"
#include "tracking/offerwall/zivodu_redaz_init.h"
#include "tracking/tracking_manager.h"

namespace {

using local::LocalOfferServer;
using pocket_offer::ZivoduRedaz;

class OfferWall : public TrackingTest {
 protected:
  // The debug lines must be on, or the searches of the log would have nothing to find.
  OfferWall() {
    game.profile = "Development";
    PatchAsset("OfferWall", R"({"enableDebugLogs": true})");
  }

  void SetUp() override {
    TrackingTest::SetUp();
    token = Use<LocalOfferServer>().IssueToken("offer-user");
  }
  // Runs at every start, so a changed `sdkAnswer` counts from the next Launch.
  void OnInstalled() override { Use<local::LocalAttribution>().deepLinkAnswer = sdkAnswer; }

  // The link stays in the options, so a later run without one needs Launch("").
  void Launch(std::string link) {
    options.launchLink = std::move(link);
    Restart();
    Frames(2);
  }
  void Open(const std::string& link) {
    app->OpenLink(link);
    Frames(2);
  }
  void FinishLevel(const std::string& level) {
    ZivoduRedaz::Ins()->SendTrackingLevel(level);
    Frames(2);
  }
  const local::Journal& Reports() {
    Frames(2);
    return Use<LocalOfferServer>().Reports();
  }
  // The shortened token has to be in the log, which proves that the lines about it were written at
  // all. The signature, from the last dot on, must be in neither the log nor the attribution
  // journal.
  void ExpectTokenKeptSecret() {
    const std::string signature = token.substr(token.rfind('.'));
    EXPECT_GT(CountLogged(token.substr(0, 20) + "..."), 0);
    EXPECT_EQ(CountLogged(signature), 0);
    EXPECT_FALSE(Strings::Contains(Files::Read(AttributionEvents().File()), signature));
  }

  std::string token;
  std::optional<sdk::DeepLinkResult> sdkAnswer;
};

TEST_F(OfferWall, ALaunchLinkIsStoredValidatedAndCredited) {
  Launch(LocalOfferServer::LinkWith(token));
  EXPECT_EQ(kivra::Xxtea::DecryptFromBase64(Preferences::GetString("pocket_jwt"), "5f0c7e21b9d3a0e8c4f71b2d"), token);
  EXPECT_EQ(Reports().Last("validateJwtTracking")["userId"].AsString(), "offer-user");

  auto& mediation = Service<sdk::MediationEvents>();
  mediation.onRewardedRevenuePaid.Raise("unit", {"unit", "REWARDED", "source", 0.02});
  EXPECT_EQ(Reports().Last("trackingEstimateRevenue").Dump(),
            R"({"adSource":"source","adFormat":"REWARDED","revenue":0.02,"country":"US","biddingType":"",)"
            R"("instanceName":""})");
  // Rewarded revenue goes to the offer server alone, while the app-open and native impressions go
  // to both: two af_ad_view events, but three reports.
  EXPECT_EQ(AttributionEvents().Count("af_ad_view"), 0);
  mediation.onAppOpenRevenuePaid.Raise("unit", {"unit", "APPOPEN", "source", 0.03});
  kivra::tracking::TrackingManager::OnAdmobAdRevenue({"unit", "native", "source", 0.04, "USD", 0});
  EXPECT_EQ(AttributionEvents().Count("af_ad_view"), 2);
  EXPECT_EQ(AttributionEvents().Last("af_ad_view")["af_currency"].AsString(), "0.04");
  EXPECT_EQ(Reports().Count("trackingEstimateRevenue"), 3);

  // Starts without a link, so the token in the level report below can only come from the
  // preferences.
  Launch("");
  FinishLevel("3");
  const std::string fingerPrint = fmt::format("{}${}${}", kivra::UserData::UserId(),
                                              Use<sdk::Attribution>().InstallId(), local::LocalAndroid::kAdvertisingId);
  EXPECT_EQ(AttributionEvents().Last("af_level_achieved"),
            Json(Json::Map{{"jwt", token}, {"deviceFingerPrint", fingerPrint}, {"af_level", "3"}}));
  ExpectTokenKeptSecret();
}

// Goes the whole way from the advertisement to the reports instead of raising the signal by hand.
// The same format is REWARDED for the offer server and rewarded_video for the cloud.
TEST_F(OfferWall, AWatchedAdvertisementIsReported) {
  Launch(LocalOfferServer::LinkWith(token));
  Seconds(2);
  kivra::ads::Ads::ShowRewardAds({});
  Seconds(4);
  EXPECT_EQ(Reports().Last("trackingEstimateRevenue")["adFormat"], Json("REWARDED"));
  EXPECT_EQ(CloudEvents().Last("ad_revenue_sdk")["ad_format"], Json("rewarded_video"));
}

TEST_F(OfferWall, APaidImpressionWithoutATokenIsRefusedAsAnError) {
  Launch("");
  Service<sdk::MediationEvents>().onRewardedRevenuePaid.Raise("unit", {"unit", "REWARDED", "source", 0.02});
  EXPECT_EQ(Reports().Count("trackingEstimateRevenue"), 0);
  EXPECT_TRUE(TakeError(ZivoduRedaz::kNoTokenForRevenue));
}

TEST_F(OfferWall, FindsTheTokenInEveryKindOfLink) {
  for (const char* pattern : {"app://go?Pocket_Params={}", "app://go?link=a%3D1%26pocket_params%3D{}%26b%3D2",
                              "app://go?deep_link_value=pocket_params%253D{}"}) {
    // A new token for each pattern, so that one left from the link before cannot pass for it. The
    // patterns vary the case of the name and nest it once or twice escaped in another parameter.
    token = Use<LocalOfferServer>().IssueToken(pattern);
    Open(Format(pattern, token));
    EXPECT_EQ(ZivoduRedaz::Ins()->JWT(), token);
    ExpectTokenKeptSecret();
  }

  token = Use<LocalOfferServer>().IssueToken("new install");
  // The SDK's answer counts only when it is deferred. The direct one here leaves the earlier token
  // in place, and the same answer marked as deferred replaces it.
  sdkAnswer = {sdk::DeepLinkResult::Status::Found, /*deferred=*/false, {{"pocket_params", token}}};
  Launch("");
  EXPECT_NE(ZivoduRedaz::Ins()->JWT(), token);
  sdkAnswer->deferred = true;
  Launch("");
  EXPECT_EQ(ZivoduRedaz::Ins()->SessionInfo()->userId, "new install");
  ExpectTokenKeptSecret();
}

TEST_F(OfferWall, ALinkWithoutATokenIsReportedItself) {
  FinishLevel("1");
  // With neither a token nor a link there is nothing to report.
  EXPECT_TRUE(Reports().Names().empty());

  Launch("app://go?deep_link_value=spring+sale&pid=poster");
  EXPECT_TRUE(TakeError("pocket params is not exist! spring sale"));
  const Json report = Reports().Last("trackingDeeplink");
  EXPECT_EQ(report["deeplink"].AsString(), "deep_link_value=spring%20sale&pid=poster");
  EXPECT_EQ(report["platform"].AsString(), "android");
  FinishLevel("2");
  // Without a token, a finished level sends the link a second time and no af_level_achieved.
  EXPECT_EQ(Reports().Count("trackingDeeplink"), 2);
  EXPECT_EQ(AttributionEvents().Count("af_level_achieved"), 0);
}

TEST_F(OfferWall, NoLogLineHoldsATokenNorWhatDeciphersToOne) {
  // The value in front keeps the token beside it from being taken, so the whole link is reported, enciphered under
  // the game id that travels with it.
  Launch("app://go?deep_link_value=spring+sale&pocket_params=" + token);
  EXPECT_TRUE(TakeError("pocket params is not exist!"));
  ASSERT_EQ(Reports().Count("trackingDeeplink"), 1);

  const std::string signature = token.substr(token.rfind('.') + 1);
  // Picks out every run of 16 or more base64 characters, so that each can be tried as a cipher
  // text below. A run that gives no plain text passes.
  const std::regex base64("[A-Za-z0-9+/]{16,}={0,2}");
  for (const std::string& line : Logged()) {
    EXPECT_FALSE(Strings::Contains(line, signature)) << line;
    for (std::sregex_iterator match(line.begin(), line.end(), base64), end; match != end; ++match) {
      const auto plain = kivra::Xxtea::DecryptFromBase64(match->str(), "5f0c7e21b9d3a0e8c4f71b2d");
      EXPECT_FALSE(plain && Strings::Contains(*plain, signature)) << line;
    }
  }
}

// The first two are not well-formed tokens, and the third has a line break behind a whole one. All
// are dropped before anything is stored or sent.
TEST_F(OfferWall, IgnoresALinkWithABrokenOrHostileToken) {
  for (const std::string& bad : {std::string("a.bcdef.g"), std::string("a.bm90IGpzb24.b"), token + "\r\nX-Evil: 1"}) {
    Launch(LocalOfferServer::LinkWith(bad));
    EXPECT_TRUE(TakeError("Ignoring a link"));
    EXPECT_EQ(ZivoduRedaz::Ins()->JWT(), "");
    EXPECT_TRUE(Reports().Names().empty());
  }

  // This payload can be read, but its field is spelt UserId and is not taken for the user's id.
  Open(LocalOfferServer::LinkWith("a." + Crypto::ToBase64(R"({"UserId": "x"})", Crypto::Base64::UrlSafe) + ".b"));
  EXPECT_TRUE(TakeError("UserId is empty!"));
  EXPECT_FALSE(Preferences::Has("pocket_jwt"));
}

TEST_F(OfferWall, GivesUpOnAForgedTokenAfterTwoAttemptsAndRecovers) {
  Scope listener;
  std::vector<std::string> errors;
  ZivoduRedaz::OnQuestTrackingError->Connect(listener, [&](const std::string& message) { errors.push_back(message); });
  // The extra letter leaves the token's form intact, so it gets as far as the server and fails
  // there on its signature.
  Open(LocalOfferServer::LinkWith(token + "x"));
  Seconds(1.8);
  // Listeners hear nothing in the first 1.8 s, although the first attempt may have failed by then;
  // by 2.2 s both errors are in.
  EXPECT_TRUE(errors.empty());
  Seconds(0.4);
  EXPECT_EQ(errors, std::vector<std::string>(2, "Failed to validate JWT: Bad signature"));
  EXPECT_TRUE(TakeError("Bad signature"));
  EXPECT_TRUE(TakeError("after 2 attempts. Giving up."));

  // Not Open, which would let two frames pass: the first level has to come while the token is
  // still being validated, and is dropped. The frames that FinishLevel then runs finish the
  // validation, so "5" is the one reported.
  app->OpenLink(LocalOfferServer::LinkWith(token));
  FinishLevel("dropped while validating");
  FinishLevel("5");
  EXPECT_EQ(AttributionEvents().Count("af_level_achieved"), 1);
}

TEST_F(OfferWall, StaysOffWithoutAnAdvertisingIdOrAReadableStoredToken) {
  // An advertising id of zeros counts as none. Without it there is no device fingerprint, and the
  // token is not even sent for validation.
  Use<local::LocalAndroid>().Define("com.kivras.GaidHelper", "getGAID",
                                    [](const auto&) { return Json("00000000-0000-0000-0000-000000000000"); });
  Open(LocalOfferServer::LinkWith(token));
  EXPECT_TRUE(TakeError("Device fingerprint is empty!"));
  EXPECT_TRUE(Reports().Names().empty());

  // A stored token that cannot be deciphered is reported as an error, and a link with a good token
  // still gets validated afterwards.
  Preferences::SetString("pocket_jwt", "AAAAAAAAAAAAAAAA");
  Launch("");
  EXPECT_TRUE(TakeError("XXTEA decryption failed: "));
  EXPECT_TRUE(TakeError("damaged"));
  Open(LocalOfferServer::LinkWith(token));
  EXPECT_EQ(Reports().Count("validateJwtTracking"), 1);
}

TEST_F(OfferWall, RequestsEscapeTheirQueryAndReportAnErrorStatus) {
  Service<local::LocalServer>().Route("GET", "/offers/quests", [](const local::Request& request) {
    // Sends the query's value back in the item, so the comparison below fails if & or = was not
    // escaped on the way.
    const Json::Array items{Json::Map{{"questId", request.Field("q")}}};
    return local::Response::FromJson(Json::Map{{"DATA", Json::Map{{"items", items}}}});
  });
  using Quests = pocket_offer::QuestUserTrackingListResponse;
  const auto found = ZivoduRedaz::Ins()->MakeGetRequest<Quests>("quests", {{"q", "a&b=c d"}});
  const auto missing = ZivoduRedaz::Ins()->MakePostRequest<Quests>("nowhere", pocket_offer::EncryptedQuestData{});
  Frames(2);

  EXPECT_EQ(found.Result()->code, 0);
  EXPECT_EQ(found.Result()->data.items.at(0).questId, "a&b=c d");
  // An error status surfaces when the result is taken, not when the request is made.
  EXPECT_THROW(missing.Result(), kivra::RestError);
  EXPECT_EQ(CountLogged("HTTP POST request failed: HTTP Error: "), 1);
  EXPECT_EQ(CountLogged("Response Code: 404"), 1);
  EXPECT_TRUE(TakeError("[ZivoduRedaz] ❌ "));
}

TEST_F(OfferWall, TheBootStepWaitsTwentySecondsForThePlayersId) {
  Scope listener;
  int signals = 0;
  ZivoduRedazInit::OnInit->Connect(listener, [&] { ++signals; });
  // The step reports completion at once even without an id, so the boot is not held up and the
  // wait goes on behind it. The lambda stops at 19.8 s, just short of the limit.
  const auto runStepWithoutId = [&] {
    kivra::UserData::SetUserId("");
    bool completed = false;
    Scene::FindComponent<ZivoduRedazInit>()->StepIn({listener, [&] { completed = true; }}, {});
    EXPECT_TRUE(completed);
    Seconds(19.8);
  };

  runStepWithoutId();
  EXPECT_EQ(signals, 0);
  // Now 20.1 s have passed: the signal comes all the same, with InitReady false to tell that no id
  // was found.
  Seconds(0.3);
  EXPECT_EQ(signals, 1);
  EXPECT_FALSE(*ZivoduRedazInit::InitReady);

  runStepWithoutId();
  // An id that arrives during the wait ends it early, and InitReady becomes true.
  kivra::UserData::SetUserId("late");
  Seconds(1);
  EXPECT_EQ(signals, 2);
  EXPECT_TRUE(*ZivoduRedazInit::InitReady);

  // With the id known, the signal comes before the step reports that it is done.
  int signalsAtCompletion = -1;
  Scene::FindComponent<ZivoduRedazInit>()->StepIn({listener, [&] { signalsAtCompletion = signals; }}, {});
  EXPECT_EQ(signalsAtCompletion, 3);
  EXPECT_TRUE(*ZivoduRedazInit::InitReady);
}

}  // namespace
