/*
 * Runs the storage layer against a real data folder: a test writes through SaveStore, Preferences
 * or DataFolder, interrupts or damages what lies on the disk, starts the game again and checks
 * what can still be read. The fixture's `options` and `app` are the shared state.
 * `options.dataFolder` takes effect at the next Start or Restart, so a test that points it at a
 * folder to be refused or removed sets it back and starts once more before it ends. Tests that
 * kill at a step repeat one operation with a rising step number until it gets through unkilled,
 * which covers each point where it can stop.
 */
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/crypto.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/descriptor.h"
#include "engine/storage/preferences.h"
#include "engine/storage/resources.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_trouble.h"
#include "support/engine_test.h"
#include "support/full_disk.h"
#include "support/kill_at_step.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "open sesame";

using Storage = EngineTest;

#if defined(__x86_64__)
// Each round begins with 200 as the latest value and 100 as its copy, then kills a save of 300 at
// one step. Whatever the step, both files must still read, each with a value from one whole save,
// and must be separate files, so that damage to one cannot spoil the other.
TEST_F(Storage, AKillAtAnyStepOfASaveLeavesTheSaveAndItsCopyTwoFiles) {
  // The same save made alone and as a joint save, since both have to keep the promise.
  const std::function<void()> saves[] = {
      [] { SaveStore::Save("wallet", "300", kPassword); },
      [] { SaveStore::SaveTogether([] { SaveStore::Save("wallet", "300", kPassword); }); },
  };
  const auto file = [](SaveStore::Copy copy) { return SaveStore::PathOf("wallet", copy); };
  // A path that cannot be looked up gives 0, so two missing files would compare as equal and fail
  // the check further down, just as one file under two names would.
  const auto inode = [](const fs::path& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  /// One byte changed where it lies, as a failing disk would.
  const auto damageInPlace = [](const fs::path& path) {
    // Opened without truncating and written in place, so the inode stays the same. Replacing the
    // file would give the name a new inode and hide that the other name still shared the old one.
    // A failed ASSERT in here leaves only the lambda, not the test.
    const Descriptor handle(path, O_RDWR);
    char byte = 0;
    ASSERT_EQ(pread(handle.Number(), &byte, 1, 10), 1);
    byte ^= 1;
    ASSERT_EQ(pwrite(handle.Number(), &byte, 1, 10), 1);
  };
  // With two ways to save there are four kinds: 0 and 1 run them with noSwaps false, 2 and 3 run
  // them again with it true. Kind 3, for example, is saves[3 % 2], the joint save.
  for (std::size_t kind = 0; kind < 2 * std::size(saves); ++kind) {
    const bool noSwaps = kind >= std::size(saves);
    for (int step = 0;; ++step) {
      SCOPED_TRACE(testing::Message() << "save " << kind << ", killed at step " << step);
      // Clears what the round before left, so that each step meets the same starting state of 200
      // over 100.
      SaveStore::DeleteAll();
      for (const char* value : {"100", "200"}) SaveStore::Save("wallet", value, kPassword);
      const bool killed = KillAtStep(step, saves[kind % std::size(saves)], noSwaps);
      Restart();

      const std::string latest = SaveStore::Load("wallet", kPassword);
      const std::string previous = SaveStore::Load("wallet", kPassword, SaveStore::Copy::Previous);
      EXPECT_TRUE(latest == "200" || latest == "300") << latest;
      // A kill between the steps of keeping the copy may leave an older one, or one as new as the save.
      EXPECT_TRUE(previous == "100" || previous == "200") << previous;
      // Checked before the damage, because two names for one inode would still read correctly up
      // to this point.
      ASSERT_NE(inode(file(SaveStore::Copy::Latest)), inode(file(SaveStore::Copy::Previous)));
      damageInPlace(file(SaveStore::Copy::Latest));
      // The latest file is now spoilt by one bit, and the copy must read exactly as it did before.
      EXPECT_EQ(SaveStore::Load("wallet", kPassword, SaveStore::Copy::Previous), previous);
      if (!killed) {
        // A save that ran to its end has no leeway: the latest is 300 and the copy 200, which
        // joined read "300200". This round also ends the search, as there are no more steps to
        // kill at.
        EXPECT_EQ(latest + previous, "300200");
        break;
      }
      // Keeps the loop finite should the operation be reported as killed at every step.
      ASSERT_LT(step, 200);
    }
  }
}

// Two keys go from 200 to 300 in one joint save, killed at each step in turn. Whatever the kill
// left is then started from once for each kind of damage to the journal. A key may fall back to
// 200, but once the save was made that loss has to be reported.
TEST_F(Storage, AJournalDamagedAfterAKillAtAnyStepGivesTheNewestReadableSavesAndTellsOfEachLoss) {
  const std::vector<std::string> keys = {"wallet", "store"};
  const auto saveBoth = [&] {
    SaveStore::SaveTogether([&] {
      for (const std::string& key : keys) SaveStore::Save(key, "300", kPassword);
    });
  };
  const fs::path saves = options.dataFolder / "saves", kept = options.dataFolder / "kept", journal = saves / "journal";
  // A journal is a line of its checksums, a line of its keys and a line for each record.
  const auto lineStart = [](const std::string& text, int line) {
    std::size_t at = 0;
    for (int i = 0; i < line; ++i) at = text.find('\n', at) + 1;
    return at;
  };
  // Turns an 'A' into 'B' and any other character into 'A', so the text differs afterwards
  // whatever stood there, and its length stays the same.
  const auto changeAt = [](std::string& text, std::size_t at) { text[at] = text[at] == 'A' ? 'B' : 'A'; };
  struct Damage {
    const char* what;
    std::function<void(std::string&)> change;
  };
  // The entry without a function is the control: it runs at every step, journal or not, and is
  // held to the stricter rules below. The others reach each part of the journal in turn: checksum,
  // keys, first and last record, and the length itself.
  const Damage damages[] = {
      {"none", nullptr},
      {"a character of the checksum changed", [&](std::string& text) { changeAt(text, 7); }},
      {"a character of a key changed", [&](std::string& text) { changeAt(text, lineStart(text, 1) + 2); }},
      {"a character of the first record changed", [&](std::string& text) { changeAt(text, lineStart(text, 2) + 20); }},
      {"a character of the last record changed", [&](std::string& text) { changeAt(text, text.size() - 5); }},
      {"cut in half", [](std::string& text) { text.resize(text.size() / 2); }},
      {"cut in its keys", [&](std::string& text) { text.resize(lineStart(text, 1) + 3); }},
      {"emptied", [](std::string& text) { text.clear(); }},
      {"filled with random bytes", [](std::string& text) { text = Crypto::RandomBytes(text.size()); }},
  };
  for (int step = 0;; ++step) {
    SaveStore::DeleteAll();
    for (const char* value : {"100", "200"}) {
      for (const std::string& key : keys) SaveStore::Save(key, value, kPassword);
    }
    const bool killed = KillAtStep(step, saveBoth, /*noSwaps=*/false);
    // The journal is there only for kills that fall while the joint save depends on it. At the
    // other steps there is nothing to damage and only the control runs.
    const bool journaled = fs::exists(journal);
    const std::string left = journaled ? Files::Read(journal) : "";
    // The state after the kill is set aside outside the saves folder, because each start may
    // recover or rewrite files. Every kind of damage then begins from the same bytes.
    fs::remove_all(kept);
    fs::copy(saves, kept, fs::copy_options::recursive);

    for (const Damage& damage : damages) {
      if (damage.change && !journaled) continue;
      SCOPED_TRACE(testing::Message() << "killed at step " << step << ", the journal " << damage.what);
      fs::remove_all(saves);
      fs::copy(kept, saves, fs::copy_options::recursive);
      std::string damaged = left;
      if (damage.change) {
        damage.change(damaged);
        // Written before the restart, so that the start is the first to meet the damaged journal.
        Files::WriteAtomically(journal, damaged);
      }
      Restart();
      std::map<std::string, std::string> read;
      for (const std::string& key : keys) read[key] = SaveStore::Load(key, kPassword);
      const std::vector<StorageTrouble::Trouble> told = StorageTrouble::Reported();

      // The save was made once its journal was on the disk.
      const bool made = !killed || journaled || read["wallet"] == "300" || read["store"] == "300";
      for (const std::string& key : keys) {
        EXPECT_TRUE(read[key] == "200" || read[key] == "300") << key << ": " << read[key];
        // A trouble without a subject speaks for all keys, so it counts as telling of this one
        // too.
        const bool toldOf = std::ranges::any_of(
            told, [&](const StorageTrouble::Trouble& each) { return each.subject == key || each.subject.empty(); });
        if (made) EXPECT_TRUE(read[key] == "300" || toldOf) << key << " lost its newest save unannounced";
      }
      // An untouched state has to recover silently and leave both keys at the same value. With the
      // journal present that value is 300, since the journal alone is enough to complete the save.
      if (!damage.change) {
        EXPECT_EQ(told, std::vector<StorageTrouble::Trouble>{});
        EXPECT_EQ(read["wallet"], read["store"]) << "all or none";
        if (journaled) EXPECT_EQ(read["wallet"], "300");
      } else {
        // A damaged journal is not thrown away: some other file in the saves folder must hold
        // exactly its bytes. The journal's own name is left out of the search, as finding it there
        // would not show that it was put aside.
        const bool keptAside = std::ranges::any_of(fs::directory_iterator(saves), [&](const fs::directory_entry& file) {
          return file.path() != journal && Files::Read(file.path()) == damaged;
        });
        EXPECT_TRUE(keptAside);
      }

      // Nothing of a journal passed over is written later, and nothing is told twice.
      SaveStore::Save("other", "1", kPassword);
      Restart();
      for (const std::string& key : keys) EXPECT_EQ(SaveStore::Load(key, kPassword), read[key]) << key;
      EXPECT_EQ(StorageTrouble::Reported(), std::vector<StorageTrouble::Trouble>{});
    }
    if (!killed) break;
    ASSERT_LT(step, 200);
  }
}

// Builds a journal by hand in the older form, a JSON map from key to packed record. The files hold
// 200 and the journal 300, so reading 300 after the start shows that the journal was understood
// and has precedence.
TEST_F(Storage, AJournalThatTheBuildBeforeLeftIsWrittenOutAfterAnUpdate) {
  const fs::path journal = options.dataFolder / "saves" / "journal";
  // The records as that save packed them, and their files as they were before it.
  for (const char* value : {"200", "300"}) {
    for (const char* key : {"wallet", "store"}) SaveStore::Save(key, value, kPassword);
  }
  Json::Map entries;
  for (const char* key : {"wallet", "store"}) {
    // The record with 300 is packed before the next line saves 200 over it. In the other order the
    // journal would hold the same value as the file and the test would prove nothing.
    entries[key] = Crypto::ToBase64(Files::Read(SaveStore::PathOf(key)));
    SaveStore::Save(key, "200", kPassword);
  }
  // That build wrote the joint save as a map of the packed records, and then went no further.
  Files::WriteAtomically(journal, Json(entries).Dump());
  Restart();
  for (const char* key : {"wallet", "store"}) EXPECT_EQ(SaveStore::Load(key, kPassword), "300") << key;
  EXPECT_EQ(StorageTrouble::Reported(), std::vector<StorageTrouble::Trouble>{});
  SaveStore::Save("other", "1", kPassword);
  // The first save after the start has to write the journal out and remove it. The restart that
  // follows then reads 300 from the keys' own files, with no journal left to supply it.
  EXPECT_FALSE(fs::exists(journal));
  Restart();
  for (const char* key : {"wallet", "store"}) EXPECT_EQ(SaveStore::Load(key, kPassword), "300") << key;
}

// Every record starts with 200 as its latest value and 100 as its copy. After a kill at any step,
// a record either still reads 200 or has neither file. A deletion that took the latest file first
// would fail when killed between the two.
TEST_F(Storage, AKillAtAnyStepOfADeletionLeavesTheRecordWholeOrGone) {
  const std::vector<std::string> keys = {"wallet", "name", "turns"};
  const struct {
    const char* name;
    std::function<void()> deletion;
  } deletions[] = {
      {"one record", [] { SaveStore::Delete("wallet"); }},
      {"every record", [] { SaveStore::DeleteAll(); }},
  };
  for (const auto& [name, deletion] : deletions) {
    for (int step = 0;; ++step) {
      SCOPED_TRACE(testing::Message() << name << ", killed at step " << step);
      SaveStore::DeleteAll();
      for (const std::string& key : keys) {
        for (const char* value : {"100", "200"}) SaveStore::Save(key, value, kPassword);
      }
      const bool killed = KillAtStep(step, deletion, /*noSwaps=*/false);
      Restart();
      // All three keys are checked for both deletions. Those the deletion has not reached, or does
      // not concern, have to read 200 if they are there.
      for (const std::string& key : keys) {
        if (SaveStore::Exists(key)) {
          EXPECT_EQ(SaveStore::Load(key, kPassword), "200") << key;
        } else {
          // A copy alone would be read as a save that was lost, and bring the record back.
          EXPECT_FALSE(SaveStore::Exists(key, SaveStore::Copy::Previous)) << key;
        }
      }
      if (!killed) break;
      ASSERT_LT(step, 50);
    }
  }
}

#endif

// SwapShelves puts the present saves on the shelf named first and brings back those of the shelf
// named second; an empty name stands for no shelf. The swap is stopped partway here, and the test
// follows it through a failed retry, a restart and its completion.
TEST_F(Storage, ASwapThatTheDiskStopsPartOfTheWayReadsTheNewSetAndWritesNoneOfItUntilItIsDone) {
  // The outbox belongs to neither set. It stays in place through each swap, which is why it can
  // still be saved while the others are refused.
  const auto stays = [](std::string_view key) { return key == "outbox"; };
  SaveStore::Save("wallet", "500", kPassword);
  SaveStore::Save("watches", "1", kPassword);
  SaveStore::SwapShelves("bob", "", stays);
  SaveStore::Save("wallet", "300", kPassword);
  SaveStore::Save("turns", "2", kPassword);
  SaveStore::Save("outbox", "kept", kPassword);
  // In the way of Bob's watches as they come back.
  const fs::path planted = SaveStore::PathOf("watches") / "planted";
  fs::create_directories(planted);

  SaveStore::SwapShelves("ann", "bob", stays);
  // The swap does not throw when it is stopped; the failure is picked up as a reported error. From
  // here on the incoming set is the current one, even though not all of its files have moved.
  EXPECT_TRUE(TakeError("the disk refused to move them all"));
  // The same checks run twice, before and after a restart, because an unfinished swap has to be
  // remembered on the disk and not just in memory.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "in the run" : "at the next start");
    EXPECT_EQ(SaveStore::Load("wallet", kPassword), "500");
    EXPECT_EQ(SaveStore::Load("watches", kPassword), "1");
    EXPECT_FALSE(SaveStore::Exists("turns"));
    // Saving a swapped key first needs the swap finished, which the planted folder still prevents.
    // Were these writes let through, they could mix the two sets: "turns", for one, belongs to the
    // set that has just been put away.
    EXPECT_THROW(SaveStore::Save("wallet", "510", kPassword), StorageError);
    EXPECT_THROW(SaveStore::Save("turns", "0", kPassword), StorageError);
    SaveStore::Save("outbox", "sent", kPassword);
    Restart();
    EXPECT_THROW(SaveStore::FinishSwap(), StorageError);
  }

  // The parent of the planted folder is the path of the save itself, so this clears the way
  // entirely. FinishSwap is not called again: the next save gets the swap done and then writes
  // 510.
  fs::remove_all(planted.parent_path());
  SaveStore::Save("wallet", "510", kPassword);
  EXPECT_EQ(SaveStore::Load("wallet", kPassword), "510");
  EXPECT_EQ(SaveStore::Load("outbox", kPassword), "sent");
  EXPECT_FALSE(SaveStore::Exists("turns"));
  // Swapping back shows that the interrupted swap lost nothing of the set it put away: 300 and 2
  // return, and "watches", which that set never had, goes with the other one.
  SaveStore::SwapShelves("bob", "ann", stays);
  EXPECT_EQ(SaveStore::Load("wallet", kPassword), "300");
  EXPECT_EQ(SaveStore::Load("turns", kPassword), "2");
  EXPECT_FALSE(SaveStore::Exists("watches"));
}

// Keeping the copy is worth less than the new save. When the copy cannot be written, the save
// still succeeds, one line is logged and what stands in the way is left alone.
TEST_F(Storage, ASaveGoesAheadWhenItsPreviousCopyCannotBeKept) {
  const fs::path copy = SaveStore::PathOf("wallet", SaveStore::Copy::Previous);
  SaveStore::Save("wallet", "1", kPassword);
  // Made after the first save, which had no earlier value to keep. The second save is thus the
  // first that has a copy to write, and it finds a folder that is not empty at that path.
  fs::create_directories(copy / "in the way");
  SaveStore::Save("wallet", "2", kPassword);
  EXPECT_EQ(SaveStore::Load("wallet", kPassword), "2");
  EXPECT_EQ(CountLogged("so the copy from the save before stays"), 1);
  EXPECT_TRUE(fs::exists(copy / "in the way"));

  fs::remove_all(copy);
  SaveStore::Save("wallet", "3", kPassword);
  // With the way clear the copy is kept again, and it is the value directly before, 2, not the 1
  // whose copy failed.
  EXPECT_EQ(SaveStore::Load("wallet", kPassword, SaveStore::Copy::Previous), "2");
}

// Covers the two ways a joint save can fail. If it fails after its journal is written, both values
// arrive at a later start; if the journal cannot be written, neither value changes.
TEST_F(Storage, SavesMadeTogetherSurviveAllOrNone) {
  const auto saveBoth = [](const char* bytes) {
    SaveStore::SaveTogether([&] {
      for (const char* key : {"first", "second"}) SaveStore::Save(key, bytes, kPassword);
      // Inside the joint save a load already sees the new value, before anything of the group is
      // finished.
      EXPECT_EQ(SaveStore::Load("first", kPassword), bytes);
    });
  };
  const auto loadBoth = [] { return SaveStore::Load("first", kPassword) + SaveStore::Load("second", kPassword); };

  // An empty folder at the second key's path makes writing that file fail. The save throws, yet
  // its values are not lost: with the folder gone, the next start completes both and they read
  // "aa".
  fs::create_directories(SaveStore::PathOf("second"));
  EXPECT_THROW(saveBoth("a"), StorageError);
  fs::remove(SaveStore::PathOf("second"));
  KillAndRestart();
  EXPECT_EQ(loadBoth(), "aa");

  // Makes the two values differ, so the check after the full disk can tell them apart: "ba" means
  // neither was touched, while "ca" or "cc" would show that part or all of the failed save got in.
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

  // A record is bound to its key. The same bytes under another key's name must not load, even with
  // the right password.
  fs::copy(SaveStore::PathOf("wallet"), SaveStore::PathOf("other"));
  EXPECT_THROW(SaveStore::Load("other", kPassword), StorageError);
  // A record written without a password must not be accepted where one is asked for. Otherwise
  // anyone able to write the file could replace a secret save with a plain one.
  SaveStore::Save("wallet", "forged");
  EXPECT_THROW(SaveStore::Load("wallet", kPassword), StorageError);

  SaveStore::Delete("wallet");
  EXPECT_FALSE(SaveStore::Exists("wallet"));
  EXPECT_THROW(SaveStore::Load("wallet", kPassword), StorageError);
}

// Tries every position of the file, with a password and with an empty one. At each position i the
// file is written once with the lowest bit of byte i flipped and once cut to its first i bytes, so
// i = 0 also covers an empty file.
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
  // Hundreds of slashes make a name longer than file systems commonly allow. The same key with one
  // more character comes last in the list, so shortening long names by cutting them would make the
  // two collide. The key with a zero byte carries its length, as it would otherwise end there.
  const std::string longKey(400, '/');
  const std::string keys[] = {
      "", "..", "../../x", "/etc/x", "a/b+c==", "a%2Fb+c==", {"a\0b", 3}, longKey, longKey + "x"};
  // Each key is its own value, and all are saved before any is read. Two keys sharing a file would
  // show up as the later one's value under the earlier key.
  for (const std::string& key : keys) SaveStore::Save(key, key);
  for (const std::string& key : keys) {
    EXPECT_EQ(SaveStore::Load(key), key);
    EXPECT_EQ(Files::Shown(SaveStore::PathOf(key).parent_path()), options.dataFolder / "saves");
  }
}

TEST_F(Storage, BackupsOutlastLaterSavesAndEachOther) {
  // The bytes are no valid record, so this also shows that a backup takes the file as it lies
  // without having to read it as a save.
  DataFolder::Write(SaveStore::PathOf("wallet"), "first");
  const fs::path first = SaveStore::BackUp("wallet");
  DataFolder::Write(SaveStore::PathOf("wallet"), "second");
  const fs::path second = SaveStore::BackUp("wallet");
  SaveStore::Save("wallet", "fresh");
  EXPECT_EQ(Files::Read(first), "first");
  EXPECT_EQ(Files::Read(second), "second");
}

// A child process saves without pause and is killed after a growing amount of processor time. The
// parent then reads both copies, which must each be one of the two values in full.
TEST_F(Storage, AKillInTheMiddleOfWritesLeavesTheOldOrTheNewValue) {
  // The values differ in length as well as in letters, so a mix of the two, or one cut short,
  // equals neither. Their size gives the kill a good chance to fall inside a write.
  const std::string values[] = {std::string(300'000, 'a'), std::string(200'000, 'b')};
  // Two saves, so that a kill before the first save of a round still leaves a previous copy to read.
  SaveStore::Save("wallet", values[1], kPassword);
  SaveStore::Save("wallet", values[0], kPassword);
  for (int round = 0; round < 25; ++round) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // Stops by the processor time used, so that the moment falls among the writes however busy the machine is.
      std::signal(SIGPROF, [](int) { raise(SIGKILL); });
      // Runs from 2000 microseconds in the first round to 14000 in the last (2000 + 24 * 500). The
      // interval is left at zero, so the timer fires once.
      const itimerval fuse{.it_value = {.tv_usec = 2000 + round * 500}};
      setitimer(ITIMER_PROF, &fuse, nullptr);
      // The loop has no end, so the child never gets back into the test framework; only the signal
      // stops it.
      for (int i = 0;; ++i) SaveStore::Save("wallet", values[i % 2], kPassword);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    // Confirms that the timer ended the child. A crash or an early exit would otherwise pass for
    // the intended kill.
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

  // The latest value 2 is spoilt, so the next save must not keep it as the copy: the copy stays at
  // 1, the last one that could be read. A joint save follows the same rule, and there 3 becomes
  // the copy of 4.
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

// A save that fails on a full disk throws, while Preferences::Save returns false. The old save
// stays readable, and the setting stays in memory until a later write has room, which is why it is
// there after the restart.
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

// After Abandon, writing and deleting do nothing and throw nothing, while reading goes on as
// before.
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
  // Pausing is what writes the preferences. The value set afterwards exists only in memory and is
  // lost with the kill.
  app->SetPaused(true);
  Preferences::SetInt("late", 1);
  KillAndRestart();
  EXPECT_EQ(Preferences::GetFloat("volume"), 2);
  // The kind is stored along with the value: 2 is a whole number, yet it was set as a float, so
  // asking for an int gives the fallback.
  EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
  EXPECT_EQ(Preferences::GetString("name"), "Zoë");
  EXPECT_FALSE(Preferences::Has("late"));
}

TEST_F(Storage, DamagedPreferencesStartAfreshAndLeaveACopy) {
  // The game is stopped before the file is damaged, so that the running one cannot write its own
  // preferences over it.
  app.reset();
  Files::WriteAtomically(options.dataFolder / "preferences.json", "{\"level\":");
  Start();
  // Starting afresh means that the level reads 0, so 1 is stored. The restart shows that the new
  // file is readable while the damaged text is kept beside it.
  Preferences::SetInt("level", Preferences::GetInt("level") + 1);
  Restart();
  EXPECT_EQ(Preferences::GetInt("level"), 1);
  EXPECT_EQ(CountLogged("unreadable"), 1);
  EXPECT_EQ(Files::Read(options.dataFolder / "preferences.json.bak"), "{\"level\":");
}

TEST_F(Storage, ASecondCopyRefusesToStart) {
  {
    // A lock taken with flock belongs to the open file description, so this second opening
    // competes with the game's own even though both are in one process. The lock is refused while
    // the game runs, and once the test holds it the game cannot start. Leaving the block closes
    // the descriptor and frees the lock.
    const Descriptor folder(options.dataFolder / ".lock", O_RDONLY);
    EXPECT_NE(flock(folder.Number(), LOCK_EX | LOCK_NB), 0);
    app.reset();
    ASSERT_EQ(flock(folder.Number(), LOCK_EX | LOCK_NB), 0);
    EXPECT_THROW(Start(), StorageError);
  }
  Start();
}

TEST_F(Storage, AFolderThatCannotBeMadeIsRefusedAndOneThatCannotBeWrittenSaysSo) {
  const fs::path folder = options.dataFolder;
  // A file in the place of a folder on the way stops anybody, a superuser too.
  Files::WriteAtomically(folder / "file", "");
  options.dataFolder = folder / "file/data";
  app.reset();
  try {
    Start();
    ADD_FAILURE() << "started";
  } catch (const StorageError& error) {
    EXPECT_NE(std::string_view(error.what()).find("is not a folder"), std::string_view::npos) << error.what();
  }
  // Permissions do not stop a superuser.
  options.dataFolder = folder / "sealed";
  if (geteuid() != 0) {
    fs::create_directory(options.dataFolder);
    fs::permissions(options.dataFolder, fs::perms::owner_read | fs::perms::owner_exec);
    // A folder that can be read but not written does not stop the start: the game runs, warns once
    // and throws only when something is saved.
    Start();
    EXPECT_EQ(CountLogged("progress will not be saved"), 1);
    EXPECT_THROW(SaveStore::Save("wallet", "new"), StorageError);
    // The game is closed before the permissions are given back, so it never sees the folder become
    // writable.
    app.reset();
    fs::permissions(options.dataFolder, fs::perms::owner_all);
  }
  options.dataFolder = folder;
  Start();
}

TEST_F(Storage, WhateverIsRenamedAboveTheFolderEverythingIsKeptInTheOneOpenedAtTheStart) {
  const fs::path above = options.dataFolder / "above", moved = options.dataFolder / "moved", data = above / "data";
  options.dataFolder = data;
  Restart();
  SaveStore::Save("wallet", "1", kPassword);
  // The folder is renamed while the game has it open. All that follows has to land in the folder
  // that was opened, not in whatever now stands at the old path.
  fs::rename(above, moved);
  // And a folder of the player's in the old place, which nothing is to reach.
  fs::create_directories(data);
  SaveStore::Save("wallet", "2", kPassword);
  SaveStore::SaveTogether([] { SaveStore::Save("turns", "3", kPassword); });
  Preferences::SetString("name", "kept");
  EXPECT_TRUE(Preferences::Save());
  DataFolder::Write(DataFolder::Path() / "cache/picture.png", "png");
  SaveStore::SwapShelves("ann", {}, [](std::string_view key) { return key == "turns"; });
  // One write of each kind was made after the rename: a save, a joint save, preferences, another
  // file and a swap of shelves. If any had gone by the path, this folder would no longer be empty.
  EXPECT_TRUE(fs::is_empty(data));
  options.dataFolder = moved / "data";
  Restart();
  EXPECT_EQ(SaveStore::Load("turns", kPassword), "3");
  SaveStore::SwapShelves({}, "ann", [](std::string_view key) { return key == "turns"; });
  EXPECT_EQ(SaveStore::Load("wallet", kPassword), "2");
  // The wallet went to the shelf and back, and its previous copy travelled with it.
  EXPECT_EQ(SaveStore::Load("wallet", kPassword, SaveStore::Copy::Previous), "1");
  EXPECT_EQ(Preferences::GetString("name"), "kept");
  EXPECT_EQ(DataFolder::Read(DataFolder::Path() / "cache/picture.png"), "png");
}

TEST_F(Storage, OverlaysComeFirstAndNamesCannotLeaveThem) {
  const fs::path top = options.dataFolder / "top", bottom = options.dataFolder / "bottom";
  DataFolder::Write(top / "lamps/a.json", "[1]");
  DataFolder::Write(bottom / "lamps/a.json", "[2]");
  DataFolder::Write(bottom / "lamps/b.json", "[\n!");
  options.assetOverlays = {top, bottom};
  Restart();

  // Both overlays have this name, and the first in the list wins. The listing joins the two and
  // names the shared file once.
  EXPECT_EQ(Resources::Load<std::vector<int>>("lamps/a"), std::vector{1});
  EXPECT_EQ(Resources::List("lamps"), (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_TRUE(Resources::Find("fonts/Inter-Bold.otf"));
  // The files behind these two names exist, so they are refused for leaving the overlay, by "..",
  // or by an absolute path, and not for being absent.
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

TEST_F(Storage, EveryFolderOfTheDataIsTheOwnersAlone) {
  const auto mode = [](const fs::path& folder) { return fs::status(folder).permissions() & fs::perms::all; };
  SaveStore::Save("wallet", "1");
  // As an earlier version left them.
  for (const fs::path& folder : {options.dataFolder, options.dataFolder / "saves"}) {
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  }
  // With this mask a new folder would by default be open to reading by everyone. Mode 0700
  // afterwards therefore has to come from the game, both for the folders it finds at the start and
  // for those it makes on the way to a file. The mask belongs to the whole process, so it is put
  // back before the checks.
  const mode_t defaultMask = umask(S_IWGRP | S_IWOTH);
  Restart();
  DataFolder::Write(options.dataFolder / "new/deeper/file", "");
  umask(defaultMask);
  for (const char* folder : {"", "saves", "new", "new/deeper"}) {
    EXPECT_EQ(mode(options.dataFolder / folder), fs::perms::owner_all) << folder;
  }
}

TEST_F(Storage, AFolderThatOthersCouldChangeIsRefusedAtTheStart) {
  struct Case {
    const char* folder;
    std::function<void(const fs::path&)> change;
    const char* reason;
  };
  // Changing the owner takes a superuser's rights.
  const auto nobodys = [](const fs::path& folder) { ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0); };
  const auto everybodys = [](const fs::path& folder) { fs::permissions(folder, fs::perms::all); };
  // The contents stay the same and within reach; only the way to them becomes a link, so the link
  // alone is the reason for the refusal.
  const auto elsewhere = [](const fs::path& folder) {
    fs::rename(folder, folder.string() + "-elsewhere");
    fs::create_directory_symlink(folder.string() + "-elsewhere", folder);
  };
  const Case cases[] = {
      {"", nobodys, "belongs to another user"},
      {"", everybodys, "can be written by every user"},
      {"saves", nobodys, "belongs to another user"},
      {"saves", everybodys, "can be written by every user"},
      {"saves", elsewhere, "is a symbolic link to a folder elsewhere"},
  };
  const fs::path top = options.dataFolder;
  int number = 0;
  for (const Case& each : cases) {
    // Each case gets its own folder, made by a real start and save, and is changed only after the
    // game is closed. The folder was acceptable until then, so the refusal can come only from the
    // change.
    options.dataFolder = top / fmt::format("player {}", ++number);
    Restart();
    SaveStore::Save("wallet", "1");
    app.reset();
    const fs::path folder = options.dataFolder / each.folder;
    SCOPED_TRACE(folder.string() + ": " + each.reason);
    each.change(folder);
    try {
      Start();
      ADD_FAILURE() << "started";
    } catch (const StorageError& error) {
      EXPECT_NE(std::string_view(error.what()).find(each.reason), std::string::npos) << error.what();
    }
    fs::remove_all(options.dataFolder);
  }
  options.dataFolder = top;
  Start();
}

/// Each thing under `folder`, and the folder itself, with its kind, owner, mode and content, never through a link.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> found;
  const auto take = [&](const fs::path& path) {
    struct stat status{};
    // lstat looks at a link itself rather than at its target. Something that cannot be examined
    // gets no entry, and would show up as a difference if it could be examined the other time.
    if (lstat(path.c_str(), &status) != 0) return;
    // The mode includes the kind of file: a folder with mode 0755 of user and group 1000 gives
    // "40755 1000:1000".
    std::string what = fmt::format("{:o} {}:{}", status.st_mode, status.st_uid, status.st_gid);
    std::error_code error;
    if (S_ISLNK(status.st_mode)) what += " -> " + fs::read_symlink(path, error).string();
    if (S_ISREG(status.st_mode)) what += " " + Files::Read(path);
    // Paths are relative to the folder, which itself appears as ".".
    found[path.lexically_relative(folder).string()] = what;
  };
  take(folder);
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    take(entry->path());
  }
  return found;
}

/// A file that every user may read, as programs leave them, with the folders on its way.
void PutFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  Files::WriteAtomically(path, bytes);
  // Set after the write, so the file ends with mode 0644 whatever mode writing it gave.
  fs::permissions(path,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(Storage, AFolderOfAnotherProgramsIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> fill;
  };
  // A familiar file name, the right first letters of a record or a name close to the mark's is not
  // enough to claim a folder. The draft of a mark counts for nothing either when other things lie
  // beside it.
  const Case cases[] = {
      {"another program's preferences",
       [](const fs::path& folder) { PutFile(folder / "preferences.json", R"({"theme": "dark", "volume": 3})"); }},
      {"another program's saves", [](const fs::path& folder) { PutFile(folder / "saves/slot1.dat", "level 7"); }},
      {"another program's saves named as the game names its own",
       [](const fs::path& folder) { PutFile(folder / "saves/wallet.sav", "QSP1 not a checksum, and not a save"); }},
      {"a settings file of a name like the game's mark",
       [](const fs::path& folder) { PutFile(folder / ".quendelrc", "editor=vi\n"); }},
      {"a file at the mark's name that the game did not write",
       [](const fs::path& folder) { PutFile(folder / ".quendel", "not the game's\n"); }},
      {"a folder at the mark's name", [](const fs::path& folder) { PutFile(folder / ".quendel/notes", "mine"); }},
      {"the draft of a mark beside other things",
       [](const fs::path& folder) {
         PutFile(folder / ".quendel.tmp", "");
         PutFile(folder / "preferences.json", "{}");
       }},
  };
  const fs::path top = options.dataFolder;
  app.reset();
  int number = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    options.dataFolder = top / fmt::format("shared {}", ++number);
    fs::create_directories(options.dataFolder / "Music");
    each.fill(options.dataFolder);
    // Mode 0775 is wider than what the game gives its own folder, so a start that narrowed the
    // permissions before refusing would show up in the second snapshot.
    for (const fs::path& folder : {options.dataFolder, options.dataFolder / "Music"}) {
      fs::permissions(folder,
                      fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read | fs::perms::others_exec);
    }
    const std::map<std::string, std::string> before = Snapshot(options.dataFolder);
    try {
      Start();
      ADD_FAILURE() << "started";
    } catch (const StorageError& error) {
      EXPECT_NE(std::string_view(error.what()).find("holds other things and nothing of Quendel's"), std::string::npos)
          << error.what();
    }
    EXPECT_EQ(Snapshot(options.dataFolder), before);
  }
  options.dataFolder = top;
  Start();
}

// The counterpart of the refusals: what the game can recognise as its own, or as empty, is taken
// over, works through a restart and ends with mode 0700.
TEST_F(Storage, EveryFolderThatTheGameMadeOrThatIsEmptyOrNewIsTaken) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a new folder", [](const fs::path&) {}},
      {"an empty folder", [](const fs::path& folder) { fs::create_directories(folder); }},
      // As the build before these checks left it.
      {"a folder that the game made and marked, with a folder of the player's",
       [](const fs::path& folder) {
         PutFile(folder / ".quendel", "Quendel keeps its data folder here.\n");
         PutFile(folder / "preferences.json", "{}");
         PutFile(folder / "Music/song.ogg", "");
       }},
      {"a folder that the game made and marked as its cloud folder too",
       [](const fs::path& folder) { PutFile(folder / ".quendel", "Quendel keeps its cloud folder here.\n"); }},
      {"a folder of a version that left no mark, with its saves and preferences",
       [](const fs::path& folder) {
         // Preferences alone would not prove whose folder this is; the record does. Its checksum
         // is taken over the hash of the key followed by the value, here "wallet" and "1", and
         // both the file name and the contents fit it.
         PutFile(folder / "preferences.json", "{}");
         PutFile(folder / "saves/wallet.sav.prev", "QSP1" + Crypto::Sha256(Crypto::Sha256("wallet").append("1")) + "1");
       }},
      {"a folder of a version that left no mark, with its enciphered saves",
       [](const fs::path& folder) {
         // The "=" that ends the key is written %3D in the file name. The key is also given to
         // Encrypt, so name and contents have to belong together.
         PutFile(folder / "saves/VXNlckRhdGE%3D.sav", "QSE1" + Crypto::Encrypt("{}", kPassword, "VXNlckRhdGE="));
       }},
      {"a folder that a kill left with part of the draft of the game's mark",
       [](const fs::path& folder) { PutFile(folder / ".quendel.tmp", "Quendel keeps its da"); }},
  };
  const fs::path top = options.dataFolder;
  int number = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    app.reset();
    options.dataFolder = top / fmt::format("player {}", ++number);
    each.make(options.dataFolder);
    // True only for the case with the Music folder. Its mode is set to 0740, which differs from
    // the 0700 given to the game's own folders, so a change to it would be noticed.
    const bool players = fs::exists(options.dataFolder / "Music");
    if (players) fs::permissions(options.dataFolder / "Music", fs::perms::owner_all | fs::perms::group_read);
    ASSERT_NO_THROW(Start());
    SaveStore::Save("wallet", "2");
    Restart();
    EXPECT_EQ(SaveStore::Load("wallet"), "2");
    EXPECT_EQ(fs::status(options.dataFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    // A folder of the player's is left as it is.
    if (players) {
      EXPECT_EQ(fs::status(options.dataFolder / "Music").permissions() & fs::perms::all,
                fs::perms::owner_all | fs::perms::group_read);
    }
  }
}

TEST_F(Storage, AFolderThatIsRefusedIsNeverMade) {
  app.reset();
  const fs::path top = options.dataFolder;
  // Every user can write it, and it is not sticky.
  fs::create_directory(top / "open");
  fs::permissions(top / "open", fs::perms::all);
  // A link of another user's, to a folder that the player can write.
  fs::create_directory(top / "theirs");
  // The sticky bit keeps users from removing each other's files here, so this folder is no reason
  // to refuse. What remains is the link that leads to it.
  fs::permissions(top / "theirs", fs::perms::all | fs::perms::sticky_bit);
  fs::create_directory_symlink(top / "theirs", top / "link");
  // lchown changes the owner of the link and not of the folder behind it.
  ASSERT_EQ(lchown((top / "link").c_str(), 65534, 65534), 0);
  // In the second case a folder on the way is absent as well. The check has to come before any of
  // them is made, which is why "open" must still be empty after each refusal.
  const std::pair<fs::path, const char*> cases[] = {
      {top / "open/quendel", "which every user can write"},
      {top / "open/deeper/quendel", "which every user can write"},
      {top / "link/quendel", "is a symbolic link of another user's"},
  };
  for (const auto& [folder, reason] : cases) {
    SCOPED_TRACE(folder.string());
    options.dataFolder = folder;
    try {
      Start();
      ADD_FAILURE() << "started";
    } catch (const StorageError& error) {
      EXPECT_NE(std::string_view(error.what()).find(reason), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_empty(top / "open"));
    EXPECT_TRUE(fs::is_empty(top / "theirs"));
  }
  for (const char* made : {"open", "theirs", "link"}) fs::remove_all(top / made);
  options.dataFolder = top;
  Start();
}

TEST_F(Storage, AFolderInAFolderThatAGroupWithOtherMembersCanWriteIsRefused) {
  struct Case {
    const char* name;
    /// Users and groups in the form of the system's files, with the player's own user and group as {0} and {1}.
    const char* users;
    const char* groups;
    /// Empty when the start goes on.
    const char* refusal;
  };
  // The player's own group, which the player's folders have.
  const Case cases[] = {
      {"another user's own too", "player:x:{0}:{1}::/:/bin/sh\nbob:x:47102:{1}::/:/bin/sh\n", "crew:x:{1}:\n",
       "the group crew can write, bob among its members"},
      {"with another user listed in it", "player:x:{0}:{1}::/:/bin/sh\nbob:x:47102:47102::/:/bin/sh\n",
       "crew:x:{1}:bob\n", "the group crew can write, bob among its members"},
      {"with a user listed in it whom the system does not know", "player:x:{0}:{1}::/:/bin/sh\n",
       "crew:x:{1}:player,ghost\n", "the group crew can write, ghost among its members"},
      {"of the player alone", "player:x:{0}:{1}::/:/bin/sh\nbob:x:47102:47102::/:/bin/sh\n",
       "crew:x:{1}:player\nbob:x:47102:\n", ""},
  };
  app.reset();
  const fs::path top = options.dataFolder;
  int number = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const fs::path shared = top / fmt::format("shared {}", ++number);
    fs::create_directory(shared);
    // Mode 0771: the group can write the folder and other users cannot, so only the members of the
    // group decide.
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_exec);
    options.usersFile = top / "passwd";
    options.groupsFile = top / "group";
    // Fills {0} and {1} with the ids of whoever runs the test, so that the group in the made-up
    // files is the one the shared folder really has.
    Files::WriteAtomically(options.usersFile, fmt::format(fmt::runtime(each.users), geteuid(), getegid()));
    Files::WriteAtomically(options.groupsFile, fmt::format(fmt::runtime(each.groups), geteuid(), getegid()));
    options.dataFolder = shared / "quendel";
    if (*each.refusal) {
      try {
        Start();
        ADD_FAILURE() << "started";
      } catch (const StorageError& error) {
        EXPECT_NE(std::string_view(error.what()).find(each.refusal), std::string::npos) << error.what();
      }
      // A refusal must also come before the data folder is made.
      EXPECT_FALSE(fs::exists(options.dataFolder));
    } else {
      EXPECT_NO_THROW(Start());
      app.reset();
    }
  }
  options.dataFolder = top;
  // Cleared together with the folder, so the last start no longer looks at the made-up users and
  // groups.
  options.usersFile = options.groupsFile = "";
  Start();
}

}  // namespace
