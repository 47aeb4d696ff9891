#include "engine/platform/platform.h"
#include "engine/render/canvas.h"
#include "engine/text/strings.h"
#include "local/promotion/local_promotion_server.h"
#include "local/server/database.h"
#include "local/server/local_server.h"
#include "social/promotion/scene/promotion_templates.h"
#include "support/engine_test.h"

namespace {

using local::LocalServer;
using local::Response;

// The double slash belongs to the path the client asks for, so the routes have to spell it the
// same way.
constexpr const char* kCampaigns = "/api//get-igp-gameGroup/com.kivras.zubo";
constexpr const char* kLocation = "/location/json";

/// The game's promotion panel against the stand-in, whose location service answers `country`.
class Promotion : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Install();
  }

  void Install(std::string country = "United States") {
    promotion.emplace(Server(), "", std::move(country));
    manager = kit::AddCrossPromotion(Canvas::Create(Scene::Root(), "Canvas", {SortingLayer::Popups}));
  }

  static LocalServer& Server() { return Service<LocalServer>(); }

  static void Answer(const std::string& path, std::string reply) {
    // The reply is captured by value, since the route is used long after this call has returned.
    Server().Route("GET", path, [reply](const local::Request&) { return Response::FromText(reply); });
  }
  static void AnswerDetails(const std::string& package, std::string reply) {
    Answer("/api//get-igp-details/" + package, std::move(reply));
  }

  /// Promotes, and waits for the panel.
  [[nodiscard]] bool Shows() {
    manager->StartIGPPromote();
    // The wait ends as soon as the panel is active, and gives up after 5 seconds.
    return RunUntil([&] { return manager->pnlCrossPromote->IsActiveSelf(); }, 5);
  }
  /// Promotes, and lets the promotion run its course.
  void Settle() {
    manager->StartIGPPromote();
    // A fixed time, for tests where the panel may never come and there is no condition to wait
    // for.
    Seconds(2);
  }

  std::optional<local::LocalPromotionServer> promotion;
  Ref<IGPManager> manager;
};

TEST_F(Promotion, PicksTheCountrysCampaignShowsThePanelAndReportsOneView) {
  struct Case {
    const char* name;
    LocalServer::Condition location;
    const char* campaign;
    std::vector<std::string> games;
  };
  // With a location, the campaign of that country is used. Without one it is Global, which offers
  // a different list of games in its own order.
  const Case cases[] = {
      {"located", LocalServer::Condition::Up, "United States", {"com.kivras.tidewick", "com.kivras.orbiloo"}},
      {"no location",
       LocalServer::Condition::Failing,
       "Global",
       {"com.kivras.orbiloo", "com.kivras.tidewick", "com.kivras.mossmere"}},
  };
  for (const Case& test : cases) {
    // Starting afresh keeps the views of one case out of the count of the next, which expects
    // exactly one.
    Restart();
    Install();
    // The condition is set before Shows, because starting the promotion is what asks for the
    // location.
    Server().SetCondition(kLocation, test.location);
    ASSERT_TRUE(Shows()) << test.name;
    EXPECT_EQ(manager->currentIGPConfig->location, test.campaign) << test.name;
    EXPECT_EQ(manager->avaiableIGP, test.games) << test.name;
    EXPECT_TRUE(manager->videoPlayer->IsPlaying()) << test.name;
    EXPECT_EQ(manager->txtGameName->GetText(), manager->currentIGP->gameName) << test.name;
    EXPECT_EQ(manager->videoPlayer->url,
              fmt::format("http://local.quendel.test/promotion/videos/{}.mp4", manager->currentIGP->id));

    // The view is reported some time after the panel appears, so the recorded list is read only
    // after these seconds.
    Seconds(3);
    const std::vector<Json> views = promotion->Trackings();
    ASSERT_EQ(views.size(), 1u) << test.name;
    EXPECT_EQ(views[0]["package"].AsString(), manager->currentIGP->package);
    EXPECT_EQ(views[0]["platform"].AsString(), "android");
    // The report names the campaign's location, so it says Global when the country could not be
    // found.
    EXPECT_EQ(views[0]["country"].AsString(), test.campaign);
    if (test.location != LocalServer::Condition::Up) EXPECT_TRUE(TakeError("The location is unknown"));
  }
}

TEST_F(Promotion, AFileThatAnotherProcessHoldsNeitherStallsTheStartNorKeepsTheGamesAway) {
  const std::filesystem::path file = options.dataFolder / "promotion.sqlite";
  // This temporary creates and fills the database file and is gone at the end of the statement, so
  // the later start finds a complete file.
  local::LocalPromotionServer(Server(), file, "United States");
  {
    local::Database other(file, "");
    other.Execute("BEGIN EXCLUSIVE");
    const auto begun = std::chrono::steady_clock::now();
    promotion.emplace(Server(), file, "United States");
    // The wait for another process's writes is five seconds, at the schema and again at the games. Opening and
    // filling the file takes most of a second itself on a busy machine under the sanitizers.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
  }
  // The panel is still the one from SetUp; only the server behind it was replaced, and it has to
  // offer its games although it started against a locked file.
  ASSERT_TRUE(Shows());
  EXPECT_EQ(manager->currentIGPConfig->location, "United States");
}

TEST_F(Promotion, ShowingAgainBeforeTheVideoIsReadyReportsOnlyTheNewerView) {
  ASSERT_TRUE(Shows());
  manager->ShowARandomIGP();
  manager->ShowARandomIGP();
  Seconds(3);
  // There were three showings: the one from Shows and two in direct succession. The second is
  // overtaken by the third before its video is ready, so 3 - 1 = 2 views are reported.
  EXPECT_EQ(promotion->Trackings().size(), 2u);
  EXPECT_TRUE(manager->pnlCrossPromote->IsActiveSelf());
}

TEST_F(Promotion, ChoosesTheFirstCampaignOfTheCountryOrElseTheFirst) {
  const std::string france = R"({"igp": ["com.kivras.orbiloo"], "location": "France"})";
  const std::string global = R"({"igp": ["com.kivras.mossmere"], "location": "Global"})";
  // A match wins wherever it stands in the list. Without one the first entry is taken, so Peru
  // gets France even though Global is also there.
  const struct {
    std::string country, campaigns, chosen;
  } cases[] = {
      {"Global", fmt::format("[{}, {}]", france, global), "Global"},
      {"France", fmt::format("[{}, {}]", global, france), "France"},
      {"Peru", fmt::format("[{}, {}]", france, global), "France"},
      {"Global", fmt::format("[{}]", france), "France"},
  };
  for (const auto& test : cases) {
    Restart();
    Install(test.country);
    Answer(kCampaigns, test.campaigns);
    ASSERT_TRUE(Shows()) << test.campaigns;
    EXPECT_EQ(manager->currentIGPConfig->location, test.chosen) << test.campaigns;
  }
}

TEST_F(Promotion, AnEmptyCampaignListShowsNothingUntilALaterReadFindsOne) {
  Answer(kCampaigns, "[]");
  Settle();
  EXPECT_FALSE(manager->currentIGPConfig);
  // The flag stays set while no campaign has been found, so the next start reads the list again.
  // It is cleared once a read succeeds.
  EXPECT_TRUE(manager->firstInit);
  EXPECT_FALSE(manager->videoPlayer->node->IsActiveSelf());

  Answer(kCampaigns, R"([{"igp": ["com.kivras.orbiloo"], "location": "Global"}])");
  EXPECT_TRUE(Shows());
  EXPECT_FALSE(manager->firstInit);
}

TEST_F(Promotion, UnreadableRepliesAreFailedReads) {
  // The campaigns fail as text that is not JSON, as an object in place of the list, and with a
  // string where the games should be a list. The details fail as a cut-off object and with a
  // number in place of the videos.
  const struct {
    const char* path;
    const char* reply;
    const char* error;
  } cases[] = {
      {kCampaigns, "not json", "The campaigns cannot be read"},
      {kCampaigns, R"({"igp": []})", "The campaigns cannot be read"},
      {kCampaigns, R"([{"igp": "com.kivras.orbiloo"}])", "The campaigns cannot be read"},
      {"/api//get-igp-details/com.kivras.tidewick", "{", "The details of com.kivras.tidewick cannot be read"},
      {"/api//get-igp-details/com.kivras.tidewick", R"({"video": 3})", "The details of com.kivras.tidewick"},
  };
  for (const auto& test : cases) {
    Restart();
    Install();
    // A good list comes first. The campaign cases overwrite it on the next line, and the details
    // cases need it to be led to the one game whose reply is broken.
    Answer(kCampaigns, R"([{"igp": ["com.kivras.tidewick"], "location": "Global"}])");
    Answer(test.path, test.reply);
    Settle();
    EXPECT_TRUE(TakeError(test.error)) << test.reply;
    EXPECT_FALSE(manager->pnlCrossPromote->IsActiveSelf()) << test.reply;
    EXPECT_TRUE(promotion->Trackings().empty()) << test.reply;
  }

  // Whatever the location service says, the promotion goes on without it.
  Restart();
  Install();
  // This failure is logged but does not stop the promotion, unlike those above.
  Answer(kLocation, "<html>");
  EXPECT_TRUE(Shows());
  EXPECT_EQ(manager->country, "Global");
  EXPECT_TRUE(TakeError("The location is unknown"));
}

TEST_F(Promotion, DetailsAreKeptByTheirOwnPackageAndAGameWithoutAStorePageIsSkipped) {
  // Tidewick has nothing for this platform.
  Answer(kCampaigns, R"([{"igp": ["com.kivras.tidewick"], "location": "Global"}])");
  AnswerDetails("com.kivras.tidewick",
                R"({"package": "com.kivras.tidewick", "iosLink": "itms-apps://x", "video": []})");
  Settle();
  // A game with no Android link and no video is taken out of the list, which empties it here.
  EXPECT_TRUE(manager->avaiableIGP.empty());
  EXPECT_FALSE(manager->videoPlayer->IsPrepared());

  // Mossmere's server answers for another game.
  const std::string other =
      R"({"package": "com.kivras.other", "gameName": "Old", "androidLink": "market://details?id=other", "video": ["./o.mp4"]})";
  AnswerDetails("com.kivras.mossmere", other);
  // The list is filled by hand with one name, so the random choice can only ask for this game.
  manager->avaiableIGP = {"com.kivras.mossmere"};
  manager->ShowARandomIGP();
  Seconds(1);
  // The entry is filed under the package named in the reply, not the one asked for. The game asked
  // for therefore has no details, and nothing is shown.
  EXPECT_EQ(manager->igpMap.at("com.kivras.other").gameName, "Old");
  EXPECT_FALSE(manager->igpMap.contains("com.kivras.mossmere"));
  EXPECT_FALSE(manager->pnlCrossPromote->IsActiveSelf());

  // A second reply for a package replaces the first.
  AnswerDetails("com.kivras.mossmere", engine::Strings::Replace(other, "\"Old\"", "\"New\""));
  manager->ShowARandomIGP();
  Seconds(1);
  EXPECT_EQ(manager->igpMap.at("com.kivras.other").gameName, "New");
}

TEST_F(Promotion, VideosOffTheWebAreNotPlayedAndOnlyStorePagesAreOpened) {
  Answer(kCampaigns, R"([{"igp": ["com.kivras.tidewick"], "location": "Global"}])");
  for (const std::string video : {"file:///etc/hostname", "javascript:play()", "./../secret", "rtmp://x.test/v"}) {
    // Details already in the map would hide the new reply, so the map is emptied. The flag and the
    // list are reset below to have the campaigns read again as well.
    manager->igpMap.clear();
    AnswerDetails(
        "com.kivras.tidewick",
        fmt::format(R"({{"package": "com.kivras.tidewick", "androidLink": "file:///bin/sh", "video": ["{}"]}})",
                    video));
    manager->firstInit = true;
    manager->avaiableIGP.clear();
    Settle();
    EXPECT_FALSE(manager->pnlCrossPromote->IsActiveSelf()) << video;
    EXPECT_FALSE(manager->videoPlayer->IsPrepared()) << video;
  }
  // "./../secret" becomes an address on the promotion server, which has no such video.
  EXPECT_EQ(CountLogged("is not on the web, so it is not played"), 3);

  // Nothing was shown, so the current game is set by hand. Its store link is a file address, and
  // GoToStore must not open it.
  manager->currentIGP = manager->igpMap.at("com.kivras.tidewick");
  manager->GoToStore();
  EXPECT_TRUE(Platform::OpenedUrls().empty());
}

TEST_F(Promotion, IdsAreEscapedInTheAddresses) {
  // Shared with both handlers, which stay registered on the server.
  auto record = std::make_shared<std::vector<std::string>>();
  Server().RoutePrefix("GET", "/api//get-igp-gameGroup/", [record](const local::Request& request) {
    // The query is put back behind the path, so the record holds all that arrived. A bare # in the
    // id would end the address there, as a fragment is not sent to the server.
    record->push_back(request.path + (request.query.fields.empty() ? "" : "?" + request.query.Encode()));
    return Response::FromText(R"([{"igp": ["com.kivras.tidewick/../../x?y=1"], "location": "Global"}])");
  });
  Server().RoutePrefix("GET", "/api//get-igp-details/", [record](const local::Request& request) {
    record->push_back(request.path + (request.query.fields.empty() ? "" : "?" + request.query.Encode()));
    // Empty details give nothing to show, so exactly two requests are recorded.
    return Response::FromText("{}");
  });
  manager->gamePackage = "com.kivras.zubo:beta/../..#?q=2";
  Settle();
  EXPECT_EQ(*record, (std::vector<std::string>{"/api//get-igp-gameGroup/com.kivras.zubo:beta/../..#?q=2",
                                               "/api//get-igp-details/com.kivras.tidewick/../../x?y=1"}));
}

TEST_F(Promotion, BannersOpenTheirOwnStorePageAndNothingElse) {
  // The banners and the two lists of links belong together by index: banner 1 opens link 1 of the
  // list for the current platform.
  ASSERT_EQ(manager->igpBanner.size(), 3u);
  manager->OnClickIGPBanner(manager->igpBanner[1]);
  // A sprite outside the list, an empty sprite and a visit to the store with no current game open
  // nothing, so the one address from the click above remains the only one.
  manager->OnClickIGPBanner(Sprite("art/kit/icon_star"));
  manager->OnClickIGPBanner(Sprite());
  manager->GoToStore();
  EXPECT_EQ(Platform::OpenedUrls(), std::vector<std::string>{manager->igplinkAndroid[1]});

  // The platform is looked up at the click, so the same banners now lead to the iOS links.
  manager->platform = "ios";
  manager->OnClickIGPBanner(manager->igpBanner[2]);
  EXPECT_EQ(Platform::OpenedUrls().back(), manager->igplinkIOS[2]);

  EXPECT_TRUE(std::ranges::count(manager->igpBanner, manager->GetARandomBanner()));
  // With one banner left the random choice is certain, and with none it gives an empty sprite
  // instead of reading past the end.
  manager->igpBanner.resize(1);
  EXPECT_EQ(manager->GetARandomBanner(), manager->igpBanner[0]);
  manager->igpBanner.clear();
  EXPECT_FALSE(manager->GetARandomBanner());
}

}  // namespace
