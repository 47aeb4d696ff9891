/*
 * Checks that the records in use and those on an owner's shelf change places whole, even when the
 * process is killed at any step, the swap's plan is damaged, or a link or another user's files
 * stand in its way. Prepare lays out the device, KillAtStep cuts SwapShelves short, Restart and
 * FinishSwap settle what is left, and InUse reads the outcome. Then the owners come back in turn,
 * to show that nobody's records were lost. The step loops go on until a swap runs to its end
 * without being killed.
 */
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/data/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_trouble.h"
#include "support/engine_test.h"
#include "support/kill_at_step.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "open sesame";

/// Records by key: all that one owner has on the device.
using Set = std::map<std::string, std::string>;

// The sets share some keys and differ in others, so a mixture of two owners equals neither: a
// shared key would have the wrong value, or a key would be missing or left over.
const Set kAnns = {{"name", "Annie"}, {"wallet", "300"}, {"turns", "2"}};
const Set kBobs = {{"name", "Bob"}, {"wallet", "500"}, {"watches", "1"}};
const Set kCleos = {{"name", "Cleo"}, {"wallet", "20"}};
const Set kGuests = {{"wallet", "70"}, {"games", "4"}};
// InUse looks for these keys only, so a key added to one of the sets must be added here too.
const char* const kKeys[] = {"name", "wallet", "turns", "watches", "games"};

// The record that a swap must leave where it is, whoever comes or goes. InUse checks it on each
// call.
bool Stays(std::string_view key) { return key == "outbox"; }

/// Files and what they hold, of a folder and those in it, or of one file.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  // Names are relative to the folder, so two places can be compared. A lone file goes under an
  // empty name, and a subfolder is listed with an empty value. A link passed in is followed, so
  // this shows what it leads to.
  std::map<std::string, std::string> contents;
  if (fs::is_regular_file(folder)) contents[""] = Files::Read(folder);
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      contents[entry.path().lexically_relative(folder).string()] =
          entry.is_regular_file() ? Files::Read(entry.path()) : "";
    }
  }
  return contents;
}

/// A device where Ann, Bob and Cleo each played, and a guest may be playing now.
class Shelves : public EngineTest {
 protected:
  fs::path Saves() const { return options.dataFolder / "saves"; }
  fs::path ShelvesFolder() const { return Saves() / "shelves"; }
  fs::path Plan() const { return ShelvesFolder() / "swap"; }

  static void Play(const Set& set) {
    // Twice, so that each has a previous copy.
    for (const auto& [key, value] : set) {
      // The wallet of 300 is saved as "300 before" and then as "300", which leaves the first as
      // its previous copy.
      for (const std::string& version : {value + " before", value}) SaveStore::Save(key, version, kPassword);
    }
  }
  /// What is in use, both copies of each record, which must travel together.
  static Set InUse() {
    Set found;
    for (const char* key : kKeys) {
      if (SaveStore::Exists(key)) {
        // The suffix ties the two copies together: a previous copy from another owner, or one that
        // was left behind, does not match the latest.
        EXPECT_EQ(SaveStore::Load(key, kPassword, SaveStore::Copy::Previous),
                  SaveStore::Load(key, kPassword) + " before")
            << key;
        found[key] = SaveStore::Load(key, kPassword);
      } else {
        // A previous copy without its latest would mean that a swap had moved only half of a
        // record.
        EXPECT_FALSE(SaveStore::Exists(key, SaveStore::Copy::Previous)) << key;
      }
    }
    EXPECT_EQ(SaveStore::Load("outbox", kPassword), "kept");
    return found;
  }
  /// Each owner's set on a shelf of their own, and `playing`'s in use.
  void Prepare(const std::map<std::string, Set>& shelved, const Set& playing) {
    // Clears what the pass before left. Each set is then played and put on its shelf with nobody
    // coming back, which leaves nothing in use for the next. The outbox is saved last, beside the
    // set that stays in use.
    SaveStore::DeleteAll();
    for (const auto& [owner, set] : shelved) {
      Play(set);
      SaveStore::SwapShelves(owner, {}, Stays);
    }
    Play(playing);
    SaveStore::Save("outbox", "kept", kPassword);
    // ASSERT only leaves this function, not the test that called it.
    ASSERT_EQ(InUse(), playing);
  }
  /// `owner` signs in after whoever plays, and finds all of their own.
  static void Comes(const std::string& away, const std::string& owner, const Set& theirs) {
    // An empty `away` means that nobody keeps the set in use: it is deleted, not shelved.
    SaveStore::SwapShelves(away, owner, Stays);
    EXPECT_EQ(InUse(), theirs) << owner << " comes back";
  }
};

/// A hand-over on the device, from the set in use to that of the shelf `back`.
struct HandOverCase {
  const char* name;
  /// Away, with the set in use; nothing for a guest's, which is deleted.
  std::string away;
  Set leaving;
  std::string back;
  Set returning;
};

// The second has no shelf to come back to, so its hand-over ends with nothing in use. The third
// has no owner to go away, so the guest's set is gone once it is done.
const HandOverCase kHandOvers[] = {
    {"AnnForBob", "ann", kAnns, "bob", kBobs},
    {"AnnForANewAccount", "ann", kAnns, "dan", {}},
    {"AGuestForCleo", "", kGuests, "cleo", kCleos},
};

/// What becomes of the plan after the kill.
struct Damage {
  // Also tells the loop what to do: the plan is not written back when this says "deleted".
  const char* what;
  // Null leaves the plan untouched. Otherwise it changes the plan's text, which the test then
  // writes back.
  std::function<void(std::string&)> change;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const HandOverCase& handOver, std::ostream* out) { *out << handOver.name; }

class HandOvers : public Shelves, public testing::WithParamInterface<HandOverCase> {};

const Damage kDamages[] = {
    {"left alone", nullptr},
    {"cut in half", [](std::string& text) { text.resize(text.size() / 2); }},
    {"emptied", [](std::string& text) { text.clear(); }},
    {"with a byte changed", [](std::string& text) { text[text.size() / 2] ^= 4; }},
    {"filled with random bytes", [](std::string& text) { text = Crypto::RandomBytes(text.size()); }},
    {"deleted", [](std::string&) {}},
};

TEST_F(Shelves, AShelfThatIsThereAlreadyIsKeptBesideWhatIsPutOnIt) {
  // A guest played on as Ann, whose own records wait on her shelf.
  const Set guestAsAnn = {{"wallet", "70"}, {"games", "4"}};
  // Ann's shelf is taken while the set in use is also to go there. The newer set gets the shelf,
  // and the older one must survive unchanged under a longer name.
  Prepare({{"ann", kAnns}}, guestAsAnn);
  const auto annsShelf = Contents(ShelvesFolder() / "ann.shelf");
  SaveStore::SwapShelves("ann", {}, Stays);
  Comes({}, "ann", guestAsAnn);
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(ShelvesFolder())) {
    if (entry.path().filename().string().starts_with("ann.shelf.")) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Contents(aside[0]), annsShelf);
}

TEST_F(Shelves, AShelfIsReadWithoutBringingItBackAndWhateverCannotBeReadThereIsSetAside) {
  Prepare({{"ann", kAnns}}, kGuests);
  const fs::path shelf = ShelvesFolder() / "ann.shelf", aside = ShelvesFolder() / "ann.shelf.bak";
  EXPECT_EQ(SaveStore::LoadShelved("ann", "wallet", kPassword), "300");
  EXPECT_EQ(SaveStore::LoadShelved("ann", "games", kPassword), std::nullopt);
  EXPECT_EQ(SaveStore::LoadShelved("dan", "wallet", kPassword), std::nullopt);
  // A record that is not there gives nothing, but one that cannot be opened throws, so a caller
  // can tell an empty shelf from an unreadable one.
  EXPECT_THROW(SaveStore::LoadShelved("ann", "wallet", "another password"), StorageError);
  EXPECT_EQ(InUse(), kGuests);
  // With no shelf there is nothing to move, and the empty path says so.
  EXPECT_EQ(SaveStore::SetShelfAside("dan"), fs::path());

  // A damaged record is read from its previous copy, as `Load` would, and then not at all; its shelf goes aside whole.
  const auto damage = [&](SaveStore::Copy copy) {
    // A record has the same file name on a shelf as in use, so PathOf gives the name and only the
    // folder differs.
    const fs::path file = shelf / SaveStore::PathOf("wallet", copy).filename();
    std::string bytes = Files::Read(file);
    bytes[bytes.size() / 2] ^= 4;
    Files::WriteAtomically(file, bytes);
  };
  damage(SaveStore::Copy::Latest);
  EXPECT_EQ(SaveStore::LoadShelved("ann", "wallet", kPassword), "300 before");
  damage(SaveStore::Copy::Previous);
  EXPECT_THROW(SaveStore::LoadShelved("ann", "wallet", kPassword), StorageError);
  EXPECT_EQ(SaveStore::LoadShelved("ann", "name", kPassword), "Annie");
  // Taken after both copies were damaged, to show that setting the shelf aside moves the files as
  // they are and repairs or drops nothing.
  const auto damaged = Contents(shelf);
  EXPECT_EQ(Files::Shown(SaveStore::SetShelfAside("ann")), aside);
  EXPECT_EQ(Contents(aside), damaged);

  const fs::path elsewhere = options.dataFolder.string() + " elsewhere";
  const auto nobodys = [](const fs::path& path) {
    // lchown changes a link itself and not what it leads to. Giving a file to another user takes
    // special rights, usually root's, so the check below fails for an ordinary user.
    for (const auto& entry : fs::recursive_directory_iterator(path)) lchown(entry.path().c_str(), 65534, 65534);
    ASSERT_EQ(lchown(path.c_str(), 65534, 65534), 0);
  };
  struct Plant {
    const char* what;
    std::function<void()> plant;
  };
  const Plant plants[] = {
      {"a link to another folder", [&] { fs::create_directory_symlink(elsewhere, shelf); }},
      {"another user's folder",
       [&] {
         fs::copy(elsewhere, shelf, fs::copy_options::recursive);
         nobodys(shelf);
       }},
      {"a file", [&] { Files::WriteAtomically(shelf, "planted"); }},
  };
  for (const Plant& planted : plants) {
    SCOPED_TRACE(planted.what);
    Prepare({{"ann", kAnns}}, kGuests);
    // Another's records under the names of Ann's, where the plant leads.
    fs::remove_all(elsewhere);
    // Moves Ann's real shelf away, which frees its name for the plant and puts readable records
    // where the link leads. If the link were followed, the load would succeed instead of throwing.
    fs::rename(shelf, elsewhere);
    fs::remove_all(aside);
    const auto theirs = Contents(elsewhere);
    planted.plant();
    const auto atTheShelf = Contents(shelf);
    EXPECT_THROW(SaveStore::LoadShelved("ann", "wallet", kPassword), StorageError);
    EXPECT_THROW(SaveStore::ShelfExists("ann"), StorageError);
    EXPECT_EQ(Files::Shown(SaveStore::SetShelfAside("ann")), aside);
    // symlink_status looks at the name itself, so a link left behind would be noticed even if it
    // led nowhere.
    EXPECT_FALSE(fs::exists(fs::symlink_status(shelf)));
    EXPECT_EQ(Contents(aside), atTheShelf);
    // A link must be set aside as a link, not as a copy of its target. The test knows the case by
    // the first words of `what`, so they must stay as they are.
    EXPECT_EQ(fs::is_symlink(aside), std::string_view(planted.what).starts_with("a link"));
    // The shelf is free again, and nothing of what the plant led to has changed.
    SaveStore::SwapShelves("ann", {}, Stays);
    EXPECT_EQ(SaveStore::LoadShelved("ann", "wallet", kPassword), "70");
    Comes({}, "ann", kGuests);
    EXPECT_EQ(Contents(elsewhere), theirs);
  }
}

TEST_F(Shelves, ASwapThatTheBuildBeforeLeftHalfDoneIsCompletedAfterAnUpdate) {
  const auto fileOf = [](const char* key, SaveStore::Copy copy) { return SaveStore::PathOf(key, copy).filename(); };
  // Ann's wallet and its copy went straight to her shelf, as that build moved them, and then it was cut short.
  const auto leaveHalfDone = [&](const std::string& plan) {
    Prepare({{"bob", kBobs}}, kAnns);
    Json::Array leaving, returning;
    for (const auto& [key, value] : kAnns) {
      for (const auto copy : {SaveStore::Copy::Latest, SaveStore::Copy::Previous})
        leaving.push_back(fileOf(key.c_str(), copy).string());
    }
    for (const auto& [key, value] : kBobs) {
      for (const auto copy : {SaveStore::Copy::Latest, SaveStore::Copy::Previous})
        returning.push_back(fileOf(key.c_str(), copy).string());
    }
    fs::create_directories(ShelvesFolder() / "ann.shelf");
    for (const auto copy : {SaveStore::Copy::Latest, SaveStore::Copy::Previous}) {
      // Both copies move together. Ann's name and turns stay in use, so her set is now split
      // between two folders and only the plan says that it belongs to her.
      fs::rename(SaveStore::PathOf("wallet", copy), ShelvesFolder() / "ann.shelf" / fileOf("wallet", copy));
    }
    const Json whole = Json::Map{{"away", "ann"}, {"back", "bob"}, {"leaving", leaving}, {"returning", returning}};
    Files::WriteAtomically(Plan(), plan.empty() ? whole.Dump() : plan);
    Restart();
    SaveStore::FinishSwap();
    return whole.Dump();
  };
  leaveHalfDone({});
  EXPECT_EQ(InUse(), kBobs);
  Comes("bob", "ann", kAnns);
  EXPECT_EQ(StorageTrouble::Reported(), std::vector<StorageTrouble::Trouble>{});

  // Nothing on the disk shows how far a damaged one came, so the player is told.
  const std::string whole = leaveHalfDone({});
  std::string misnamed = whole;
  // The replacement has the same length and leaves valid JSON, but a field is missing. The other
  // case, half the text, does not parse at all.
  misnamed.replace(misnamed.find("leaving"), 7, "leavinh");
  for (const std::string& damaged : {whole.substr(0, whole.size() / 2), misnamed}) {
    leaveHalfDone(damaged);
    EXPECT_EQ(StorageTrouble::Reported(), (std::vector<StorageTrouble::Trouble>{{StorageTrouble::Kind::Unsettled, {}}}))
        << damaged;
  }
}

#if defined(__x86_64__)
TEST_F(Shelves, AKillAtAnyStepOfASwapOfShelvesLeavesOneSetOrTheOther) {
  // Each pass kills one step later. The pass that is not killed is checked like the others and
  // then ends the loop.
  for (int step = 0;; ++step) {
    SCOPED_TRACE(testing::Message() << "killed at step " << step);
    Prepare({{"bob", kBobs}}, kAnns);
    const bool killed = KillAtStep(step, [&] { SaveStore::SwapShelves("ann", "bob", Stays); }, /*noSwaps=*/false);
    Restart();
    SaveStore::FinishSwap();
    const Set found = InUse();
    EXPECT_TRUE(found == kAnns || found == kBobs);
    // Bob's set is either on his shelf or in use, never in both places or neither.
    EXPECT_EQ(SaveStore::ShelfExists("bob"), found == kAnns);
    // Whoever comes next, each comes back to all of their own.
    SaveStore::SwapShelves(found == kAnns ? "ann" : "bob", found == kAnns ? "bob" : "ann", Stays);
    EXPECT_EQ(InUse(), found == kAnns ? kBobs : kAnns);
    // Brings the first set back while the other is dropped. If Ann's was found, Bob's came into
    // use just above; it is now deleted and Ann's returns from her shelf.
    SaveStore::SwapShelves({}, found == kAnns ? "ann" : "bob", Stays);
    EXPECT_EQ(InUse(), found);
    if (!killed) break;
    // Ends the test if a swap never gets to run without being killed, which would otherwise loop
    // for ever.
    ASSERT_LT(step, 200);
  }
}

TEST_P(HandOvers, AKillAtAnyStepLeavesOneWholeSetInUseWhateverBecomesOfThePlan) {
  const fs::path kept = options.dataFolder / "kept";
  const HandOverCase& handOver = GetParam();
  std::map<std::string, Set> shelved = {{"bob", kBobs}, {"cleo", kCleos}};
  // With a guest playing, Ann is not part of the hand-over, so her shelf joins the bystanders
  // whose records must stay whole.
  if (handOver.away.empty()) shelved["ann"] = kAnns;
  for (int step = 0;; ++step) {
    Prepare(shelved, handOver.leaving);
    const bool killed =
        KillAtStep(step, [&] { SaveStore::SwapShelves(handOver.away, handOver.back, Stays); }, /*noSwaps=*/false);
    const bool planned = fs::exists(Plan());
    const std::string plan = planned ? Files::Read(Plan()) : "";
    fs::remove_all(kept);
    // One kill serves every kind of damage: the state it left is copied here, outside the saves,
    // and put back before each.
    fs::copy(Saves(), kept, fs::copy_options::recursive);

    for (const Damage& damage : kDamages) {
      // Before the plan is written and after it is removed there is nothing to damage, so only the
      // untouched case is run.
      if (damage.change && !planned) continue;
      SCOPED_TRACE(testing::Message() << "killed at step " << step << ", the plan " << damage.what);
      fs::remove_all(Saves());
      fs::copy(kept, Saves(), fs::copy_options::recursive);
      if (damage.change) {
        std::string damaged = plan;
        damage.change(damaged);
        fs::remove(Plan());
        if (std::string_view(damage.what) != "deleted") Files::WriteAtomically(Plan(), damaged);
      }
      Restart();
      SaveStore::FinishSwap();
      const Set found = InUse();
      const bool handedOver = found == handOver.returning;
      ASSERT_TRUE(handedOver || found == handOver.leaving);
      // Even with the plan unreadable or gone, the rest of the disk shows which way to settle the
      // swap, so there is nothing to tell the player.
      EXPECT_EQ(StorageTrouble::Reported(), std::vector<StorageTrouble::Trouble>{});

      // Whoever comes next, each comes back to all of their own, and so does everybody else.
      if (handedOver) {
        // A guest's set was deleted by the hand-over, so there is no shelf from which it could
        // come back.
        if (!handOver.away.empty()) Comes(handOver.back, handOver.away, handOver.leaving);
      } else {
        Comes(handOver.away, handOver.back, handOver.returning);
      }
      // Whoever the check above brought in. For Ann and Bob that is Ann if the swap went through
      // and Bob if it was undone; after a guest it is Cleo either way.
      std::string playing = handedOver && !handOver.away.empty() ? handOver.away : handOver.back;
      for (const auto& [owner, set] : shelved) {
        // This owner's set is in use already and was compared just above.
        if (owner == playing) continue;
        Comes(playing, owner, set);
        playing = owner;
      }
    }
    if (!killed) break;
    ASSERT_LT(step, 200);
  }
}

TEST_P(HandOvers, NoStepFollowsALinkOrEntersAnotherUsersFolderAtAShelfOrThePlanNorIsStoppedByOne) {
  // `kept` is beside the saves and `elsewhere` beside the data folder, so emptying the saves
  // between cases touches neither.
  const fs::path kept = options.dataFolder / "kept", elsewhere = options.dataFolder.string() + " elsewhere";
  struct Plant {
    const char* what;
    /// Makes `place` lead elsewhere, or be another user's.
    std::function<void(const fs::path& place)> plant;
  };
  const auto nobodys = [](const fs::path& path) {
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::recursive_directory_iterator(path)) lchown(entry.path().c_str(), 65534, 65534);
    }
    ASSERT_EQ(lchown(path.c_str(), 65534, 65534), 0);
  };
  const Plant plants[] = {
      {"a link to another folder",
       [&](const fs::path& place) {
         // `remove` takes away a file or an empty folder and fails on a full one, so a plant
         // cannot wipe out a player's records.
         fs::remove(place);
         fs::create_directory_symlink(elsewhere, place);
       }},
      {"another user's folder",
       [&](const fs::path& place) {
         fs::remove(place);
         fs::copy(elsewhere, place, fs::copy_options::recursive);
         nobodys(place);
       }},
      {"another user's file",
       [&](const fs::path& place) {
         fs::remove(place);
         Files::WriteAtomically(place, "planted");
         nobodys(place);
       }},
  };
  const HandOverCase& handOver = GetParam();
  std::map<std::string, Set> shelved = {{handOver.back, handOver.returning}};
  // Another user's records, under the names of the player's.
  SaveStore::DeleteAll();
  Play(
      {{"name", "planted"}, {"wallet", "planted"}, {"turns", "planted"}, {"watches", "planted"}, {"games", "planted"}});
  fs::remove_all(elsewhere);
  // Without the recursive option only the files directly in the saves are copied, not the shelves
  // folder below them.
  fs::copy(Saves(), elsewhere);
  const auto theirs = Contents(elsewhere);
  // A second copy, from which `elsewhere` is renewed after each case, so that one failure does not
  // spoil the cases after it.
  const fs::path pristine = elsewhere.string() + " as planted";
  fs::remove_all(pristine);
  fs::copy(elsewhere, pristine);
  const std::string away = handOver.away.empty() ? "" : handOver.away;
  // The names at which a swap puts or looks for folders. With a guest `away` is empty, so the
  // first two become ".shelf" and ".leaving".
  const std::vector<fs::path> places = {ShelvesFolder() / (away + ".shelf"), ShelvesFolder() / (away + ".leaving"),
                                        ShelvesFolder() / ".deleted", ShelvesFolder() / (handOver.back + ".shelf"),
                                        ShelvesFolder() / (handOver.back + ".returning")};
  for (int step = 0;; ++step) {
    Prepare(shelved, handOver.leaving);
    const bool killed =
        KillAtStep(step, [&] { SaveStore::SwapShelves(handOver.away, handOver.back, Stays); }, /*noSwaps=*/false);
    fs::remove_all(kept);
    fs::copy(Saves(), kept, fs::copy_options::recursive);
    for (const Plant& plant : plants) {
      for (const fs::path& place : places) {
        fs::remove_all(Saves());
        fs::copy(kept, Saves(), fs::copy_options::recursive);
        // Only where nothing of the player's is.
        if (fs::exists(fs::symlink_status(place)) && !(fs::is_directory(place) && fs::is_empty(place))) continue;
        SCOPED_TRACE(testing::Message() << "killed at step " << step << ", " << plant.what << " at "
                                        << place.filename());
        plant.plant(place);
        // Read before the restart, to compare with what stands there afterwards.
        const auto planted = Contents(fs::is_symlink(place) ? elsewhere : place);
        Restart();
        // What stands at a name that the swap gives is set aside, and the swap is completed or undone.
        SaveStore::FinishSwap();
        const Set found = InUse();
        EXPECT_TRUE(found == handOver.returning || found == handOver.leaving);
        // The device must still work after the swap is settled: a new save has to land in the
        // player's own records and be readable again.
        SaveStore::Save("wallet", "saved after", kPassword);
        EXPECT_EQ(SaveStore::Load("wallet", kPassword), "saved after");
        for (const char* key : kKeys) {
          // The planted records use the player's keys and password, so they would load without an
          // error if they were taken over. Only their value gives them away.
          if (SaveStore::Exists(key)) EXPECT_NE(SaveStore::Load(key, kPassword), "planted") << key;
        }
        EXPECT_EQ(Contents(elsewhere), theirs);
        const fs::path aside = place.string() + ".bak";
        // If the swap needed the name, the plant now has ".bak" after it; if not, it still stands
        // where it was put. In both cases its contents must be unchanged.
        const fs::path standing = fs::exists(fs::symlink_status(aside)) ? aside : place;
        if (!fs::is_symlink(standing)) EXPECT_EQ(Contents(standing), planted);
        fs::remove_all(elsewhere);
        fs::copy(pristine, elsewhere);
      }
    }
    // And at the plan: a link to a copy of it elsewhere, or the plan made another user's.
    for (const bool link : {true, false}) {
      fs::remove_all(Saves());
      fs::copy(kept, Saves(), fs::copy_options::recursive);
      // No plan at this step means nothing to replace, for the link and the other user's file
      // alike.
      if (!fs::exists(Plan())) break;
      SCOPED_TRACE(testing::Message() << "killed at step " << step
                                      << (link ? ", a link at the plan" : ", the plan another user's"));
      const fs::path copy = elsewhere.string() + " plan";
      if (link) {
        // The copy is a valid plan, so following the link would seem to work. What is checked is
        // that one whole set is in use and that the file behind the link was not written to.
        fs::copy_file(Plan(), copy, fs::copy_options::overwrite_existing);
        fs::remove(Plan());
        fs::create_symlink(copy, Plan());
      } else {
        ASSERT_EQ(lchown(Plan().c_str(), 65534, 65534), 0);
      }
      const std::string text = link ? Files::Read(copy) : "";
      Restart();
      SaveStore::FinishSwap();
      const Set found = InUse();
      EXPECT_TRUE(found == handOver.returning || found == handOver.leaving);
      if (link) EXPECT_EQ(Files::Read(copy), text);
    }
    if (!killed) break;
    ASSERT_LT(step, 200);
  }
  // These are outside the data folder, so the test removes them itself.
  for (const fs::path& outside : {elsewhere, pristine, fs::path(elsewhere.string() + " plan")}) fs::remove_all(outside);
}

// The names come from the cases and become part of the test names, so each must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AmongThreeAccountsAndAGuest, HandOvers, testing::ValuesIn(kHandOvers),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
