/*
 * Resolves relative asset paths against an ordered list of root folders, overlays first and the
 * program's own last. `FindAll` checks the path and collects the copies that exist; `Find` takes
 * the first, `List` merges them all, and the text and JSON readers build on `Find`.
 */
#include "engine/storage/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/app/application.h"
#include "engine/base/services.h"
#include "engine/storage/files.h"

namespace engine::Resources {
namespace {

namespace fs = std::filesystem;

// The folder beside the executable wins when it exists, and is also the answer when neither does.
// For a program in /usr/bin the other candidate lies under /usr/share.
fs::path OwnAssets() {
  const fs::path beside = ProgramFolder() / "assets";
  const fs::path installed = ProgramFolder().parent_path() / "share/quendel/assets";
  return !fs::exists(beside) && fs::exists(installed) ? installed : beside;
}

struct Roots {
  Roots() : folders(Application::Current().Options().assetOverlays) { folders.push_back(OwnAssets()); }

  std::vector<fs::path> folders;
};

// An absolute path would replace the root when joined with `/`, and a NUL would cut the path short
// in system calls. A `..` component is refused even in "a/../b", but "a..b" passes.
bool StaysInside(const fs::path& path) {
  return path.is_relative() && path.native().find('\0') == std::string::npos &&
         std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::vector<fs::path> FindAll(std::string_view relativePath) {
  std::vector<fs::path> found;
  if (!StaysInside(relativePath)) return found;
  for (const fs::path& root : Service<Roots>().folders) {
    std::error_code error;
    if (fs::path path = root / relativePath; fs::exists(path, error)) found.push_back(std::move(path));
  }
  return found;
}

std::optional<fs::path> Find(std::string_view relativePath) {
  const std::vector<fs::path> found = FindAll(relativePath);
  return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<std::string> List(std::string_view folder) {
  // The set sorts and drops duplicates: copies holding {b, c} and {a, b} give a, b, c.
  std::set<std::string> names;
  for (const fs::path& copy : FindAll(folder)) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(copy, error)) names.insert(entry.path().filename());
  }
  return {names.begin(), names.end()};
}

std::string ReadText(std::string_view relativePath) {
  if (const std::optional<fs::path> file = Find(relativePath)) return Files::Read(*file);
  throw StorageError(
      fmt::format("The asset \"{}\" is missing from {}", relativePath, Service<Roots>().folders.back().string()));
}

Json ReadJson(std::string_view relativePath) {
  try {
    return Json::Parse(ReadText(relativePath));
  } catch (const DataError& error) {
    throw DataError(fmt::format("{}: {}", relativePath, error.what()));
  }
}

// The key is taken by value because the coroutine still needs it after suspending.
Task<Template> LoadTemplateAsync(std::string key) {
  co_await NextFrame();
  if (!Template::IsRegistered(key)) throw DataError(fmt::format("No template is registered as \"{}\"", key));
  co_return Template::Named(key);
}

}  // namespace engine::Resources
