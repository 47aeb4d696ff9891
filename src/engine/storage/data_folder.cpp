#include "engine/storage/data_folder.h"

#include <sys/file.h>
#include <sys/stat.h>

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

/// Why a folder of the data may not be used, or nothing. Others could change the player's progress in it, or make
/// the game write where they choose.
std::string Refusal(const fs::path& folder, const struct stat& status) {
  const std::string which = folder == Path() ? fmt::format("The data folder {}", folder.string())
                                             : fmt::format("The folder {} in the data folder", folder.string());
  if (status.st_uid != geteuid()) {
    return fmt::format("{} belongs to another user, so {} does not use it. Name a folder of your own with --data-dir.",
                       which, Name());
  }
  if ((status.st_mode & S_IWOTH) != 0) {
    return fmt::format(
        "{} can be written by every user, so {} does not use it. Make it yours alone (chmod 700), or name "
        "another folder with --data-dir.",
        which, Name());
  }
  return {};
}

/// Refuses what others could have planted in the folder, and makes each folder in it its owner's alone.
void Inspect() {
  struct stat status{};
  if (stat(Path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
  if (const std::string refusal = Refusal(Path(), status); !refusal.empty()) throw StorageError(refusal);
  if ((status.st_mode & kOthers) != 0) chmod(Path().c_str(), status.st_mode & ~kOthers);

  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(Path(), fs::directory_options::skip_permission_denied, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (lstat(entry->path().c_str(), &status) != 0) continue;
    if (S_ISLNK(status.st_mode)) {
      std::error_code ignored;
      if (fs::is_directory(entry->path(), ignored)) {
        throw StorageError(fmt::format(
            "{} in the data folder is a symbolic link to a folder elsewhere, and {} follows none. Remove the link, or "
            "name another folder with --data-dir.",
            entry->path().string(), Name()));
      }
      Log::Warning("{} is a symbolic link, which is not followed", entry->path().string());
    } else if (S_ISDIR(status.st_mode)) {
      if (const std::string refusal = Refusal(entry->path(), status); !refusal.empty()) throw StorageError(refusal);
      if ((status.st_mode & kOthers) != 0) chmod(entry->path().c_str(), status.st_mode & ~kOthers);
    }
  }
}

}  // namespace

fs::path Default(std::string_view name) {
  if (const fs::path data = FolderNamedBy("XDG_DATA_HOME"); !data.empty()) return data / name;
  if (const fs::path home = FolderNamedBy("HOME"); !home.empty()) return home / ".local/share" / name;
  throw StorageError("There is no home folder to keep saved games in. Name a folder with --data-dir.");
}

void Claim() {
  if (Path().empty()) return;
  if (struct stat status{}; stat(Path().c_str(), &status) != 0) {
    try {
      Files::MakeFolder(Path());
    } catch (const StorageError&) {
      // Said below: it cannot be written.
    }
  }
  Inspect();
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
    } else if ((status.st_mode & kOthers) != 0) {
      // Where that fails, the folder serves as the start let it pass.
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
  if (error) throw StorageError(fmt::format("Cannot delete {}: {}", fileOrFolder.string(), error.message()));
}

}  // namespace engine::DataFolder
