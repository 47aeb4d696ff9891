#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "local/auth/local_auth.h"
#include "local/cloud/local_cloud.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "support/game_test.h"

namespace kivra {
namespace {

constexpr int kFirstAvatar = 1001;
constexpr double kDay = 24 * 60 * 60;

Currency& Cash() { return *UserCurrency::Get("Cash"); }

using PlayerJourneyOffline = GameTest;

TEST_F(PlayerJourneyOffline, KeepsItsIdAndItsProgressThroughAKill) {
  const std::string userId = UserData::UserId();
  UserData::SetStat("PlayCount", 3);
  UserInventory::Find(kFirstAvatar)->AddAmount(1);
  const std::int64_t avatars = UserInventory::Find(kFirstAvatar)->Amount();
  Seconds(20.1);
  Cash().AddValue(40, /*forceSave=*/true);
  const double cash = Cash().Value();

  KillAndRestart();
  EXPECT_EQ(UserData::UserId(), userId);
  EXPECT_EQ(UserData::LoginDay(), 1);
  EXPECT_EQ(UserData::Stat("PlayCount").AsInt(), 3);
  EXPECT_EQ(UserInventory::Find(kFirstAvatar)->Amount(), avatars);
  EXPECT_EQ(Cash().Value(), cash);
}

class PlayerJourneyOnline : public GameTest {
 protected:
  PlayerJourneyOnline() {
    game.profile = "Online";
    game.cloudFolder = options.dataFolder / "shared-cloud";
  }

  void OnInstalled() override {
    Use<local::LocalAuth>().SignInAs("ann");
    Use<local::LocalCloudFunctions>().link.offline = functionsOffline;
  }

  bool functionsOffline = false;
};

TEST_F(PlayerJourneyOnline, ContinuesOnASecondDevice) {
  Cash().AddValue(40);
  const double cash = Cash().Value();
  Seconds(0.6);
  EXPECT_EQ(Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["LoginDay"], Json(1));

  options.dataFolder /= "tablet";
  KillAndRestart();
  EXPECT_EQ(Cash().Value(), cash);
  EXPECT_EQ(UserData::LoginDay(), 1);
}

TEST_F(PlayerJourneyOnline, UploadsItsProgressWhileTimeStandsStill) {
  Time::SetScale(0);
  Cash().AddValue(40);
  Seconds(0.6);
  const Json stored = Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()});
  EXPECT_EQ(stored["Currencies"][std::to_string(Cash().Id())].AsDouble(), Cash().Value());
}

TEST_F(PlayerJourneyOnline, CountsEachDayOnceWhileTheTimeServerFails) {
  functionsOffline = true;
  Calendar::Advance(3 * kDay);
  Restart();
  EXPECT_EQ(UserData::OfflineDay(), 2);
  Seconds(3);
  Restart();
  functionsOffline = false;
  Restart();
  EXPECT_EQ(UserData::LoginDay(), 2);
  EXPECT_TRUE(TakeError("cannot be reached"));
}

TEST_F(PlayerJourneyOnline, WritesNothingThatAnotherUserCanRead) {
  namespace fs = std::filesystem;
  // What an earlier version left open to all is closed as well.
  const fs::path oldJournal = options.dataFolder / "journals" / "cloud-analytics.jsonl";
  const fs::path oldDatabase = game.cloudFolder / "leaderboard.sqlite";
  app.reset();
  for (const fs::path& file : {oldJournal, oldDatabase}) {
    fs::create_directories(file.parent_path());
    std::ofstream{file};
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  }
  const mode_t defaultMask = umask(S_IWGRP | S_IWOTH);
  Restart();
  Cash().AddValue(40, /*forceSave=*/true);
  Seconds(21);
  Restart();
  umask(defaultMask);

  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(options.dataFolder)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(entry.status().permissions() & kOthers, fs::perms::none) << entry.path();
  }
  EXPECT_GT(files, 10);
  for (const char* name : {"preferences.json", "journals/maker-analytics.jsonl", "shared-cloud/cloud_documents.db"}) {
    EXPECT_TRUE(fs::exists(options.dataFolder / name)) << name;
  }
}

}  // namespace
}  // namespace kivra
