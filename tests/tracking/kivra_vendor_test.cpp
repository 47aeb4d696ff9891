/*
 * Follows what the maker's analytics posts to a local server, and what it does when that server is
 * down or never answers. The fixture's `condition` and `openingReply` are handed to the server at
 * every start, so a test changes them first and then calls Restart. User id, session counts and
 * unanswered revenue reports are carried from run to run, which is why most tests span several.
 */
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/text/strings.h"
#include "local/server/local_server.h"
#include "support/tracking_test.h"
#include "tracking/tracking_manager.h"

namespace {

using Hub = kivra::tracking::TrackingManager;
using local::LocalServer;

class MakerAnalytics : public TrackingTest {
 protected:
  void OnInstalled() override {
    Service<LocalServer>().SetCondition(local::LocalAnalyticsServer::kPath, condition);
    // Left empty, the server's usual answer to openApp/ stays in place.
    if (openingReply.empty()) return;
    Service<LocalServer>().Route("POST", "/analytics/openApp/",
                                 [reply = openingReply](const auto&) { return local::Response::FromText(reply); });
  }

  /// From the file, because the run that posted it is over.
  int LastAverageSession() {
    // Stays -1 when no closeApp/ was posted; of several, the last one counts.
    int seconds = -1;
    for (const std::string& line : Strings::Split(Strings::Trim(Files::Read(MakerPosts().File())), '\n')) {
      const Json entry = Json::Parse(line);
      if (entry["name"].AsString() == "closeApp/") seconds = std::stoi(entry["values"]["avgSession"].AsString());
    }
    return seconds;
  }
  // Runs up to a time on the game's clock, which starts anew with each run, so the seconds already
  // spent booting count towards the session.
  void PlayUntil(double gameSeconds) { Seconds(gameSeconds - Time::Now()); }

  LocalServer::Condition condition = LocalServer::Condition::Up;
  std::string openingReply;
};

// The opening goes out under "0", as no id is known yet, and later events under the one the
// service assigned. An empty login posts nothing. The real login is still posted under the
// assigned id, and only what follows carries the account, even after the process is killed.
TEST_F(MakerAnalytics, MovesFromNoIdToTheServicesToTheAccounts) {
  EXPECT_EQ(MakerPosts().Last("openApp/")["userID"].AsString(), "0");
  const std::string assigned = Preferences::GetString("trackingUserId");
  EXPECT_EQ(MakerPosts().Last("boot_completed")["userID"].AsString(), assigned);

  Hub::OnUserLogin("");
  Hub::OnUserLogin("account");
  *Hub::lifeTime = 12;
  // Names and values alternate. A gameId given here replaces the usual one, and every value is
  // posted as text.
  Hub::SendEvent("drop", {"golden", true, "gameId", "mine"});
  EXPECT_EQ(MakerPosts().Count("userLogin/"), 1);
  EXPECT_EQ(MakerPosts().Last("userLogin/")["userID"].AsString(), assigned);
  EXPECT_EQ(MakerPosts().Last("drop").Dump(),
            R"({"golden":"true","gameId":"mine","life_time":"12","userID":"account"})");

  KillAndRestart();
  EXPECT_EQ(MakerPosts().Last("openApp/")["userID"].AsString(), "account");
}

TEST_F(MakerAnalytics, TakesOnlyAUsableIdFromTheOpeningReply) {
  // The id comes wrapped in quotes of its own, which are taken off. The second reply has no id, so
  // 42 is kept.
  openingReply = R"({"userID": "\"42\""})";
  Restart();
  openingReply = R"({"message": "who?"})";
  Restart();
  EXPECT_TRUE(TakeError("has no userID"));
  EXPECT_EQ(MakerPosts().Last("boot_completed")["userID"].AsString(), "42");
}

TEST_F(MakerAnalytics, FoldsAdvertisingAndPurchases) {
  Hub::OnUserLogin("u");
  Hub::OnInterstitialNoFill();
  EXPECT_EQ(MakerPosts().Last("adEvent").Dump(),
            R"({"adType":"intersial","adStatus":"nofill","gameId":"quendel","userID":"u"})");
  Hub::OnRewardAdsShow("network", "placement", "context");
  EXPECT_EQ(MakerPosts().Last("adEvent").Dump(),
            R"({"adType":"reward","adStatus":"show","gameId":"quendel","userID":"u"})");
  Hub::OnIAPPurchaseStart("vip");
  EXPECT_EQ(MakerPosts().Last("iapEvent").Dump(),
            R"({"iapStatus":"processing","productID":"vip","gameId":"quendel","userID":"u"})");
}

TEST_F(MakerAnalytics, ReportsTheDaysAverageSessionAtQuit) {
  PlayUntil(4);
  Restart();
  EXPECT_EQ(LastAverageSession(), 4);
  PlayUntil(10);
  Calendar::Advance(24 * 3600);
  Restart();
  // Both sessions fall on one day: (4 + 10) / 2 = 7. The date has moved on by the time of
  // quitting, so the new day's count starts at 0.
  EXPECT_EQ(LastAverageSession(), 7);
  EXPECT_EQ(Preferences::GetInt("trackingPlayInDateCount"), 0);

  Preferences::SetString("trackingDate", "damaged");
  Restart();
  EXPECT_EQ(Preferences::GetInt("trackingPlayInDateCount"), 0);
}

TEST_F(MakerAnalytics, NeverHoldsTheGameUp) {
  Restart();
  // Frames are counted from the start of each run, so equal counts mean that the boot did not wait
  // a single frame for the server.
  const long framesToBoot = Time::FrameCount();
  for (const auto trouble : {LocalServer::Condition::Down, LocalServer::Condition::Silent}) {
    condition = trouble;
    Restart();
    EXPECT_EQ(Time::FrameCount(), framesToBoot);
    Hub::SendEvent("drop");
    EXPECT_EQ(MakerPosts().Count("drop"), 0);
  }
  EXPECT_TRUE(TakeError("openApp/"));
}

// A purchase survives two starts without an answer and is posted once the server is up, and not
// again after that. The plain "drop" event sent beside it is lost, so only revenue is kept.
TEST_F(MakerAnalytics, KeepsARevenueReportUntilTheServiceHasAnsweredIt) {
  for (const auto trouble : {LocalServer::Condition::Down, LocalServer::Condition::Silent}) {
    SCOPED_TRACE(EnumName(trouble));
    condition = trouble;
    Restart();
    Hub::OnIAPPurchased("4.99", "USD", 1, "quendel.vip", "0");
    Hub::SendEvent("drop");
    EXPECT_EQ(MakerPosts().Count("iap_sdk"), 0);
    // Still unanswered at the next start, and the one after.
    Restart();
    EXPECT_EQ(MakerPosts().Count("iap_sdk"), 0);
    condition = LocalServer::Condition::Up;
    Restart();
    EXPECT_EQ(MakerPosts().Count("iap_sdk"), 1);
    EXPECT_EQ(MakerPosts().Last("iap_sdk")["content_id"].AsString(), "quendel.vip");
    EXPECT_EQ(MakerPosts().Count("drop"), 0);
    Restart();
    EXPECT_EQ(MakerPosts().Count("iap_sdk"), 0);
  }
  EXPECT_TRUE(TakeError("openApp/"));
}

}  // namespace
