#include <sys/file.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/storage/data_folder.h"
#include "engine/storage/descriptor.h"
#include "engine/storage/preferences.h"
#include "engine/storage/resources.h"
#include "engine/storage/save_store.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "open sesame";

using Storage = EngineTest;

TEST_F(Storage, SavesMadeTogetherSurviveAllOrNone) {
  const auto saveBoth = [](const char* bytes) {
    SaveStore::SaveTogether([&] {
      for (const char* key : {"first", "second"}) SaveStore::Save(key, bytes, kPassword);
      EXPECT_EQ(SaveStore::Load("first", kPassword), bytes);
    });
  };
  const auto loadBoth = [] { return SaveStore::Load("first", kPassword) + SaveStore::Load("second", kPassword); };

  fs::create_directories(SaveStore::PathOf("second"));
  EXPECT_THROW(saveBoth("a"), StorageError);
  fs::remove(SaveStore::PathOf("second"));
  KillAndRestart();
  EXPECT_EQ(loadBoth(), "aa");

  SaveStore::Save("first", "b", kPassword);
  {
    const FullDisk fullDisk;
    EXPECT_THROW(saveBoth("c"), StorageError);
  }
  EXPECT_EQ(loadBoth(), "ba");
}

TEST_F(Storage, ASaveIsSecretAndNeedsItsPasswordAndKey) {
  SaveStore::Save("wallet", "500 coins", kPassword);
  KillAndRestart();
  EXPECT_EQ(SaveStore::Load("wallet", kPassword), "500 coins");
  EXPECT_EQ(Files::Read(SaveStore::PathOf("wallet")).find("coins"), std::string::npos);
  EXPECT_THROW(SaveStore::Load("wallet", "guess"), StorageError);
  EXPECT_THROW(SaveStore::Load("wallet"), StorageError);

  fs::copy(SaveStore::PathOf("wallet"), SaveStore::PathOf("other"));
  EXPECT_THROW(SaveStore::Load("other", kPassword), StorageError);
  SaveStore::Save("wallet", "forged");
  EXPECT_THROW(SaveStore::Load("wallet", kPassword), StorageError);

  SaveStore::Delete("wallet");
  EXPECT_FALSE(SaveStore::Exists("wallet"));
  EXPECT_THROW(SaveStore::Load("wallet", kPassword), StorageError);
}

TEST_F(Storage, EveryChangedOrCutSaveIsUnreadable) {
  for (const char* password : {kPassword, ""}) {
    SaveStore::Save("wallet", "500 coins", password);
    const std::string whole = Files::Read(SaveStore::PathOf("wallet"));
    for (std::size_t i = 0; i < whole.size(); ++i) {
      std::string changed = whole;
      changed[i] ^= 1;
      for (const std::string& damaged : {changed, whole.substr(0, i)}) {
        DataFolder::Write(SaveStore::PathOf("wallet"), damaged);
        EXPECT_THROW(SaveStore::Load("wallet", password), StorageError) << i;
      }
    }
  }
}

TEST_F(Storage, KeysStayInTheFolderAndApart) {
  const std::string longKey(400, '/');
  const std::string keys[] = {
      "", "..", "../../x", "/etc/x", "a/b+c==", "a%2Fb+c==", {"a\0b", 3}, longKey, longKey + "x"};
  for (const std::string& key : keys) SaveStore::Save(key, key);
  for (const std::string& key : keys) {
    EXPECT_EQ(SaveStore::Load(key), key);
    EXPECT_EQ(SaveStore::PathOf(key).parent_path(), options.dataFolder / "saves");
  }
}

TEST_F(Storage, BackupsOutlastLaterSavesAndEachOther) {
  DataFolder::Write(SaveStore::PathOf("wallet"), "first");
  const fs::path first = SaveStore::BackUp("wallet");
  DataFolder::Write(SaveStore::PathOf("wallet"), "second");
  const fs::path second = SaveStore::BackUp("wallet");
  SaveStore::Save("wallet", "fresh");
  EXPECT_EQ(Files::Read(first), "first");
  EXPECT_EQ(Files::Read(second), "second");
}

TEST_F(Storage, AKillInTheMiddleOfWritesLeavesTheOldOrTheNewValue) {
  const std::string values[] = {std::string(300'000, 'a'), std::string(200'000, 'b')};
  SaveStore::Save("wallet", values[0], kPassword);
  for (int round = 0; round < 25; ++round) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // Stops by the processor time used, so that the moment falls among the writes however busy the machine is.
      std::signal(SIGPROF, [](int) { raise(SIGKILL); });
      const itimerval fuse{.it_value = {.tv_usec = 2000 + round * 500}};
      setitimer(ITIMER_PROF, &fuse, nullptr);
      for (int i = 0;; ++i) SaveStore::Save("wallet", values[i % 2], kPassword);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    for (const auto copy : {SaveStore::Copy::Latest, SaveStore::Copy::Previous}) {
      const std::string value = SaveStore::Load("wallet", kPassword, copy);
      ASSERT_TRUE(value == values[0] || value == values[1]);
    }
  }
}

TEST_F(Storage, ASaveKeepsTheLastGoodValueAsItsPreviousCopy) {
  const auto previous = [] { return SaveStore::Load("wallet", kPassword, SaveStore::Copy::Previous); };
  SaveStore::Save("wallet", "1", kPassword);
  EXPECT_THROW(previous(), StorageError);
  SaveStore::Save("wallet", "2", kPassword);
  EXPECT_EQ(previous(), "1");

  DataFolder::Write(SaveStore::PathOf("wallet"), "spoilt");
  KillAndRestart();
  EXPECT_THROW(SaveStore::Load("wallet", kPassword), StorageError);
  SaveStore::Save("wallet", "3", kPassword);
  EXPECT_EQ(previous(), "1");
  SaveStore::SaveTogether([] { SaveStore::Save("wallet", "4", kPassword); });
  EXPECT_EQ(previous(), "3");

  SaveStore::Delete("wallet");
  EXPECT_THROW(previous(), StorageError);
}

TEST_F(Storage, AFullDiskIsReportedAndLosesNothing) {
  SaveStore::Save("wallet", "old");
  Preferences::SetInt("level", 3);
  {
    const FullDisk full;
    EXPECT_THROW(SaveStore::Save("wallet", "new"), StorageError);
    EXPECT_FALSE(Preferences::Save());
  }
  EXPECT_EQ(SaveStore::Load("wallet"), "old");
  Restart();
  EXPECT_EQ(Preferences::GetInt("level"), 3);
}

TEST_F(Storage, AnAbandonedApplicationWritesNothing) {
  SaveStore::Save("wallet", "old");
  app->Abandon();
  SaveStore::Save("wallet", "new");
  SaveStore::DeleteAll();
  EXPECT_EQ(SaveStore::Load("wallet"), "old");
}

TEST_F(Storage, PreferencesAreWrittenAtPauseAndKeepTheirKinds) {
  Preferences::SetFloat("volume", 2);
  Preferences::SetString("name", "Zoë");
  app->SetPaused(true);
  Preferences::SetInt("late", 1);
  KillAndRestart();
  EXPECT_EQ(Preferences::GetFloat("volume"), 2);
  EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
  EXPECT_EQ(Preferences::GetString("name"), "Zoë");
  EXPECT_FALSE(Preferences::Has("late"));
}

TEST_F(Storage, DamagedPreferencesStartAfreshAndLeaveACopy) {
  app.reset();
  Files::WriteAtomically(options.dataFolder / "preferences.json", "{\"level\":");
  Start();
  Preferences::SetInt("level", Preferences::GetInt("level") + 1);
  Restart();
  EXPECT_EQ(Preferences::GetInt("level"), 1);
  EXPECT_EQ(CountLogged("unreadable"), 1);
  EXPECT_EQ(Files::Read(options.dataFolder / "preferences.json.bak"), "{\"level\":");
}

TEST_F(Storage, ASecondCopyRefusesToStart) {
  {
    const Descriptor folder(options.dataFolder, O_RDONLY);
    EXPECT_NE(flock(folder.Number(), LOCK_EX | LOCK_NB), 0);
    app.reset();
    ASSERT_EQ(flock(folder.Number(), LOCK_EX | LOCK_NB), 0);
    EXPECT_THROW(Start(), StorageError);
  }
  Start();
}

TEST_F(Storage, AFolderThatCannotBeWrittenStillStartsAndSaysSo) {
  // Permissions do not stop a superuser, but a file in the folder's place stops anybody.
  Files::WriteAtomically(options.dataFolder / "file", "");
  options.dataFolder /= "file";
  Restart();
  EXPECT_EQ(CountLogged("progress will not be saved"), 1);
  EXPECT_THROW(SaveStore::Save("wallet", "new"), StorageError);
}

TEST_F(Storage, OverlaysComeFirstAndNamesCannotLeaveThem) {
  const fs::path top = options.dataFolder / "top", bottom = options.dataFolder / "bottom";
  DataFolder::Write(top / "lamps/a.json", "[1]");
  DataFolder::Write(bottom / "lamps/a.json", "[2]");
  DataFolder::Write(bottom / "lamps/b.json", "[\n!");
  options.assetOverlays = {top, bottom};
  Restart();

  EXPECT_EQ(Resources::Load<std::vector<int>>("lamps/a"), std::vector{1});
  EXPECT_EQ(Resources::List("lamps"), (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_TRUE(Resources::Find("fonts/Inter-Bold.otf"));
  EXPECT_FALSE(Resources::Find("../bottom/lamps/a.json"));
  EXPECT_FALSE(Resources::Find((top / "lamps/a.json").string()));
  EXPECT_THROW(Resources::ReadText("lamps/c.json"), StorageError);
  try {
    Resources::ReadJson("lamps/b.json");
    ADD_FAILURE();
  } catch (const DataError& error) {
    EXPECT_TRUE(std::string_view(error.what()).starts_with("lamps/b.json: parse error at line 2")) << error.what();
  }
}

}  // namespace
