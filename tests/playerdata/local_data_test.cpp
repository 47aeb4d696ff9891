/*
 * Checks that the player's documents outlast restarts, kills, damaged files, full disks and
 * changed content. A test changes documents in memory and then ends the app, either by Restart,
 * which saves on the way out, or by KillAndRestart, which keeps only what was already written. A
 * document is loaded at its first use after that, so files can be damaged in between. The wallet
 * and the user data stand beside a diary whose hooks can be made to throw.
 */
#include "engine/data/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_trouble.h"
#include "playerdata/player_fixture.h"
#include "support/full_disk.h"
#include "support/kill_at_step.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

/// A document whose hooks can be made to fail.
class Diary final : public BaseUserData {
 public:
  static constexpr std::string_view kName = "Diary";
  static Ref<Diary> Ins() { return LocalData::Get<Diary>(); }
  // Not a plain member, because OnLoad runs inside the first Ins(), before a test has the object
  // to set it on. A restart clears it again.
  inline static AppLocal<bool> failsToLoad;

  int pages = 0;
  // Left out of Fields, so it is not saved and is false again in the diary of the next start.
  bool failsToLeave = false;

  void Fields(Archive& a) override { a("pages", pages); }

 private:
  void OnLoad() override {
    if (*failsToLoad) throw std::runtime_error("bad content");
  }
  void OnPause() override { OnQuit(); }
  void OnQuit() override {
    if (failsToLeave) throw std::runtime_error("bad hook");
  }
};

fs::path FileOf(std::string_view name, SaveStore::Copy copy = SaveStore::Copy::Latest) {
  return SaveStore::PathOf(LocalData::EncodeString(name), copy);
}

int CountFilesHolding(const fs::path& folder, const std::string& bytes) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Directories are not read, as the first test already rules them out. The search goes through
    // the subfolders too, so a backup is found wherever it was put.
    count += entry.is_regular_file() && Files::Read(entry.path()) == bytes;
  }
  return count;
}

using LocalDataTest = PlayerFixture;

TEST_F(LocalDataTest, AFirstUseWritesTheFileAndARestartReadsItBack) {
  UserData::CreateOfflineUserIdIfNotExists();
  const std::string userId = UserData::UserId();
  // The name is spelled out and not taken from EncodeString. A change to the encoding, after which
  // existing saves would not be found, therefore fails here.
  EXPECT_TRUE(SaveStore::Exists("VXNlckRhdGE="));
  EXPECT_FALSE(UserCurrency::Ins()->dirty);
  UserData::SetStat(kSpeed, 2.5f);
  UserData::SetMusicOn(false);
  UserData::Ins()->lifeTime = 90;
  Coins().AddValue(12.5);
  UserInventory::Find(kCrown)->AddAmount(2);

  Restart();
  UserData::CreateOfflineUserIdIfNotExists();
  EXPECT_EQ(UserData::UserId(), userId);
  EXPECT_EQ(UserData::ProfileId().size(), 6u);
  EXPECT_EQ(UserData::Stat("Speed"), StatValue(2.5f));
  EXPECT_TRUE(!UserData::MusicOn() && UserData::SfxOn());
  EXPECT_EQ(UserData::Ins()->lifeTime, 90);
  EXPECT_EQ(Coins().Value(), 12.5);
  EXPECT_EQ(UserInventory::Find<Hat>(kCrown)->Amount(), 2);
}

TEST_F(LocalDataTest, AKillLosesOnlyUnforcedChangesOfTheLastTwentySeconds) {
  // Game time stands still from here on, so the timed save must not depend on it.
  Time::SetScale(0);
  UserData::SetStat(kLevel, 2);
  Frames();
  UserData::SetStat(kLevel, 3);
  Seconds(20.1);
  UserData::SetStat(kLevel, 4);
  // Level 4 has waited only 19 s when the kill comes and is lost, while level 3 was past the
  // twenty seconds and is on disk. The forced coins are written at once, and their save does not
  // take the user data along.
  Seconds(19);
  Coins().AddValue(500, /*forceSave=*/true);

  KillAndRestart();
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 3);
  EXPECT_EQ(Coins().Value(), 500);
}

TEST_F(LocalDataTest, ACorruptSaveIsBackedUpAndResetsOnlyItsDocument) {
  Coins().AddValue(500);
  UserData::SetStat(kLevel, 7);
  Restart();
  Files::WriteAtomically(FileOf("UserCurrency"), "scribbles");
  // The previous copy is spoilt as well, or the wallet would be read from there instead of being
  // reset.
  Files::WriteAtomically(FileOf("UserCurrency", SaveStore::Copy::Previous), "scrawl");

  EXPECT_EQ(Coins().Value(), 0);
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 7);
  EXPECT_EQ(CountFilesHolding(options.dataFolder, "scribbles"), 1);
  Restart();
  EXPECT_EQ(Coins().Value(), 0);
  // Still one line after two starts: the second found a readable save.
  EXPECT_EQ(CountLogged("LocalData failed to UserCurrency data with Exeception: "), 1);
}

TEST_F(LocalDataTest, ACorruptSaveIsReadFromItsPreviousCopyUntilItIsWrittenAgain) {
  // Two saves, so that the latest copy holds 2 and the previous one 1.
  for (const int pages : {1, 2}) {
    Diary::Ins()->pages = pages;
    Diary::Ins()->Save();
  }
  KillAndRestart();
  Files::WriteAtomically(FileOf("Diary"), "scribbles");
  EXPECT_EQ(Diary::Ins()->pages, 1);
  // Long enough for the timed save to write the diary again. The start after the kill then reads
  // the latest copy, so the fallback is logged only once.
  Seconds(21);
  KillAndRestart();
  EXPECT_EQ(Diary::Ins()->pages, 1);
  EXPECT_EQ(CountLogged("LocalData read Diary from its previous copy"), 1);
  EXPECT_EQ(CountFilesHolding(options.dataFolder, "scribbles"), 1);
}

TEST_F(LocalDataTest, SavesAreEncodedUnderTheConfiguredPasswordWhichIsNeverLogged) {
  // Logging is switched on so that a password that got into the log would be found there.
  Log::SetEnabled(true);
  const std::string shipped = LocalDataConfig::Require().password;
  Diary::Ins()->pages = 3;
  Diary::Ins()->Save();
  EXPECT_EQ(Files::Read(FileOf("Diary")).find("pages"), std::string::npos);

  // Applied at the next start, which then has another password than the one the diary was saved
  // under. The save cannot be read and the diary starts empty.
  editContent = [] {
    auto config = std::make_unique<LocalDataConfig>();
    config->password = "s3cond-key";
    LocalDataConfig::Install(std::move(config));
  };
  Restart();
  EXPECT_EQ(Diary::Ins()->pages, 0);
  EXPECT_EQ(CountLogged("LocalData failed to Diary data"), 1);
  EXPECT_EQ(CountLogged(shipped) + CountLogged("s3cond-key"), 0);
}

TEST_F(LocalDataTest, ASaveThatAnotherVersionWroteReadsWhatItKnows) {
  Diary::Ins()->pages = 3;
  Diary::Ins()->Save();
  Restart();
  // A later version added a member; content would refuse it, a save must not.
  SaveStore::Save(LocalData::EncodeString("Diary"), R"({"pages": 5, "ribbon": {"colour": "red"}})",
                  LocalDataConfig::Require().password);
  EXPECT_EQ(Diary::Ins()->pages, 5);
  EXPECT_EQ(CountLogged("LocalData failed to Diary data"), 0);
}

TEST_F(LocalDataTest, ContentThatCannotBeLoadedLeavesTheSaveAlone) {
  Diary::Ins()->pages = 9;
  Restart();
  *Diary::failsToLoad = true;
  EXPECT_THROW(Diary::Ins(), std::runtime_error);
  // Leaving saves documents, and the diary that failed to load must not be among them, or its
  // empty pages would replace the 9.
  Restart();
  EXPECT_EQ(Diary::Ins()->pages, 9);
}

TEST_F(LocalDataTest, AFailedWriteIsLoggedAndTriedAgain) {
  Diary::Ins()->pages = 4;
  const fs::path file = FileOf("Diary");
  fs::remove(file);
  // A directory with something in it stands where the file belongs, so the write cannot put the
  // file there.
  fs::create_directories(file / "in the way");
  Diary::Ins()->Save();
  EXPECT_TRUE(TakeError("could not save"));

  fs::remove_all(file);
  // No second call to Save is made: a frame is enough for the failed write to be tried again.
  Frames();
  KillAndRestart();
  EXPECT_EQ(Diary::Ins()->pages, 4);
}

TEST_F(LocalDataTest, AJointSaveWhoseChangeThrowsLeavesWhatItChangedToBeSaved) {
  EXPECT_THROW(LocalData::SaveTogether([] {
                 Coins().AddValue(10, /*forceSave=*/true);
                 throw std::logic_error("bad reward");
               }),
               std::logic_error);
  // The forced save inside a joint save waits for its end, which the throw prevented. The document
  // has to stay marked as changed for the timed save to pick it up.
  EXPECT_TRUE(UserCurrency::Ins()->dirty);
  Seconds(21);
  KillAndRestart();
  EXPECT_EQ(Coins().Value(), 10);
}

TEST_F(LocalDataTest, AJointSaveThatFailedIsTriedAgainWhole) {
  Diary::Ins()->Save();
  // Changes two documents that belong together: a page without its fifty coins, or the coins
  // without the page, would be a half-made grant.
  const auto grant = [] {
    Coins().AddValue(50, /*forceSave=*/true);
    ++Diary::Ins()->pages;
    Diary::Ins()->Save();
  };
  const auto saved = [] { return std::pair(Coins().Value(), Diary::Ins()->pages); };
  {
    // The diary still fits, the wallet and the joint save do not.
    const FullDisk disk(fs::file_size(FileOf("Diary")) + 8);
    EXPECT_FALSE(LocalData::SaveTogether(grant));
    // Asks for the diary alone, which would fit. Written without the wallet it would leave a page
    // whose coins are lost, so both are expected at zero after the kill.
    Diary::Ins()->Save();
    Seconds(21);
    EXPECT_TRUE(TakeError("could not save"));
  }
  KillAndRestart();
  EXPECT_EQ(saved(), std::pair(0.0, 0));

  {
    const FullDisk disk(fs::file_size(FileOf("Diary")) + 8);
    EXPECT_FALSE(LocalData::SaveTogether(grant));
    EXPECT_TRUE(TakeError("could not save"));
  }
  // There is room again once the block has ended. Asking for the diary alone now has to bring the
  // coins with it.
  Diary::Ins()->Save();
  KillAndRestart();
  EXPECT_EQ(saved(), std::pair(50.0, 1));
}

TEST_F(LocalDataTest, AThrowingHookDoesNotCancelTheSavesOnPauseAndQuit) {
  Diary::Ins()->failsToLeave = true;
  // Not forced, so only the save on pausing can bring these coins past the kill below.
  Coins().AddValue(5);
  app->SetPaused(true);
  EXPECT_TRUE(TakeError("bad hook"));
  KillAndRestart();
  EXPECT_EQ(Coins().Value(), 5);

  // Set again because the diary was loaded anew after the kill.
  Diary::Ins()->failsToLeave = true;
  Diary::Ins()->pages = 1;
  Restart();
  EXPECT_TRUE(TakeError("bad hook"));
  EXPECT_EQ(Diary::Ins()->pages, 1);
}

TEST_F(LocalDataTest, TheSwitchesHoldBackSavesAndDeletes) {
  LocalData::Ins()->s_allowSave = false;
  // The forced 5 gets through the switch. The 1 after it is held back, even on leaving, so the
  // next start finds 5 and not 6.
  Coins().AddValue(5, /*forceSave=*/true);
  Coins().AddValue(1);
  Diary::Ins()->saveLocally = false;
  Diary::Ins()->pages = 1;
  // With saveLocally off, a direct call to Save writes nothing either.
  Diary::Ins()->Save();
  Restart();
  EXPECT_EQ(Coins().Value(), 5);
  EXPECT_EQ(Diary::Ins()->pages, 0);

  Diary::Ins()->pages = 2;
  Diary::Ins()->preventDelete = true;
  int deletions = 0;
  UserCurrency::Ins()->OnDelete.Connect(scope, [&] { ++deletions; });
  LocalData::DeleteAll();
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(Coins().Value(), 0);
  EXPECT_EQ(Diary::Ins()->pages, 2);
}

TEST_F(LocalDataTest, ChangedContentLosesNothingElse) {
  Coins().AddValue(40);
  UserCurrency::Get(kTokens)->AddValue(8);
  UserData::SetStat(kLevel, 6);
  UserData::SetStat(kVip, 1);
  UserInventory::Find(kCap)->AddAmount(1);

  // Puts Gems in the place of the last currency, drops the last feature and the Vip stat, makes
  // Level a safe stat and gives the crown another id. What lost its definition must no longer be
  // found, and the rest must keep its values.
  editContent = [] {
    auto& currencies = GameDefinitionAsset::Require().currencies;
    currencies.back() = std::make_shared<CurrencyDefinition>("Gems");
    currencies.back()->initialValue = 30;
    GameDefinitionAsset::Require().features.pop_back();
    std::erase(UserPropertyAsset::Require().properties.stats, UserPropertyAsset::Require().FindStat("Vip"));
    UserPropertyAsset::Require().FindStat("Level")->safe = true;
    ItemAsset::Require().Find(kCrown)->id = 99;
  };
  Restart();
  EXPECT_EQ(Coins().Value(), 40);
  EXPECT_EQ(UserCurrency::Get("Gems")->Value(), 30);
  EXPECT_FALSE(UserCurrency::Get(kTokens) || UserInventory::Find(kCrown) ||
               UserData::Ins()->FindFeature(kArenaFeature));
  EXPECT_EQ(UserData::Stat("Level").AsInt(), 6);
  EXPECT_EQ(UserInventory::Find(kCap)->Amount(), 4);
  EXPECT_TRUE(UserInventory::Find<Hat>(99));

  // With the first content back, the tokens and Vip have their values again, so the start in
  // between must have kept records that it had no definition for.
  editContent = nullptr;
  Restart();
  EXPECT_EQ(UserCurrency::Get(kTokens)->Value(), 8);
  EXPECT_EQ(UserData::Stat("Vip").AsInt(), 1);
  EXPECT_EQ(CountLogged("LocalData failed"), 0);
}

#if defined(__x86_64__)
// Repeats one hand-over, killed a step later each time, until a run gets through unharmed. After
// each kill the next start must find one owner's set whole; Ann's 300 coins beside Bob's level 5
// would fail.
TEST_F(LocalDataTest, AKillAtAnyStepOfAHandOverLeavesOneOwnersDocumentsOrTheOthers) {
  // Ann plays; Bob's documents wait on his shelf.
  const auto stays = [](std::string_view identifier) { return identifier == LocalData::EncodeString("Diary"); };
  // The two values live in different documents, so a hand-over that moved only one of them shows
  // up as a mix.
  struct Set {
    double coins;
    int level;
    bool operator==(const Set&) const = default;
  };
  const Set anns{300, 7}, bobs{500, 5};
  const auto inUse = [] { return Set{Coins().Value(), UserData::Stat(kLevel).AsInt()}; };
  const auto play = [](const Set& set) {
    Coins().SetValue(set.coins);
    UserCurrency::Ins()->Save();
    UserData::SetStat(kLevel, set.level);
    UserData::Ins()->Save();
  };
  for (int step = 0;; ++step) {
    SCOPED_TRACE(testing::Message() << "killed at step " << step);
    SaveStore::DeleteAll();
    Restart();
    play(bobs);
    Diary::Ins()->pages = 40;
    Diary::Ins()->Save();
    // Puts Bob's documents on the shelf with nobody's to fetch in return, so that Ann starts
    // afresh. The diary stays in place for either player.
    LocalData::HandOver("bob", {}, stays);
    play(anns);

    // This process stands for the device after the kill, and must not write what it holds.
    const bool killed = KillAtStep(step, [&] { LocalData::HandOver("ann", "bob", stays); });
    const fs::path saves = options.dataFolder / "saves", kept = options.dataFolder / "kept",
                   plan = saves / "shelves/swap";
    fs::remove_all(kept);
    // The files as the kill left them are kept aside, so that both passes below start from the
    // same state.
    fs::copy(saves, kept, fs::copy_options::recursive);
    // Then again with the plan damaged, in a different way at each step.
    for (const bool damaged : {false, true}) {
      // A kill at some steps leaves no plan behind, and then there is nothing to damage.
      if (damaged && !fs::exists(kept / "shelves/swap")) break;
      SCOPED_TRACE(damaged ? "the plan damaged" : "the plan as it was left");
      // Dropped without saving, before its files are exchanged. An ordinary exit would write this
      // app's documents over the restored ones.
      app->Abandon();
      fs::remove_all(saves);
      fs::copy(kept, saves, fs::copy_options::recursive);
      if (damaged) {
        std::string text = Files::Read(plan);
        // Cuts the plan in half, empties it, flips a single bit in its middle or fills it with
        // random bytes of the same length. A remainder of 4 has no case here: the plan is then
        // removed and not written back.
        switch (step % 5) {
          case 0: text.resize(text.size() / 2); break;
          case 1: text.clear(); break;
          case 2: text[text.size() / 2] ^= 4; break;
          case 3: text = Crypto::RandomBytes(text.size()); break;
        }
        fs::remove(plan);
        if (step % 5 != 4) Files::WriteAtomically(plan, text);
      }
      Restart();
      const Set found = inUse();
      EXPECT_TRUE(found == anns || found == bobs) << found.coins << " and level " << found.level;
      EXPECT_EQ(Diary::Ins()->pages, 40);
      EXPECT_EQ(StorageTrouble::Reported(), std::vector<StorageTrouble::Trouble>{});
      // Whoever comes next, each comes back to all of their own.
      const bool annsInUse = found == anns;
      // One hand-over fetches the other owner's set from the shelf, the next must bring back the
      // one that was found, so neither was lost. In the end only the owner not in use has a shelf.
      LocalData::HandOver(annsInUse ? "ann" : "bob", annsInUse ? "bob" : "ann", stays);
      EXPECT_TRUE(inUse() == (annsInUse ? bobs : anns));
      LocalData::HandOver(annsInUse ? "bob" : "ann", annsInUse ? "ann" : "bob", stays);
      EXPECT_TRUE(inUse() == found);
      EXPECT_EQ(LocalData::OnShelf("bob"), annsInUse);
      EXPECT_EQ(LocalData::OnShelf("ann"), !annsInUse);
    }
    // A run that ended before its step came means that each step of the hand-over has been tried.
    // The limit below keeps the loop from going on for ever if that does not happen.
    if (!killed) break;
    ASSERT_LT(step, 300);
  }
}
#endif

}  // namespace
}  // namespace kivra
