#include "engine/storage/data_folder.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/storage/descriptor.h"
#include "engine/storage/files.h"
#include "engine/storage/storage_trouble.h"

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

/// Who could rename a folder above the data, or put a link in its place, other than the player and the system.
std::string_view SwapperOf(const struct stat& status) {
  if (IsOthers(status.st_uid) && status.st_uid != 0) return "belongs to another user";
  // In a sticky folder only the owner of a name may rename it.
  if ((status.st_mode & S_ISVTX) != 0) return {};
  if ((status.st_mode & S_IWOTH) != 0) return "every user can write";
  if ((status.st_mode & S_IWGRP) != 0 && status.st_gid != getegid()) return "other users can write";
  return {};
}

/// Why another user could swap the folder for one of their choice, by a folder above it or a link on the way, or
/// nothing.
std::string SwapRefusal(const fs::path& folder, const Use& use) {
  std::error_code error;
  const fs::path paths[] = {fs::absolute(folder, error), fs::canonical(folder, error)};
  for (const fs::path& path : paths) {
    for (fs::path step = path; !step.empty(); step = step.parent_path()) {
      struct stat status{};
      std::string_view swapper;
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

/// Whether the folder holds nothing, or something that only the game puts there.
bool IsTheGames(const fs::path& folder, const Use& use) {
  std::error_code error;
  bool empty = true;
  for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Its draft too, which a kill while it was written leaves.
    if (name.starts_with(kMark) || std::ranges::find(use.earlierMarks, name) != use.earlierMarks.end()) return true;
    empty = false;
  }
  return empty;
}

void Tighten(const fs::path& folder, const struct stat& status) {
  // Where that fails, the folder serves as the start let it pass.
  if ((status.st_mode & kOthers) != 0) chmod(folder.c_str(), status.st_mode & ~kOthers);
}

}  // namespace

void Inspect(const fs::path& folder, const Use& use) {
  if (struct stat status{}; stat(folder.c_str(), &status) != 0) {
    try {
      Files::MakeFolder(folder);
    } catch (const StorageError&) {
      // Then it cannot be written, which its user says.
    }
  }
  struct stat status{};
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
  if (const std::string refusal = Refusal(folder, use, folder, status); !refusal.empty()) throw StorageError(refusal);
  if (const std::string refusal = SwapRefusal(folder, use); !refusal.empty()) throw StorageError(refusal);
  if (!IsTheGames(folder, use)) {
    throw StorageError(fmt::format(
        "The {} {} holds other things and nothing of {}'s, so {} does not use it. Name an empty or a new folder with "
        "{}.",
        use.name, folder.string(), Name(), Name(), use.option));
  }
  Tighten(folder, status);

  // Only the folders that the game made: what lies deeper is checked on the way to each file that it writes.
  std::error_code error;
  for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    if (lstat(entry->path().c_str(), &status) != 0) continue;
    std::error_code ignored;
    if (S_ISLNK(status.st_mode) && fs::is_directory(entry->path(), ignored)) {
      throw StorageError(fmt::format(
          "{} in the {} is a symbolic link to a folder elsewhere, and {} follows none. Remove the link, or name "
          "another folder with {}.",
          entry->path().string(), use.name, Name(), use.option));
    }
    if (S_ISDIR(status.st_mode)) {
      if (const std::string refusal = Refusal(folder, use, entry->path(), status); !refusal.empty()) {
        throw StorageError(refusal);
      }
      Tighten(entry->path(), status);
    }
  }

  if (struct stat mark{}; lstat((folder / kMark).c_str(), &mark) != 0 && access(folder.c_str(), W_OK) == 0) {
    try {
      Files::WriteAtomically(folder / kMark, fmt::format("{} keeps its {} here.\n", Name(), use.name),
                             Files::Survives::Crash);
    } catch (const StorageError& problem) {
      Log::Warning("The {} {} could not be marked as {}'s: {}", use.name, folder.string(), Name(), problem.what());
    }
  }
}

fs::path Default(std::string_view name) {
  if (const fs::path data = FolderNamedBy("XDG_DATA_HOME"); !data.empty()) return data / name;
  if (const fs::path home = FolderNamedBy("HOME"); !home.empty()) return home / ".local/share" / name;
  throw StorageError("There is no home folder to keep saved games in. Name a folder with --data-dir.");
}

void Claim() {
  if (Path().empty()) return;
  Inspect(Path(), {.name = "data folder", .option = "--data-dir", .earlierMarks = {"preferences.json", "saves"}});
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
