#include "engine/storage/data_folder.h"

#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/data/crypto.h"
#include "engine/storage/descriptor.h"
#include "engine/storage/files.h"
#include "engine/storage/storage_trouble.h"
#include "engine/text/strings.h"

namespace engine::DataFolder {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

/// The lock is on the folder itself: that needs no leave to write, and the system lifts it when the process dies.
AppLocal<std::optional<Descriptor>> lock;

fs::path FolderNamedBy(const char* variable) {
  const char* value = std::getenv(variable);
  return value && fs::path(value).is_absolute() ? value : "";
}

/// Never relative to wherever the program happened to be started.
void RequireFolder() {
  if (Path().empty()) throw StorageError("The application has no data folder");
}

Files::Survives Survival() {
  // Tests and tools save thousands of times, into folders that they throw away.
  return Application::Current().Options().stepped ? Files::Survives::Crash : Files::Survives::PowerCut;
}

const std::string& Name() { return Application::Current().Options().name; }

/// What marks a folder as the game's.
constexpr std::string_view kMark = ".quendel";

bool IsOthers(uid_t owner) { return owner != geteuid(); }

/// Why a folder of the data may not be used, or nothing. Others could change the player's progress in it, or make
/// the game write where they choose.
std::string Refusal(const fs::path& top, const Use& use, const fs::path& folder, const struct stat& status) {
  const std::string which = folder == top ? fmt::format("The {} {}", use.name, folder.string())
                                          : fmt::format("The folder {} in the {}", folder.string(), use.name);
  if (IsOthers(status.st_uid)) {
    return fmt::format("{} belongs to another user, so {} does not use it. Name a folder of your own with {}.", which,
                       Name(), use.option);
  }
  if ((status.st_mode & S_IWOTH) != 0) {
    return fmt::format(
        "{} can be written by every user, so {} does not use it. Make it yours alone (chmod 700), or name "
        "another folder with {}.",
        which, Name(), use.option);
  }
  return {};
}

/// Calls `each` with every entry of one of the system's account databases: the one in `file`, where a test names one.
template <class Entry>
void ForEachIn(const fs::path& file, void (*rewind)(), Entry* (*next)(), void (*close)(), Entry* (*nextIn)(FILE*),
               const std::function<void(const Entry&)>& each) {
  if (file.empty()) {
    rewind();
    while (const Entry* entry = next()) each(*entry);
    close();
  } else if (FILE* in = std::fopen(file.c_str(), "re")) {
    while (const Entry* entry = nextIn(in)) each(*entry);
    std::fclose(in);
  }
}

/// Calls `eachUser` with every user of the system, then `eachGroup` with every group.
void ForEachAccount(const std::function<void(const passwd&)>& eachUser,
                    const std::function<void(const group&)>& eachGroup) {
  const AppOptions& options = Application::Current().Options();
  ForEachIn<passwd>(options.usersFile, setpwent, getpwent, endpwent, fgetpwent, eachUser);
  ForEachIn<group>(options.groupsFile, setgrent, getgrent, endgrent, fgetgrent, eachGroup);
}

/// "the group G can write, U among its members" when a user other than the player and the system can write through
/// the group: one of its listed members, or a user whose own group it is. Nothing when none can.
std::string OthersWritingThrough(gid_t group) {
  const uid_t player = geteuid();
  const auto isOther = [&](uid_t user) { return user != player && user != 0; };
  std::map<std::string, uid_t, std::less<>> users;
  std::string groupName = std::to_string(group), other;
  ForEachAccount(
      [&](const passwd& user) {
        users.emplace(user.pw_name, user.pw_uid);
        if (user.pw_gid == group && isOther(user.pw_uid) && other.empty()) other = user.pw_name;
      },
      [&](const struct group& entry) {
        if (entry.gr_gid != group) return;
        groupName = entry.gr_name;
        for (char** member = entry.gr_mem; *member && other.empty(); ++member) {
          // One whom the system does not know might be anybody.
          const auto found = users.find(*member);
          if (found == users.end() || isOther(found->second)) other = *member;
        }
      });
  return other.empty() ? "" : fmt::format("the group {} can write, {} among its members", groupName, other);
}

/// Who could rename a folder above the data, or put a link in its place, other than the player and the system.
std::string SwapperOf(const struct stat& status) {
  if (IsOthers(status.st_uid) && status.st_uid != 0) return "belongs to another user";
  // In a sticky folder only the owner of a name may rename it.
  if ((status.st_mode & S_ISVTX) != 0) return {};
  if ((status.st_mode & S_IWOTH) != 0) return "every user can write";
  if ((status.st_mode & S_IWGRP) != 0) return OthersWritingThrough(status.st_gid);
  return {};
}

/// Why another user could swap the folder for one of their choice, by a folder above it or a link on the way, or
/// nothing. The folder need not exist yet.
std::string SwapRefusal(const fs::path& folder, const Use& use) {
  std::error_code error;
  const fs::path paths[] = {fs::absolute(folder, error), fs::weakly_canonical(folder, error)};
  for (const fs::path& path : paths) {
    for (fs::path step = path; !step.empty(); step = step.parent_path()) {
      struct stat status{};
      std::string swapper;
      fs::path above = step.parent_path();
      if (lstat(step.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && IsOthers(status.st_uid) &&
          status.st_uid != 0) {
        swapper = "is a symbolic link of another user's";
        above = step;
      } else if (step != path && stat(step.c_str(), &status) == 0) {
        swapper = SwapperOf(status);
        above = step;
      }
      if (!swapper.empty()) {
        return fmt::format(
            "The {} {} lies in {}, which {}, so it could be swapped for another folder while {} runs. Name a folder "
            "that lies in folders of your own with {}.",
            use.name, folder.string(), above.string(), swapper, Name(), use.option);
      }
      if (step == step.parent_path()) break;
    }
  }
  return {};
}

/// The first line of the mark, which names the folder's use.
std::string MarkOpening() { return fmt::format("{} keeps its ", Name()); }

std::string MarkOf(const Use& use) { return fmt::format("{}{} here.\n", MarkOpening(), use.name); }

/// What a file of the player's, if it is one, holds; nothing when it is larger than `most`.
std::optional<std::string> SmallFile(const fs::path& file, std::size_t most) {
  struct stat status{};
  if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::size_t>(status.st_size) > most) {
    return std::nullopt;
  }
  try {
    return Files::Read(file, Files::Links::Refuse);
  } catch (const StorageError&) {
    return std::nullopt;
  }
}

/// The mark as the game writes it, for any of its folders: the same folder may serve as two.
bool IsMark(const fs::path& file) {
  const std::optional<std::string> text = SmallFile(file, 256);
  return text && text->starts_with(MarkOpening()) && text->ends_with(" here.\n") &&
         std::ranges::count(*text, '\n') == 1;
}

/// Whether the folder holds nothing, the game's mark, what an earlier version wrote there, or only the part of the
/// mark's draft that a kill left while the mark was first written.
bool IsTheGames(const fs::path& folder, const Use& use) {
  std::error_code error;
  std::vector<std::string> names;
  for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  if (names.empty() || IsMark(folder / kMark)) return true;
  if (const fs::path draft = folder / (std::string(kMark) + ".tmp"); names.size() == 1 && folder / names[0] == draft) {
    const std::optional<std::string> text = SmallFile(draft, 256);
    return text && MarkOf(use).starts_with(*text);
  }
  return use.holdsEarlierData && use.holdsEarlierData(folder);
}

/// Whether the folder holds a save as the save store writes it: its form and its checksum are checked where no
/// password is needed, and an enciphered one is at least long enough for its nonce and tag.
bool HoldsSaves(const fs::path& folder) {
  const fs::path saves = folder / "saves";
  if (struct stat status{}; lstat(saves.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || IsOthers(status.st_uid)) {
    return false;
  }
  constexpr std::size_t kLargest = 64 << 20, kSealing = 24 + 16;
  std::error_code error;
  for (auto entry = fs::directory_iterator(saves, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const std::size_t stem = name.ends_with(".sav") ? name.size() - 4 : name.find(".sav.prev");
    if (stem == std::string::npos || !name.substr(stem).starts_with(".sav")) continue;
    const std::optional<std::string> packed = SmallFile(entry->path(), kLargest);
    if (!packed) continue;
    if (packed->starts_with("QSE1") && packed->size() > 4 + kSealing) return true;
    constexpr std::size_t kDigest = 32;
    if (packed->starts_with("QSP1") && packed->size() >= 4 + kDigest) {
      const std::string key = Strings::PercentDecode(name.substr(0, stem));
      const std::string_view bytes = std::string_view(*packed).substr(4 + kDigest);
      if (packed->substr(4, kDigest) == Crypto::Sha256(Crypto::Sha256(key).append(bytes))) return true;
    }
  }
  return false;
}

void Tighten(const fs::path& folder, const struct stat& status) {
  // Where that fails, the folder serves as the start let it pass.
  if ((status.st_mode & kOthers) != 0) chmod(folder.c_str(), status.st_mode & ~kOthers);
}

void Refuse(const std::string& refusal) {
  if (!refusal.empty()) throw StorageError(refusal);
}

}  // namespace

void Inspect(const fs::path& folder, const Use& use) {
  // Before anything is made: a link on the way could lead anywhere.
  Refuse(SwapRefusal(folder, use));
  if (struct stat status{}; stat(folder.c_str(), &status) != 0) {
    try {
      Files::MakeFolder(folder);
    } catch (const StorageError&) {
      // Then it cannot be written, which its user says.
    }
  }
  struct stat status{};
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
  Refuse(Refusal(folder, use, folder, status));
  Refuse(SwapRefusal(folder, use));
  if (!IsTheGames(folder, use)) {
    throw StorageError(fmt::format(
        "The {} {} holds other things and nothing of {}'s, so {} does not use it. Name an empty or a new folder with "
        "{}.",
        use.name, folder.string(), Name(), Name(), use.option));
  }

  // Each folder in it is checked before any is changed.
  std::vector<fs::path> own;
  std::error_code error;
  for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    struct stat inside{};
    if (lstat(entry->path().c_str(), &inside) != 0) continue;
    std::error_code ignored;
    if (S_ISLNK(inside.st_mode) && fs::is_directory(entry->path(), ignored)) {
      throw StorageError(fmt::format(
          "{} in the {} is a symbolic link to a folder elsewhere, and {} follows none. Remove the link, or name "
          "another folder with {}.",
          entry->path().string(), use.name, Name(), use.option));
    }
    if (S_ISDIR(inside.st_mode)) {
      Refuse(Refusal(folder, use, entry->path(), inside));
      if (std::ranges::find(use.ownFolders, entry->path().filename().string()) != use.ownFolders.end()) {
        own.push_back(entry->path());
      }
    }
  }
  // Only what the game made: what lies deeper is made the player's on the way to each file that it writes.
  Tighten(folder, status);
  for (const fs::path& inside : own) {
    if (lstat(inside.c_str(), &status) == 0) Tighten(inside, status);
  }

  if (struct stat mark{}; lstat((folder / kMark).c_str(), &mark) != 0 && access(folder.c_str(), W_OK) == 0) {
    try {
      Files::WriteAtomically(folder / kMark, MarkOf(use), Files::Survives::Crash);
    } catch (const StorageError& problem) {
      Log::Warning("The {} {} could not be marked as {}'s: {}", use.name, folder.string(), Name(), problem.what());
    }
  }
}

bool Begins(const fs::path& file, std::string_view bytes) {
  const Descriptor in(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  struct stat status{};
  if (!in || fstat(in.Number(), &status) != 0 || !S_ISREG(status.st_mode) || IsOthers(status.st_uid)) return false;
  std::string read(bytes.size(), '\0');
  return pread(in.Number(), read.data(), read.size(), 0) == static_cast<ssize_t>(read.size()) && read == bytes;
}

fs::path Default(std::string_view name) {
  if (const fs::path data = FolderNamedBy("XDG_DATA_HOME"); !data.empty()) return data / name;
  if (const fs::path home = FolderNamedBy("HOME"); !home.empty()) return home / ".local/share" / name;
  throw StorageError("There is no home folder to keep saved games in. Name a folder with --data-dir.");
}

void Claim() {
  if (Path().empty()) return;
  Inspect(Path(),
          {.name = "data folder", .option = "--data-dir", .holdsEarlierData = HoldsSaves, .ownFolders = {"saves"}});
  const Descriptor& folder = lock->emplace(Path(), O_RDONLY | O_DIRECTORY);
  if (folder && flock(folder.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw StorageError(
        fmt::format("{} is already running with the data folder {}. Close it, or name another folder with --data-dir.",
                    Name(), Path().string()));
  }
  if (!IsWritable()) {
    Log::Warning("The data folder {} cannot be written, so progress will not be saved", Path().string());
    StorageTrouble::Report(StorageTrouble::Kind::ReadOnlyFolder);
  }
}

const fs::path& Path() { return Application::Current().Options().dataFolder; }

bool IsWritable() { return access((Path() / "").c_str(), W_OK) == 0; }

std::string Read(const fs::path& file) { return Files::Read(file, Files::Links::Refuse); }

void MakeFolder(const fs::path& folder) {
  const fs::path within = folder.lexically_relative(Path());
  if (Path().empty() || within.empty() || *within.begin() == "..") return Files::MakeFolder(folder);
  fs::path step = Path();
  for (const fs::path& part : within) {
    if (part == ".") continue;
    step /= part;
    struct stat status{};
    if (lstat(step.c_str(), &status) != 0) {
      if (errno != ENOENT) throw StorageError(fmt::format("Cannot use {}: {}", step.string(), std::strerror(errno)));
      Files::MakeFolder(step);
    } else if (S_ISLNK(status.st_mode)) {
      throw StorageError(fmt::format("Cannot use {}: it is a symbolic link, which is not followed", step.string()));
    } else if (!S_ISDIR(status.st_mode)) {
      throw StorageError(fmt::format("Cannot use {}: it is not a folder", step.string()));
    } else if (IsOthers(status.st_uid)) {
      throw StorageError(fmt::format("Cannot use {}: it belongs to another user", step.string()));
    } else {
      Tighten(step, status);
    }
  }
}

void Write(const fs::path& file, std::string_view bytes) {
  if (Application::Current().IsAbandoned()) return;
  RequireFolder();
  MakeFolder(file.parent_path());
  Files::WriteAtomically(file, bytes, Survival());
}

std::string WriteKeepingCopy(const fs::path& file, std::string_view bytes, const fs::path& copy) {
  if (Application::Current().IsAbandoned()) return {};
  RequireFolder();
  MakeFolder(file.parent_path());
  return Files::WriteKeepingCopy(file, bytes, copy, Survival());
}

void Remove(const fs::path& fileOrFolder) {
  if (Application::Current().IsAbandoned()) return;
  RequireFolder();
  std::error_code error;
  fs::remove_all(fileOrFolder, error);
  if (error) throw StorageError(fmt::format("Cannot delete {}: {}", fileOrFolder.string(), error.message()));
}

}  // namespace engine::DataFolder
