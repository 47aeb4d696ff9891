#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "app/setup.h"
#include "engine/app/application.h"
#include "engine/prelude.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/descriptor.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temporary_folder.h"
#include "local/journal.h"
#include "local/server/database.h"

namespace {

namespace fs = std::filesystem;

// Two users that this machine has no other use for: the player, and another who plants things for the game to find.
constexpr uid_t kPlayer = 47101;
constexpr uid_t kOther = 47102;

/// What the player keeps, in plain text, so that any of it that reaches another user's file is found there.
constexpr std::string_view kSecret = "the player's secret";
constexpr std::string_view kBait = "another user's bait";

/// `work` in a child process as `user`, in the user's own group and `groups`. What it says went wrong is empty when all
/// went well.
class Child {
 public:
  Child(uid_t user, const std::function<std::string()>& work, const std::vector<gid_t>& groups = {}) {
    int ends[2];
    if (pipe(ends) != 0) return;
    answer = ends[0];
    pid = fork();
    if (pid != 0) {
      close(ends[1]);
      return;
    }
    close(ends[0]);
    std::string said;
    if (setgroups(groups.size(), groups.data()) != 0 || setresgid(user, user, user) != 0 ||
        setresuid(user, user, user) != 0) {
      said = "cannot change user";
    } else {
      try {
        said = work();
      } catch (const std::exception& error) {
        said = error.what();
      }
    }
    said.insert(0, "=");
    static_cast<void>(write(ends[1], said.data(), said.size()));
    _exit(0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { static_cast<void>(Said()); }

  std::string Said() {
    if (pid > 0) {
      char block[4096];
      for (ssize_t count; (count = read(answer, block, sizeof block)) != 0;) {
        if (count > 0) said.append(block, count);
        if (count < 0 && errno != EINTR) break;
      }
      close(answer);
      waitpid(std::exchange(pid, 0), nullptr, 0);
      said = said.empty() ? "the child died" : said.substr(1);
    } else if (pid < 0) {
      said = "no child";
    }
    return said;
  }

 private:
  pid_t pid = -1;
  int answer = -1;
  std::string said;
};

std::string RunAs(uid_t user, const std::function<std::string()>& work, const std::vector<gid_t>& groups = {}) {
  return Child(user, work, groups).Said();
}

/// Lets one process wait for another.
class Signal {
 public:
  Signal() { static_cast<void>(pipe(ends)); }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    close(ends[0]);
    close(ends[1]);
  }
  void Raise(char byte) const { static_cast<void>(write(ends[1], &byte, 1)); }
  /// Answers the byte that it was raised with.
  char Await() const {
    char byte = 0;
    static_cast<void>(read(ends[0], &byte, 1));
    return byte;
  }

 private:
  int ends[2]{-1, -1};
};

struct Folders {
  fs::path top, data, cloud, others;
  /// The system's users and groups as the game reads them, in the form of its files.
  fs::path users, groups;
};

/// Everything that the game keeps in its two folders, then all of it read back after a restart. Answers what failed.
/// `midway` runs after the first saves, while the game runs, and `between` before the restart.
std::string PlayAndCheck(
    const Folders& folders, const std::function<void()>& midway, const std::function<void()>& between = [] {}) {
  std::string problems;
  const auto check = [&](bool held, std::string_view what) {
    if (!held) problems += fmt::format("{}; ", what);
  };
  const AppOptions options{
      .dataFolder = folders.data, .stepped = true, .usersFile = folders.users, .groupsFile = folders.groups};
  {
    Application application(options);
    const fs::path database = app::InspectCloudFolder(folders.cloud) / "cloud_documents.db";
    try {
      static_cast<void>(SaveStore::Load("wallet"));
    } catch (const StorageError&) {
      // As a document starts: what cannot be read is kept before it is written anew.
      static_cast<void>(SaveStore::BackUp("wallet"));
    }
    SaveStore::Save("wallet", fmt::format("{} 1", kSecret));
    midway();
    SaveStore::Save("wallet", fmt::format("{} 2", kSecret));
    SaveStore::SaveTogether([] { SaveStore::Save("wallet", fmt::format("{} 3", kSecret)); });
    Preferences::SetString("name", kSecret);
    // So that every run writes them.
    Preferences::SetInt("runs", Preferences::GetInt("runs") + 1);
    check(Preferences::Save(), "the preferences were not saved");
    local::Journal("test").Append({}, "event", {{"secret", kSecret}});
    local::Database store(database, "CREATE TABLE IF NOT EXISTS kept (value TEXT)", local::Database::IfUnusable::Fail);
    store.Execute("INSERT INTO kept VALUES (?)", {std::string(kSecret)});
  }
  between();
  Application application(options);
  check(SaveStore::Load("wallet") == fmt::format("{} 3", kSecret), "the latest save is lost");
  check(SaveStore::Load("wallet", {}, SaveStore::Copy::Previous) == fmt::format("{} 2", kSecret),
        "the previous copy is lost");
  check(Preferences::GetString("name") == kSecret, "the preferences are lost");
  check(Files::Read(folders.data / "journals/test.jsonl", Files::Links::Refuse).find(kSecret) != std::string::npos,
        "the journal's line is lost");
  local::Database store(app::InspectCloudFolder(folders.cloud) / "cloud_documents.db",
                        "CREATE TABLE IF NOT EXISTS kept (value TEXT)", local::Database::IfUnusable::Fail);
  check(store.QueryValue("SELECT value FROM kept") == Json(std::string(kSecret)), "the cloud's row is lost");
  return problems;
}

/// `PlayAndCheck` as the player, with `meanwhile` run here after the game's first save and `between` before its
/// restart, unless the game ended before. Answers what the game said went wrong.
std::string PlayWhile(
    const Folders& folders, const std::function<void()>& meanwhile, const std::function<void()>& between = [] {}) {
  const Signal reached, done;
  const auto await = [&](char stage) {
    reached.Raise(stage);
    done.Await();
  };
  Child game(kPlayer, [&] {
    std::string said;
    try {
      said = PlayAndCheck(folders, [&] { await('s'); }, [&] { await('b'); });
    } catch (const std::exception& error) {
      said = error.what();
    }
    reached.Raise('e');
    return said;
  });
  if (reached.Await() == 's') {
    meanwhile();
    done.Raise('x');
    if (reached.Await() == 'b') {
      between();
      done.Raise('x');
    }
  }
  return game.Said();
}

/// Gives the folder an access list, as the system keeps it: its mode for the owner, the owning group and the others,
/// each of `named` (a tag of 2 for a user or 8 for a group, an id, permissions) and `mask`.
void GiveAccessList(const fs::path& folder,
                    const std::vector<std::tuple<std::uint16_t, std::uint32_t, std::uint16_t>>& named,
                    std::uint16_t mask) {
  const auto mode = static_cast<std::uint16_t>(fs::status(folder).permissions() & fs::perms::all);
  std::vector<std::tuple<std::uint16_t, std::uint32_t, std::uint16_t>> entries = {{0x01, 0xffffffff, mode >> 6 & 7},
                                                                                  {0x04, 0xffffffff, mode >> 3 & 7},
                                                                                  {0x10, 0xffffffff, mask},
                                                                                  {0x20, 0xffffffff, mode & 7}};
  entries.insert(entries.end(), named.begin(), named.end());
  std::ranges::sort(entries);
  std::string list = {2, 0, 0, 0};
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) list += static_cast<char>(value >> (8 * i) & 0xff);
  };
  for (const auto& [tag, id, permissions] : entries) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  }
  ASSERT_EQ(setxattr(folder.c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0)
      << std::strerror(errno);
}

/// Every file under `folder` that `user` owns, through no link.
std::vector<fs::path> FilesOf(const fs::path& folder, uid_t user) {
  std::vector<fs::path> found;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    struct stat status{};
    if (lstat(entry->path().c_str(), &status) == 0 && status.st_uid == user && S_ISREG(status.st_mode)) {
      found.push_back(entry->path());
    }
  }
  return found;
}

/// A new folder for the player's two folders, and one for the other user, who can reach the player's.
struct TwoUsers {
  TwoUsers() {
    fs::permissions(root.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    Accounts(fmt::format("player:x:{0}:{0}::/:/bin/sh\nother:x:{1}:{1}::/:/bin/sh\n", kPlayer, kOther),
             fmt::format("player:x:{}:\nother:x:{}:\n", kPlayer, kOther));
    for (const auto& [folder, user] : {std::pair{folders.top, kPlayer}, std::pair{folders.others, kOther}}) {
      fs::create_directory(folder);
      EXPECT_EQ(chown(folder.c_str(), user, user), 0);
      fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
  }

  /// The system's users and groups as the game is to find them.
  void Accounts(std::string_view users, std::string_view groups) const {
    Files::WriteAtomically(folders.users, users);
    Files::WriteAtomically(folders.groups, groups);
    for (const fs::path& file : {folders.users, folders.groups})
      fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }

  /// What the other user leaves for the game: `path` made a link to their bait, or another name of it.
  std::string Plant(const fs::path& path, bool asLink) const {
    return RunAs(kOther, [&]() -> std::string {
      const fs::path bait = folders.others / "bait";
      Files::WriteAtomically(bait, kBait);
      // As a planter who keeps it open would have it: anybody may write into it.
      fs::permissions(bait, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::add);
      // In the place of the player's file, where there is one.
      unlink(path.c_str());
      const int result = asLink ? symlink(bait.c_str(), path.c_str()) : link(bait.c_str(), path.c_str());
      return result == 0 ? "" : std::strerror(errno);
    });
  }

  /// Each file of the other user's still holds the bait alone.
  void ExpectBaitUntouched() const {
    for (const fs::path& file : FilesOf(root.Path(), kOther)) EXPECT_EQ(Files::Read(file), kBait) << file;
  }

  TemporaryFolder root;
  Folders folders{root.Path() / "player", root.Path() / "player/data", root.Path() / "player/cloud",
                  root.Path() / "other",  root.Path() / "passwd",      root.Path() / "group"};
};

TEST(Folders, NothingThatAnotherUserPlantsTakesASaveOrStopsOne) {
  if (geteuid() != 0) GTEST_SKIP() << "Only a superuser can run the game and the planter as two other users";
  const char* places[] = {
      "data/saves/wallet.sav",        "data/saves/wallet.sav.tmp",    "data/saves/wallet.sav.prev",
      "data/saves/journal",           "data/saves/journal.tmp",       "data/preferences.json",
      "data/preferences.json.tmp",    "data/journals/test.jsonl",     "cloud/cloud_documents.db",
      "cloud/cloud_documents.db-wal", "cloud/cloud_documents.db-shm", "cloud/cloud_documents.db-journal"};
  for (const char* place : places) {
    for (const bool asLink : {true, false}) {
      for (const bool whileTheGameRuns : {false, true}) {
        SCOPED_TRACE(fmt::format("{} {} {}", asLink ? "a link at" : "another user's file at", place,
                                 whileTheGameRuns ? "while the game runs" : "before the start"));
        const TwoUsers users;
        const Folders& folders = users.folders;
        const fs::path planted = folders.top / place;
        ASSERT_EQ(RunAs(kPlayer, [&] { return PlayAndCheck(folders, [] {}); }), "");
        if (!whileTheGameRuns) {
          // Open to all in an earlier state of the folder, and closed again as the start asks.
          const auto each = [&](fs::perms mode) {
            for (fs::path folder = planted.parent_path(); folder != folders.top; folder = folder.parent_path()) {
              fs::permissions(folder, mode);
            }
          };
          each(fs::perms::all);
          ASSERT_EQ(users.Plant(planted, asLink), "");
          each(fs::perms::owner_all);
          EXPECT_EQ(RunAs(kPlayer, [&] { return PlayAndCheck(folders, [] {}); }), "");
          EXPECT_TRUE(fs::exists(fs::symlink_status(planted.string() + ".bak"))) << "not set aside";
        } else {
          std::string planting = "not tried";
          EXPECT_EQ(PlayWhile(folders, [&] { planting = users.Plant(planted, asLink); }), "");
          // The game's folders are the player's alone.
          EXPECT_EQ(planting, std::strerror(EACCES));
        }
        struct stat status{};
        if (lstat(planted.c_str(), &status) == 0) {
          EXPECT_FALSE(S_ISLNK(status.st_mode));
          EXPECT_EQ(status.st_uid, kPlayer);
        }
        users.ExpectBaitUntouched();
      }
    }
  }
}

TEST(Folders, AFolderThatAnotherUserCouldWriteOrSwapIsRefusedAtTheStart) {
  if (geteuid() != 0) GTEST_SKIP() << "Only a superuser can run the game and the planter as two other users";
  struct Case {
    const char* name;
    /// Made ready by the system's administrator and the other user before the start.
    std::function<void(const TwoUsers&)> before;
    /// What the start says; empty when it goes on.
    const char* refusal;
    /// Whether the other user is in the player's own group.
    bool inTheGroup = false;
    /// Whether the other user joins the player's own group while the game runs, and swaps the data folder.
    bool joins = false;
  };
  const auto made = [](const fs::path& folder, uid_t owner, fs::perms mode) {
    fs::create_directories(folder);
    EXPECT_EQ(chown(folder.c_str(), owner, owner), 0);
    fs::permissions(folder, mode);
  };
  constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;
  // A folder of the player's alone with a file of the player's in it.
  const auto holding = [&](const fs::path& file, std::string_view bytes) {
    made(file.parent_path(), kPlayer, fs::perms::owner_all);
    Files::WriteAtomically(file, bytes);
    EXPECT_EQ(chown(file.c_str(), kPlayer, kPlayer), 0);
  };
  // The player's own group: the player's folders are that group's.
  const auto groupWritable = [](const TwoUsers& users) {
    fs::permissions(users.folders.top, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_exec);
  };
  const Case cases[] = {
      {"a cloud folder that every user can write, with another user's journal in it",
       [&](const TwoUsers& users) {
         made(users.folders.cloud, kPlayer, fs::perms::all | fs::perms::sticky_bit);
         EXPECT_EQ(users.Plant(users.folders.cloud / "cloud_documents.db-wal", /*asLink=*/false), "");
       },
       "can be written by every user"},
      {"a cloud folder of another user's", [&](const TwoUsers& users) { made(users.folders.cloud, kOther, kOpen); },
       "belongs to another user"},
      {"a data folder in a folder that every user can write",
       [&](const TwoUsers& users) { fs::permissions(users.folders.top, fs::perms::all); },
       "which every user can write, so it could be swapped"},
      {"a data folder in a folder that every user can write, but only the owner of a name can rename",
       [&](const TwoUsers& users) { fs::permissions(users.folders.top, fs::perms::all | fs::perms::sticky_bit); }, ""},
      {"a data folder in a folder that its owner's group can write, with another user listed in that group",
       [&](const TwoUsers& users) {
         groupWritable(users);
         users.Accounts(fmt::format("player:x:{0}:{0}::/:/bin/sh\nother:x:{1}:{1}::/:/bin/sh\n", kPlayer, kOther),
                        fmt::format("player:x:{}:other\nother:x:{}:\n", kPlayer, kOther));
       },
       "which the group player can write, other among its members", true},
      {"a data folder in a folder that its owner's group can write, which is another user's own group too",
       [&](const TwoUsers& users) {
         groupWritable(users);
         users.Accounts(fmt::format("player:x:{0}:{0}::/:/bin/sh\nother:x:{1}:{0}::/:/bin/sh\n", kPlayer, kOther),
                        fmt::format("player:x:{}:\n", kPlayer));
       },
       "which the group player can write, other among its members", true},
      {"a data folder in a folder that its owner's group can write, the group of the player alone", groupWritable, ""},
      {"a data folder in a folder that its owner's group can write, which another user joins while the game runs",
       groupWritable, "", false, true},
      {"a data folder in a folder whose access list lets another user write",
       [](const TwoUsers& users) { GiveAccessList(users.folders.top, {{0x02, kOther, 7}}, 7); },
       "which the user other can write, so it could be swapped"},
      {"a data folder in a folder whose access list lets a group with another user in it write",
       [](const TwoUsers& users) { GiveAccessList(users.folders.top, {{0x08, kOther, 7}}, 7); },
       "which the group other can write, other among its members"},
      {"a data folder two levels under a folder whose access list lets another user write",
       [](const TwoUsers& users) { GiveAccessList(users.root.Path(), {{0x02, kOther, 7}}, 7); },
       "which the user other can write, so it could be swapped"},
      {"a data folder in a folder whose access list lets another user write beyond its mask alone",
       [](const TwoUsers& users) { GiveAccessList(users.folders.top, {{0x02, kOther, 7}}, 5); }, ""},
      {"a data folder in a folder of the system's that the player cannot write",
       [](const TwoUsers& users) { EXPECT_EQ(chown(users.folders.top.c_str(), 0, 0), 0); }, "cannot be made in"},
      {"a cloud folder that holds another program's settings",
       [&](const TwoUsers& users) { holding(users.folders.cloud / ".quendelrc", "editor=vi\n"); },
       "holds other things"},
      {"a data folder that a kill left with only the draft of the game's mark",
       [&](const TwoUsers& users) { holding(users.folders.data / ".quendel.tmp", ""); }, ""},
      {"a data folder that holds other things",
       [&](const TwoUsers& users) {
         made(users.folders.data, kPlayer, kOpen);
         made(users.folders.data / "Documents", kPlayer, kOpen);
       },
       "holds other things and nothing of Quendel's"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const TwoUsers users;
    const Folders& folders = users.folders;
    each.before(users);
    std::string swap = "not tried";
    const fs::path old = folders.data.string() + " old";
    const std::string said = PlayWhile(
        folders,
        [&] {
          // As the system's administrator would let them.
          if (each.joins) {
            users.Accounts(fmt::format("player:x:{0}:{0}::/:/bin/sh\nother:x:{1}:{1}::/:/bin/sh\n", kPlayer, kOther),
                           fmt::format("player:x:{}:other\nother:x:{}:\n", kPlayer, kOther));
          }
          // The other user puts a folder of their own in the data folder's place.
          swap = RunAs(
              kOther,
              [&]() -> std::string {
                const fs::path elsewhere = folders.others / "elsewhere";
                fs::create_directory(elsewhere);
                fs::permissions(elsewhere, fs::perms::all);
                if (rename(folders.data.c_str(), old.c_str()) != 0) return std::strerror(errno);
                return symlink(elsewhere.c_str(), folders.data.c_str()) == 0 ? "" : std::strerror(errno);
              },
              each.inTheGroup || each.joins ? std::vector<gid_t>{kPlayer} : std::vector<gid_t>{});
        },
        [&] {
          // So that the restart finds all that the game saved after the swap where the game had opened it.
          if (!each.joins || swap != "") return;
          fs::remove(folders.data);
          fs::rename(old, folders.data);
          users.Accounts(fmt::format("player:x:{0}:{0}::/:/bin/sh\nother:x:{1}:{1}::/:/bin/sh\n", kPlayer, kOther),
                         fmt::format("player:x:{}:\nother:x:{}:\n", kPlayer, kOther));
        });
    if (*each.refusal) {
      EXPECT_NE(said.find(each.refusal), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
      // A swap that the folders above allow changes nothing once the game runs.
      if (!each.joins) EXPECT_NE(swap, "") << "swapped";
      if (each.joins) EXPECT_EQ(swap, "");
    }
    EXPECT_EQ(FilesOf(folders.others, kPlayer), std::vector<fs::path>());
    // Nothing of a folder that the game refused is changed.
    if (fs::exists(folders.data / "Documents")) {
      EXPECT_EQ(fs::status(folders.data / "Documents").permissions() & fs::perms::all, kOpen);
    }
    users.ExpectBaitUntouched();
  }
}

TEST(Folders, ALockThatAnotherUserTookBeforeTheStartStopsNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "Only a superuser can run the game and the planter as two other users";
  const TwoUsers users;
  const Folders& folders = users.folders;
  // Made by hand for the game, open to all, with a lock file of an earlier state that any user could open.
  constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
  fs::create_directory(folders.data);
  Files::WriteAtomically(folders.data / ".quendel", "Quendel keeps its data folder here.\n");
  Files::WriteAtomically(folders.data / ".lock", "");
  for (const fs::path& made : {folders.data, folders.data / ".quendel", folders.data / ".lock"}) {
    ASSERT_EQ(chown(made.c_str(), kPlayer, kPlayer), 0);
    fs::permissions(made, kOpen);
  }
  fs::permissions(folders.data / ".lock", fs::perms::owner_write, fs::perm_options::add);
  const Signal holding, release;
  Child holder(kOther, [&]() -> std::string {
    std::string said;
    std::vector<Descriptor> held;
    for (const fs::path& path : {folders.data, folders.data / ".lock"}) {
      held.emplace_back(path, O_RDONLY);
      if (!held.back() || flock(held.back().Number(), LOCK_EX | LOCK_NB) != 0) said += std::strerror(errno);
    }
    holding.Raise('h');
    release.Await();
    return said;
  });
  holding.Await();
  EXPECT_EQ(RunAs(kPlayer, [&] { return PlayAndCheck(folders, [] {}); }), "");
  release.Raise('x');
  EXPECT_EQ(holder.Said(), "");
}

}  // namespace
