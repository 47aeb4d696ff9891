/*
 * Changes player data through the static UserData, UserCurrency and UserInventory calls, ends the
 * app, starts it again and compares what the new run loads. The tests steer a start through the
 * inherited options and game members, so these must be set before the restart that is to see them.
 * The online fixture adds a local sign-in and a cloud folder that outlives a change of device. The
 * last two tests look past the data at the files themselves, their permissions and links planted
 * among them.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/files.h"
#include "engine/storage/temporary_folder.h"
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

// Looked up on each call, so a test can use it on both sides of a restart without holding a
// reference across it.
Currency& Cash() { return *UserCurrency::Get("Cash"); }

using PlayerJourneyOffline = GameTest;

TEST_F(PlayerJourneyOffline, KeepsItsIdAndItsProgressThroughAKill) {
  const std::string userId = UserData::UserId();
  UserData::SetStat("PlayCount", 3);
  UserInventory::Find(kFirstAvatar)->AddAmount(1);
  // Read back after the change instead of assumed to be 1, so a starting stock does not matter.
  const std::int64_t avatars = UserInventory::Find(kFirstAvatar)->Amount();
  // The stat and the avatar did not ask for a save and get 20.1 seconds to reach the disk. The
  // cash below has no such time before the kill, hence its forceSave.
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
    // Fixed here from the first data folder, so a test that later moves options.dataFolder keeps
    // the same cloud.
    game.cloudFolder = options.dataFolder / "shared-cloud";
  }

  void OnInstalled() override {
    Use<local::LocalAuth>().SignInAs("ann");
    Use<local::LocalCloudFunctions>().link.offline = functionsOffline;
  }

  // Read in OnInstalled, so a change takes effect at the next start and not in the running app.
  bool functionsOffline = false;
};

TEST_F(PlayerJourneyOnline, ContinuesOnASecondDevice) {
  Cash().AddValue(40);
  const double cash = Cash().Value();
  Seconds(0.6);
  EXPECT_EQ(Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["LoginDay"], Json(1));

  // The tablet's folder holds no save yet, so equal cash after the restart must have come from the
  // cloud.
  options.dataFolder /= "tablet";
  KillAndRestart();
  EXPECT_EQ(Cash().Value(), cash);
  EXPECT_EQ(UserData::LoginDay(), 1);
}

TEST_F(PlayerJourneyOnline, UploadsItsProgressWhileTimeStandsStill) {
  // At scale 0 a delay counted in scaled time would never end, so the upload must be timed by
  // something else.
  Time::SetScale(0);
  Cash().AddValue(40);
  Seconds(0.6);
  const Json stored = Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()});
  EXPECT_EQ(stored["Currencies"][std::to_string(Cash().Id())].AsDouble(), Cash().Value());
}

TEST_F(PlayerJourneyOnline, CountsEachDayOnceWhileTheTimeServerFails) {
  functionsOffline = true;
  // A gap of three days adds one to the count, not three: 2 is expected. The restarts that follow
  // on that same day, offline and then online, must leave it at 2.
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
  // The app must be gone before the files are laid out, so that the next start finds them already
  // there with mode 0644.
  app.reset();
  for (const fs::path& file : {oldJournal, oldDatabase}) {
    fs::create_directories(file.parent_path());
    std::ofstream{file};
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  }
  // A mask of 022 lets a plainly created file come out as 0644. Under a stricter inherited mask
  // such as 077 the check below would pass whatever the game did. The mask belongs to the whole
  // process, so the old one is put back.
  const mode_t defaultMask = umask(S_IWGRP | S_IWOTH);
  Restart();
  Cash().AddValue(40, /*forceSave=*/true);
  Seconds(21);
  Restart();
  umask(defaultMask);

  int files = 0, folders = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(options.dataFolder)) {
    files += entry.is_regular_file();
    folders += entry.is_directory();
    constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;
    // Mode 0600 leaves nothing under this mask, while 0644 leaves 044 and fails.
    EXPECT_EQ(entry.status().permissions() & kOthers, fs::perms::none) << entry.path();
  }
  // Without these minimums an empty folder would pass the loop.
  EXPECT_GT(files, 10);
  EXPECT_GE(folders, 3);
  for (const char* name : {"preferences.json", "journals/maker-analytics.jsonl", "shared-cloud/cloud_documents.db"}) {
    EXPECT_TRUE(fs::exists(options.dataFolder / name)) << name;
  }
}

TEST_F(PlayerJourneyOnline, FollowsNoLinkPlantedInTheDataFolder) {
  namespace fs = std::filesystem;
  const TemporaryFolder elsewhere;
  const fs::path target = elsewhere.Path() / "target", targetFolder = elsewhere.Path() / "folder";
  // Three signs of a write through a link: changed content, read permission taken from others, or
  // a file added to or removed from the folder, which holds just "inside".
  const auto untouched = [&] {
    const auto others = fs::perms::group_read | fs::perms::others_read;
    return Files::Read(target) == "not the game's" && (fs::status(target).permissions() & others) == others &&
           std::distance(fs::directory_iterator(targetFolder), fs::directory_iterator()) == 1;
  };
  Files::WriteAtomically(target, "not the game's");
  fs::permissions(target, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
  Files::WriteAtomically(targetFolder / "inside", "");
  const std::string profile = "saves/VXNlckRhdGE%3D.sav";
  const std::string files[] = {profile,
                               profile + ".tmp",
                               profile + ".prev",
                               "saves/journal",
                               "preferences.json",
                               "journals/maker-analytics.jsonl",
                               "shared-cloud/cloud_documents.db",
                               "shared-cloud/cloud_documents.db-wal",
                               "billing/transactions.json"};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // The log keeps growing over the loop, so each round compares with its own starting count.
    const int refusals = CountLogged("is a symbolic link, which is not followed");
    app.reset();
    const fs::path planted = options.dataFolder / file;
    fs::create_directories(planted.parent_path());
    // Creating a link fails if the name is taken; removing a file that is not there does nothing.
    fs::remove(planted);
    fs::create_symlink(target, planted);
    Start();
    Cash().AddValue(40, /*forceSave=*/true);
    Seconds(21);
    Restart();
    EXPECT_TRUE(untouched());
    EXPECT_GT(CountLogged("is a symbolic link, which is not followed"), refusals);
    // Removes the link and not its target, so the next round has one planted link again.
    fs::remove(planted);
  }
  for (const char* folder : {"saves", "journals", "billing", "shared-cloud"}) {
    SCOPED_TRACE(folder);
    app.reset();
    const fs::path planted = options.dataFolder / folder, moved = elsewhere.Path() / folder;
    if (fs::exists(planted)) fs::rename(planted, moved);
    fs::create_directory_symlink(targetFolder, planted);
    // A linked folder stops the start altogether, whereas with a linked file the game above starts
    // and plays on.
    EXPECT_THROW(Start(), StorageError);
    // The link has to go first, because a folder cannot be renamed onto it.
    fs::remove(planted);
    if (fs::exists(moved)) fs::rename(moved, planted);
    EXPECT_TRUE(untouched());
  }
  Start();
}

}  // namespace
}  // namespace kivra
