#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/services.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "engine/storage/save_store.h"
#include "engine/storage/save_store_parts.h"
#include "engine/storage/storage_trouble.h"

// A swap of shelves is planned first, and the plan is carried out until it is done, after a crash too: then no record
// is read that belongs to one set while the rest belongs to the other.
namespace engine::SaveStore {
namespace {

namespace fs = std::filesystem;

/// A swap of shelves that the disk refused to complete. Until it is, the records that it moves are read where it puts
/// them, and none of them is written.
AppLocal<std::optional<Json>> unfinished;

fs::path ShelvesFolder() { return Records::Folder() / "shelves"; }
/// Never "." or "..", whatever the shelf's name.
fs::path ShelfFolder(std::string_view shelf) { return ShelvesFolder() / (Records::Stem(shelf) + ".shelf"); }
fs::path PlanFile() { return ShelvesFolder() / "swap"; }

/// There, be it even a link that leads nowhere.
bool Present(const fs::path& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

/// The names of the records' files in `folder`, with their keys.
std::vector<std::pair<std::string, std::string>> RecordFiles(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code error;
  // Records from elsewhere would pass for the player's.
  if (fs::is_symlink(fs::symlink_status(folder, error))) {
    throw StorageError(fmt::format("Cannot use {}: it is a symbolic link, which is not followed", folder.string()));
  }
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::string name = entry->path().filename().string();
    std::optional<std::string> key = Records::KeyOf(name);
    if (key && !fs::is_directory(entry->symlink_status(error))) files.emplace_back(std::move(name), std::move(*key));
  }
  if (error && error != std::errc::no_such_file_or_directory) {
    throw StorageError(fmt::format("Cannot list {}: {}", folder.string(), error.message()));
  }
  return files;
}

/// A name that the plan gives, which must be a file's own.
fs::path Named(const Json& name) {
  const std::string& text = name.AsString();
  if (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos) {
    throw DataError(fmt::format("\"{}\" names no file of its folder", text));
  }
  return text;
}

void Move(const fs::path& from, const fs::path& to) {
  if (!Application::Current().IsAbandoned()) Files::Move(from, to);
}

/// Each step that was done finds nothing left to do. The records that return have the names of those that leave, so
/// the plan says when all have left. The plan keeps up with what is done, when it is cut short.
void Carry(Json& plan) {
  if (!plan["left"].IsBool()) {
    const Json& away = plan["away"];
    for (const Json& name : plan["leaving"].AsArray()) {
      const fs::path file = Records::Folder() / Named(name);
      if (!Present(file)) continue;
      if (away.IsString()) {
        Move(file, ShelfFolder(away.AsString()) / file.filename());
      } else {
        DataFolder::Remove(file);
      }
    }
    Json done = plan;
    done.AsMap()["left"] = true;
    DataFolder::Write(PlanFile(), done.Dump());
    plan = std::move(done);
  }
  if (const Json& back = plan["back"]; back.IsString()) {
    for (const Json& name : plan["returning"].AsArray()) {
      const fs::path file = ShelfFolder(back.AsString()) / Named(name);
      if (Present(file)) Move(file, Records::Folder() / file.filename());
    }
    DataFolder::Remove(ShelfFolder(back.AsString()));
  }
  DataFolder::Remove(PlanFile());
}

bool Lists(const Json& names, std::string_view name) {
  return std::ranges::any_of(names.AsArray(), [&](const Json& each) { return each.AsString() == name; });
}

}  // namespace

namespace Shelves {

Place Route(const fs::path& file) {
  if (!*unfinished) return {.file = file};
  const Json& plan = **unfinished;
  const std::string name = file.filename().string();
  if (const Json& back = plan["back"]; back.IsString() && Lists(plan["returning"], name)) {
    // Until it is brought back.
    const fs::path shelved = ShelfFolder(back.AsString()) / name;
    return {.file = Present(shelved) ? shelved : file, .moving = true};
  }
  if (Lists(plan["leaving"], name)) return {.moving = true};
  return {.file = file};
}

void Settle() {
  if (!*unfinished) return;
  Carry(**unfinished);
  unfinished->reset();
}

void Forget() { unfinished->reset(); }

}  // namespace Shelves

void SwapShelves(std::string_view away, std::string_view back, const std::function<bool(std::string_view key)>& stays) {
  if (Journal::HoldsBack()) throw std::logic_error("Shelves cannot be swapped in a joint save");
  FinishSwap();
  Journal::Finish();
  Json::Array leaving;
  for (auto& [name, key] : RecordFiles(Records::Folder())) {
    if (!stays(key)) leaving.emplace_back(std::move(name));
  }
  Json::Array returning;
  if (!back.empty()) {
    for (auto& [name, key] : RecordFiles(ShelfFolder(back))) returning.emplace_back(std::move(name));
  }
  if (leaving.empty() && returning.empty()) return;
  // Whatever the shelf holds already was never brought back: the records in use take its place, and it keeps the rest.
  if (!away.empty()) DataFolder::MakeFolder(ShelfFolder(away));
  Json plan = Json::Map{{"away", away.empty() ? Json() : Json(std::string(away))},
                        {"back", back.empty() ? Json() : Json(std::string(back))},
                        {"leaving", std::move(leaving)},
                        {"returning", std::move(returning)}};
  DataFolder::MakeFolder(ShelvesFolder());
  try {
    DataFolder::Write(PlanFile(), plan.Dump());
  } catch (const StorageError&) {
    // Unless the plan reached the disk all the same, and stays there, nothing has changed.
    try {
      DataFolder::Remove(PlanFile());
    } catch (const StorageError&) {
    }
    if (!Present(PlanFile())) throw;
  }
  // The swap is made: from here on the records in use are those that it brings, wherever the disk has them yet.
  Records::ForgetDamaged();
  *unfinished = std::move(plan);
  try {
    Shelves::Settle();
  } catch (const StorageError& error) {
    Log::Error(
        "The records were swapped, but the disk refused to move them all, which will be tried again before the "
        "next save: {}",
        error.what());
    StorageTrouble::Report(StorageTrouble::Kind::WriteFailed);
  }
}

void FinishSwap() {
  if (!*unfinished) {
    if (!Present(PlanFile())) return;
    try {
      Json plan = Json::Parse(DataFolder::Read(PlanFile()));
      for (const char* names : {"leaving", "returning"}) {
        for (const Json& name : plan[names].AsArray()) Named(name);
      }
      *unfinished = std::move(plan);
    } catch (const std::exception& error) {
      Log::Error("{} cannot be read, so the records stay where they are: {}", PlanFile().string(), error.what());
      DataFolder::Remove(PlanFile());
      return;
    }
  }
  Shelves::Settle();
}

bool ShelfExists(std::string_view shelf) { return !RecordFiles(ShelfFolder(shelf)).empty(); }

}  // namespace engine::SaveStore
