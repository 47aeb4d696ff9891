#include "engine/storage/data_folder.h"

#include <sys/file.h>

#include <cerrno>
#include <cstdlib>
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

}  // namespace

fs::path Default(std::string_view name) {
  if (const fs::path data = FolderNamedBy("XDG_DATA_HOME"); !data.empty()) return data / name;
  if (const fs::path home = FolderNamedBy("HOME"); !home.empty()) return home / ".local/share" / name;
  throw StorageError("There is no home folder to keep saved games in. Name a folder with --data-dir.");
}

void Claim() {
  if (Path().empty()) return;
  std::error_code error;
  fs::create_directories(Path(), error);
  const Descriptor& folder = lock->emplace(Path(), O_RDONLY | O_DIRECTORY);
  if (folder && flock(folder.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw StorageError(
        fmt::format("{} is already running with the data folder {}. Close it, or name another folder with --data-dir.",
                    Application::Current().Options().name, Path().string()));
  }
  if (!IsWritable()) {
    Log::Warning("The data folder {} cannot be written, so progress will not be saved", Path().string());
    StorageTrouble::Report(StorageTrouble::Kind::ReadOnlyFolder);
  }
}

const fs::path& Path() { return Application::Current().Options().dataFolder; }

bool IsWritable() { return access((Path() / "").c_str(), W_OK) == 0; }

void Write(const fs::path& file, std::string_view bytes) {
  const Application& application = Application::Current();
  if (application.IsAbandoned()) return;
  RequireFolder();
  // Tests and tools save thousands of times, into folders that they throw away.
  const auto survives = application.Options().stepped ? Files::Survives::Crash : Files::Survives::PowerCut;
  Files::WriteAtomically(file, bytes, survives);
}

void Remove(const fs::path& fileOrFolder) {
  if (Application::Current().IsAbandoned()) return;
  RequireFolder();
  std::error_code error;
  fs::remove_all(fileOrFolder, error);
  if (error) throw StorageError(fmt::format("Cannot delete {}: {}", fileOrFolder.string(), error.message()));
}

}  // namespace engine::DataFolder
