#include "engine/storage/data_folder.h"

#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <list>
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

/// The folders that the start opened, and the lock, for as long as the application runs.
AppLocal<std::list<Descriptor>> held;
/// The path through which the data folder is reached once it is opened.
AppLocal<fs::path> reached;
/// A file of the game's own in the data folder, which only the player can open. The system lifts the lock when the
/// process dies.
constexpr std::string_view kLock = ".lock";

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

/// An entry of a folder's access list: who (`tag`, and `id` for a named user or group) may do what.
struct AccessEntry {
  std::uint16_t tag = 0, permissions = 0;
  std::uint32_t id = 0;
};

constexpr std::uint16_t kOwningGroup = 0x04, kNamedUser = 0x02, kNamedGroup = 0x08, kMask = 0x10;
constexpr std::uint16_t kWrite = 2;

/// The entries of the folder's access list as the system keeps them, or nothing when its mode says all. Throws when the
/// list is in a form that this reader does not know.
std::vector<AccessEntry> AccessList(const Descriptor& folder, const fs::path& shown) {
  // Read by a path through the descriptor: a folder that the player may only pass through opens for nothing else.
  const std::string path = folder.Reach().string();
  constexpr const char* kList = "system.posix_acl_access";
  const ssize_t size = getxattr(path.c_str(), kList, nullptr, 0);
  if (size <= 0) return {};
  std::string bytes(size, '\0');
  bytes.resize(std::max<ssize_t>(getxattr(path.c_str(), kList, bytes.data(), bytes.size()), 0));
  // Little-endian, as the system keeps it.
  const auto number = [&](std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  constexpr std::size_t kHead = 4, kEntry = 8;
  if (bytes.size() < kHead || number(0, 4) != 2 || (bytes.size() - kHead) % kEntry != 0) {
    throw StorageError(fmt::format("Cannot read the access list of {}", shown.string()));
  }
  std::vector<AccessEntry> entries;
  for (std::size_t at = kHead; at < bytes.size(); at += kEntry) {
    entries.push_back(
        {static_cast<std::uint16_t>(number(at, 2)), static_cast<std::uint16_t>(number(at + 2, 2)), number(at + 4, 4)});
  }
  return entries;
}

std::string UserName(uid_t user) {
  std::string name = std::to_string(user);
  ForEachAccount(
      [&](const passwd& entry) {
        if (entry.pw_uid == user) name = entry.pw_name;
      },
      [](const group&) {});
  return name;
}

/// Who could rename a folder's names, or put a link in the place of one, other than the player and the system.
std::string SwapperOf(const Descriptor& folder, const struct stat& status, const fs::path& shown) {
  if (IsOthers(status.st_uid) && status.st_uid != 0) return "belongs to another user";
  // In a sticky folder only the owner of a name may rename it.
  if ((status.st_mode & S_ISVTX) != 0) return {};
  if ((status.st_mode & S_IWOTH) != 0) return "every user can write";
  const std::vector<AccessEntry> list = AccessList(folder, shown);
  if (list.empty()) return (status.st_mode & S_IWGRP) != 0 ? OthersWritingThrough(status.st_gid) : "";
  // With a list, the mode's group bits are its mask, and the owning group has an entry of its own.
  const auto mask = std::ranges::find(list, kMask, &AccessEntry::tag);
  const std::uint16_t allowed = mask == list.end() ? 7 : mask->permissions;
  for (const AccessEntry& entry : list) {
    if ((entry.permissions & allowed & kWrite) == 0) continue;
    std::string writer;
    if (entry.tag == kNamedUser && IsOthers(entry.id) && entry.id != 0) {
      writer = fmt::format("the user {} can write", UserName(entry.id));
    } else if (entry.tag == kOwningGroup) {
      writer = OthersWritingThrough(status.st_gid);
    } else if (entry.tag == kNamedGroup) {
      writer = OthersWritingThrough(entry.id);
    }
    if (!writer.empty()) return writer;
  }
  return {};
}

/// The most links followed on the way to a folder, as the system allows.
constexpr int kMostLinks = 40;

/// Opens `folder`, each folder on the way in the one before it, from the root or from a folder opened before (by a path
/// that `Descriptor::Reach` gave). A link on the way is followed only when it is the player's or the system's; what is
/// missing is made, the player's alone. Throws, with a message for the player, when another user could change a
/// folder on the way, or when something on the way cannot be made or opened, or is not a folder. The folder opened
/// need not be the player's: the caller looks at it.
Descriptor Walk(const fs::path& folder, const Use& use) {
  const fs::path shown = Files::Shown(folder);
  const auto refusal = [&](std::string_view why) {
    return StorageError(fmt::format("The {} {} {}. Name a folder that lies in folders of your own with {}.", use.name,
                                    shown.string(), why, use.option));
  };
  // Each folder passed, with how messages name it.
  std::vector<std::pair<Descriptor, fs::path>> trail;
  const auto fromTheRoot = [&] {
    trail.clear();
    trail.emplace_back(Descriptor("/", O_PATH | O_DIRECTORY), "/");
  };
  // The names still to walk, the next one last.
  std::vector<std::string> names;
  auto part = folder.begin();
  if (folder.native() != shown.native()) {
    // In a folder that the start has opened and checked already: "/", "proc", "self", "fd" and its number.
    fs::path base;
    for (int i = 0; i < 5; ++i) base /= *part++;
    trail.emplace_back(Descriptor(base, O_PATH | O_DIRECTORY), Files::Shown(base));
  } else {
    fromTheRoot();
    ++part;
  }
  for (; part != folder.end(); ++part) names.push_back(part->string());
  if (!trail.back().first) throw refusal(fmt::format("cannot be opened: {}", std::strerror(errno)));
  std::ranges::reverse(names);
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.back());
    names.pop_back();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (trail.size() > 1) trail.pop_back();
      continue;
    }
    const auto& [above, aboveShown] = trail.back();
    struct stat status{};
    if (fstat(above.Number(), &status) != 0) throw refusal(fmt::format("cannot be opened: {}", std::strerror(errno)));
    if (const std::string swapper = SwapperOf(above, status, aboveShown); !swapper.empty()) {
      throw refusal(fmt::format("lies in {}, which {}, so it could be swapped for another folder while {} runs",
                                aboveShown.string(), swapper, Name()));
    }
    const fs::path here = aboveShown / name;
    Descriptor step(above, name, O_PATH | O_NOFOLLOW);
    if (!step && errno == ENOENT) {
      // Never by its name: whatever another user has put there since it was missing is looked at as it is.
      if (mkdirat(above.Number(), name.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        throw refusal(fmt::format("cannot be made in {}: {}", aboveShown.string(), std::strerror(errno)));
      }
      step = Descriptor(above, name, O_PATH | O_NOFOLLOW);
    }
    if (!step || fstat(step.Number(), &status) != 0) {
      throw refusal(fmt::format("cannot be opened at {}: {}", here.string(), std::strerror(errno)));
    }
    if (S_ISLNK(status.st_mode)) {
      if (IsOthers(status.st_uid) && status.st_uid != 0) {
        throw refusal(
            fmt::format("lies in {}, which is a symbolic link of another user's, so it could be swapped for "
                        "another folder while {} runs",
                        here.string(), Name()));
      }
      std::array<char, PATH_MAX> target;
      const ssize_t size = readlinkat(step.Number(), "", target.data(), target.size());
      if (size <= 0 || ++links > kMostLinks) {
        throw refusal(
            fmt::format("cannot be opened at {}: {}", here.string(), std::strerror(size <= 0 ? errno : ELOOP)));
      }
      const fs::path leads(std::string(target.data(), size));
      if (leads.is_absolute()) fromTheRoot();
      std::vector<std::string> parts;
      for (const fs::path& part : leads.relative_path()) parts.push_back(part.string());
      names.insert(names.end(), parts.rbegin(), parts.rend());
      continue;
    }
    if (!S_ISDIR(status.st_mode)) throw refusal(fmt::format("cannot be used: {} is not a folder", here.string()));
    trail.emplace_back(std::move(step), here);
  }
  return std::move(trail.back().first);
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

void Tighten(const Descriptor& folder, const struct stat& status) {
  // Where that fails, the folder serves as the start let it pass.
  if ((status.st_mode & kOthers) != 0) fchmod(folder.Number(), status.st_mode & ~kOthers);
}

void Refuse(const std::string& refusal) {
  if (!refusal.empty()) throw StorageError(refusal);
}

}  // namespace

fs::path Inspect(const fs::path& named, const Use& use) {
  std::error_code error;
  const fs::path folder = named.is_absolute() ? named : fs::absolute(named, error);
  const fs::path shown = Files::Shown(folder);
  Descriptor opened = Walk(folder, use);
  struct stat status{};
  if (fstat(opened.Number(), &status) != 0) {
    throw StorageError(fmt::format("Cannot use the {} {}: {}", use.name, shown.string(), std::strerror(errno)));
  }
  Refuse(Refusal(shown, use, shown, status));
  // The folder was found by a path for the last time: from here on it is reached through what was opened.
  opened = Descriptor(opened, ".", O_RDONLY | O_DIRECTORY);
  const fs::path reached = opened.Reach();
  if (struct stat through{}; !opened || stat(reached.c_str(), &through) != 0 || through.st_dev != status.st_dev ||
                             through.st_ino != status.st_ino) {
    throw StorageError(fmt::format("The {} {} cannot be reached through {}, so {} cannot keep to it. Is /proc mounted?",
                                   use.name, shown.string(), reached.string(), Name()));
  }
  if (!IsTheGames(reached, use)) {
    throw StorageError(fmt::format(
        "The {} {} holds other things and nothing of {}'s, so {} does not use it. Name an empty or a new folder with "
        "{}.",
        use.name, shown.string(), Name(), Name(), use.option));
  }

  // Each folder in it is checked before any is changed.
  std::vector<fs::path> own;
  for (auto entry = fs::directory_iterator(reached, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    struct stat inside{};
    if (lstat(entry->path().c_str(), &inside) != 0) continue;
    const fs::path name = shown / entry->path().filename();
    std::error_code ignored;
    if (S_ISLNK(inside.st_mode) && fs::is_directory(entry->path(), ignored)) {
      throw StorageError(fmt::format(
          "{} in the {} is a symbolic link to a folder elsewhere, and {} follows none. Remove the link, or name "
          "another folder with {}.",
          name.string(), use.name, Name(), use.option));
    }
    if (S_ISDIR(inside.st_mode)) {
      Refuse(Refusal(shown, use, name, inside));
      if (std::ranges::find(use.ownFolders, entry->path().filename().string()) != use.ownFolders.end()) {
        own.push_back(entry->path().filename());
      }
    }
  }
  // Only what the game made: what lies deeper is made the player's on the way to each file that it writes.
  Tighten(opened, status);
  for (const fs::path& name : own) {
    const Descriptor inside(opened, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (inside && fstat(inside.Number(), &status) == 0) Tighten(inside, status);
  }

  if (struct stat mark{}; fstatat(opened.Number(), kMark.data(), &mark, AT_SYMLINK_NOFOLLOW) != 0 &&
                          faccessat(opened.Number(), ".", W_OK, AT_EACCESS) == 0) {
    try {
      Files::WriteAtomically(reached / kMark, MarkOf(use), Files::Survives::Crash);
    } catch (const StorageError& problem) {
      Log::Warning("The {} {} could not be marked as {}'s: {}", use.name, shown.string(), Name(), problem.what());
    }
  }
  held->push_back(std::move(opened));
  return reached;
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
  const fs::path& named = Application::Current().Options().dataFolder;
  if (named.empty()) return;
  *reached = Inspect(
      named, {.name = "data folder", .option = "--data-dir", .holdsEarlierData = HoldsSaves, .ownFolders = {"saves"}});
  const fs::path file = *reached / kLock;
  // A lock that another user could open, they could hold for ever.
  Files::SetAsideUnlessOwn(file, Files::Others::MayNot);
  Descriptor lock(file, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK);
  // A folder that cannot be written holds no save that two copies could spoil.
  if (!lock) lock = Descriptor(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  struct stat status{};
  if (lock && fstat(lock.Number(), &status) == 0 && S_ISREG(status.st_mode) && !IsOthers(status.st_uid) &&
      flock(lock.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw StorageError(
        fmt::format("{} is already running with the data folder {}. Close it, or name another folder with --data-dir.",
                    Name(), named.string()));
  }
  held->push_back(std::move(lock));
  if (!IsWritable()) {
    Log::Warning("The data folder {} cannot be written, so progress will not be saved", named.string());
    StorageTrouble::Report(StorageTrouble::Kind::ReadOnlyFolder);
  }
}

const fs::path& Path() { return reached->empty() ? Application::Current().Options().dataFolder : *reached; }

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
      if (errno != ENOENT)
        throw StorageError(fmt::format("Cannot use {}: {}", Files::Shown(step), std::strerror(errno)));
      Files::MakeFolder(step);
    } else if (S_ISLNK(status.st_mode)) {
      throw StorageError(
          fmt::format("Cannot use {}: it is a symbolic link, which is not followed", Files::Shown(step)));
    } else if (!S_ISDIR(status.st_mode)) {
      throw StorageError(fmt::format("Cannot use {}: it is not a folder", Files::Shown(step)));
    } else if (IsOthers(status.st_uid)) {
      throw StorageError(fmt::format("Cannot use {}: it belongs to another user", Files::Shown(step)));
    } else if ((status.st_mode & kOthers) != 0) {
      // Where that fails, the folder serves as it is.
      chmod(step.c_str(), status.st_mode & ~kOthers);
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
  if (error) throw StorageError(fmt::format("Cannot delete {}: {}", Files::Shown(fileOrFolder), error.message()));
}

}  // namespace engine::DataFolder
