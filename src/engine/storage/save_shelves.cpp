#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
//
// The folders tell as much as the plan, so that a swap whose plan is lost or damaged is settled all the same. The shelf
// that comes back is first renamed "<shelf>.returning"; the records that leave gather in "<shelf>.leaving", which
// becomes their shelf in one step once all of them are there. Until that step the swap is undone, and after it the swap
// is completed, from the names of the folders alone.
namespace engine::SaveStore {
namespace {

namespace fs = std::filesystem;

/// Begins a plan, and names the version of its form.
constexpr std::string_view kPlanMark = "QSW2";
/// The build before wrote the plan as bare JSON, which began so.
constexpr std::string_view kEarlierPlanStart = R"({"away")";

constexpr std::string_view kShelf = ".shelf", kLeaving = ".leaving", kReturning = ".returning";

/// A swap of shelves that the disk refused to complete. Until it is, the records that it moves are read where it puts
/// them, and none of them is written.
AppLocal<std::optional<Json>> unfinished;

fs::path ShelvesFolder() { return Records::Folder() / "shelves"; }
/// Never "." or "..", whatever the shelf's name. The records that are deleted gather where a shelf without a name
/// would, since none has that name.
fs::path ShelfFolder(std::string_view shelf, std::string_view ending = kShelf) {
  return ShelvesFolder() / (Records::Stem(shelf) + std::string(ending));
}
/// Where the records that a swap deletes are, once all of them have gathered.
fs::path Deleted() { return ShelvesFolder() / ".deleted"; }
fs::path PlanFile() { return ShelvesFolder() / "swap"; }

/// There, be it even a link that leads nowhere.
bool Present(const fs::path& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

/// Whether the folder is there. Throws when something else is in its place: a link, which is never followed, a file,
/// or another user's folder.
bool OwnFolder(const fs::path& folder) {
  struct stat status{};
  if (lstat(folder.c_str(), &status) != 0) {
    if (errno == ENOENT) return false;
    throw StorageError(fmt::format("Cannot use {}: {}", Files::Shown(folder), std::strerror(errno)));
  }
  const char* why = S_ISLNK(status.st_mode)      ? "it is a symbolic link, which is not followed"
                    : !S_ISDIR(status.st_mode)   ? "it is not a folder"
                    : status.st_uid != geteuid() ? "it belongs to another user"
                                                 : nullptr;
  if (why) throw StorageError(fmt::format("Cannot use {}: {}", Files::Shown(folder), why));
  return true;
}

/// Whether the folder is there, at one of the names that a swap gives. Whatever else stands there, a link, a file or
/// another user's folder, could only block the swap for ever, so it is set aside.
bool OwnFolderOrSetAside(const fs::path& folder) {
  try {
    return OwnFolder(folder);
  } catch (const StorageError& why) {
    const fs::path aside = Files::SetAside(folder);
    Log::Warning("{}, so it is kept as {} and the swap goes on", why.what(), Files::Shown(aside));
    return false;
  }
}

bool Usable(const fs::path& folder) {
  try {
    return OwnFolder(folder);
  } catch (const StorageError&) {
    return false;
  }
}

/// The names of the records' files in `folder`, with their keys.
std::vector<std::pair<std::string, std::string>> RecordFiles(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  // Records from elsewhere would pass for the player's.
  if (!OwnFolder(folder)) return files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::string name = entry->path().filename().string();
    std::optional<std::string> key = Records::KeyOf(name);
    if (key && !fs::is_directory(entry->symlink_status(error))) files.emplace_back(std::move(name), std::move(*key));
  }
  if (error && error != std::errc::no_such_file_or_directory) {
    throw StorageError(fmt::format("Cannot list {}: {}", Files::Shown(folder), error.message()));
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

std::string PlanHeader(std::string_view body) { return fmt::format("{} {}", kPlanMark, Records::Digest(body)); }

std::string EncodePlan(const Json& plan) {
  const std::string body = plan.Dump();
  return PlanHeader(body) + '\n' + body;
}

/// Nothing unless the plan is whole, in this form or in that of the build before.
std::optional<Json> DecodePlan(std::string_view text) {
  std::optional<Json> plan;
  if (text.starts_with(kPlanMark)) {
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == text.npos || text.substr(0, headerEnd) != PlanHeader(text.substr(headerEnd + 1))) return {};
    plan = Json::TryParse(text.substr(headerEnd + 1));
  } else if ((plan = Json::TryParse(text)) && plan->IsMap()) {
    // It moved the records straight between the shelves and the saves, and checked nothing of its own.
    plan->Set("form", 1);
  }
  try {
    if (!plan || !plan->IsMap()) return {};
    for (const char* shelf : {"away", "back"}) {
      if (!(*plan)[shelf].IsNull() && !(*plan)[shelf].IsString()) return {};
    }
    for (const char* names : {"leaving", "returning"}) {
      for (const Json& name : (*plan)[names].AsArray()) Named(name);
    }
  } catch (const std::exception&) {
    return {};
  }
  return plan;
}

/// A plan as the build before wrote it, carried out as that build did.
bool Earlier(const Json& plan) { return plan["form"].IsNumber(); }

/// Whether all the records that leave have reached their place, after which nothing undoes the swap.
bool Left(const Json& plan) {
  if (Earlier(plan)) return plan["left"].IsBool();
  const Json& away = plan["away"];
  return OwnFolderOrSetAside(away.IsString() ? ShelfFolder(away.AsString()) : Deleted());
}

/// Where the records that come back are, until they do.
std::vector<fs::path> ReturningFrom(const Json& plan) {
  const Json& back = plan["back"];
  if (!back.IsString()) return {};
  if (Earlier(plan)) return {ShelfFolder(back.AsString())};
  return {ShelfFolder(back.AsString(), kReturning), ShelfFolder(back.AsString())};
}

/// Each step that was done finds nothing left to do, and none follows a link or enters another user's folder.
void Carry(Json& plan) {
  OwnFolder(ShelvesFolder());
  const Json away = plan["away"], back = plan["back"];
  if (!Left(plan)) {
    const bool deletes = Earlier(plan) && !away.IsString();
    const fs::path gathering = Earlier(plan) ? (deletes ? fs::path() : ShelfFolder(away.AsString()))
                                             : ShelfFolder(away.IsString() ? away.AsString() : "", kLeaving);
    // Made first, so that the folders tell that the swap has begun once anything has moved.
    if (!deletes && !OwnFolderOrSetAside(gathering)) DataFolder::MakeFolder(gathering);
    if (!Earlier(plan) && back.IsString() && OwnFolderOrSetAside(ShelfFolder(back.AsString())) &&
        !OwnFolderOrSetAside(ShelfFolder(back.AsString(), kReturning))) {
      Move(ShelfFolder(back.AsString()), ShelfFolder(back.AsString(), kReturning));
    }
    for (const Json& name : plan["leaving"].AsArray()) {
      const fs::path file = Records::Folder() / Named(name);
      if (!Present(file)) continue;
      if (deletes) {
        DataFolder::Remove(file);
      } else {
        Move(file, gathering / file.filename());
      }
    }
    if (Earlier(plan)) {
      // The records that return have the names of those that left, so the plan says when all have left.
      Json done = plan;
      done.Set("left", true);
      DataFolder::Write(PlanFile(), EncodePlan(done));
      plan = std::move(done);
    } else {
      Move(gathering, away.IsString() ? ShelfFolder(away.AsString()) : Deleted());
    }
  }
  for (const fs::path& folder : ReturningFrom(plan)) {
    if (!OwnFolderOrSetAside(folder)) continue;
    for (const Json& name : plan["returning"].AsArray()) {
      const fs::path file = folder / Named(name);
      if (Present(file)) Move(file, Records::Folder() / file.filename());
    }
    DataFolder::Remove(folder);
  }
  DataFolder::Remove(PlanFile());
  if (!Earlier(plan) && !away.IsString()) DataFolder::Remove(Deleted());
}

bool Lists(const Json& names, std::string_view name) {
  return std::ranges::any_of(names.AsArray(), [&](const Json& each) { return each.AsString() == name; });
}

/// Moves every record of `folder` into use, keeping aside whatever has the name of one, and removes the folder.
void BringIntoUse(const fs::path& folder) {
  for (const auto& [name, key] : RecordFiles(folder)) {
    const fs::path file = Records::Folder() / name;
    if (Present(file)) Files::SetAside(file);
    Move(folder / name, file);
  }
  DataFolder::Remove(folder);
}

/// Settles a swap whose plan is lost by what the shelves' folders say: until the records that leave have all gathered
/// it is undone, and after that completed. Answers whether there was one to settle.
bool SettleByTheFolders() {
  std::vector<fs::path> gathering, returning;
  std::error_code error;
  for (fs::directory_iterator entry(ShelvesFolder(), error), end; !error && entry != end; entry.increment(error)) {
    const fs::path& folder = entry->path();
    const std::string name = folder.filename().string();
    std::vector<fs::path>* kind = name.ends_with(kLeaving)     ? &gathering
                                  : name.ends_with(kReturning) ? &returning
                                                               : nullptr;
    if (!kind && folder != Deleted()) continue;
    if (!Usable(folder)) {
      Log::Warning("{} is not a folder of the player's own, so it is left alone", Files::Shown(folder));
    } else if (kind) {
      kind->push_back(folder);
    }
  }
  const bool deleted = Usable(Deleted());
  if (gathering.empty() && returning.empty() && !deleted) return false;
  if (!gathering.empty()) {
    // The shelf that was to come back is a shelf again before the records that were to leave are in use again.
    for (const fs::path& folder : returning) {
      const std::string name = folder.filename().string();
      Move(folder, folder.parent_path() / (name.substr(0, name.size() - kReturning.size()) + std::string(kShelf)));
    }
    for (const fs::path& folder : gathering) BringIntoUse(folder);
    Log::Warning("A swap of shelves was cut short and its plan is lost, so it was undone");
  } else {
    for (const fs::path& folder : returning) BringIntoUse(folder);
    Log::Warning("A swap of shelves was cut short and its plan is lost, so it was completed");
  }
  if (deleted) DataFolder::Remove(Deleted());
  return true;
}

/// Keeps a damaged plan beside the saves, and settles the swap without it. The player is told only when nothing shows
/// how far a swap of the build before had come.
void PassOver(std::string_view text, std::string_view why) {
  try {
    const fs::path aside = Files::BackUp(PlanFile());
    DataFolder::Remove(PlanFile());
    Log::Warning("{} {}, so the swap is settled by the shelves' folders and the plan is kept as {}",
                 Files::Shown(PlanFile()), why, Files::Shown(aside));
  } catch (const StorageError& error) {
    Log::Warning("{} {}, so the swap is settled by the shelves' folders: {}", Files::Shown(PlanFile()), why,
                 error.what());
  }
  if (!SettleByTheFolders() && text.starts_with(kEarlierPlanStart)) {
    StorageTrouble::Report(StorageTrouble::Kind::Unsettled);
  }
}

/// A shelf that is there already is never written over: it is kept beside, under a name of its own.
void KeepAside(const fs::path& shelf) {
  if (!OwnFolder(shelf)) return;
  std::error_code error;
  if (fs::is_empty(shelf, error) && !error) return DataFolder::Remove(shelf);
  const fs::path aside = Files::SetAside(shelf);
  Log::Warning("{} was there already, so it is kept as {} and the records in use take its place", Files::Shown(shelf),
               Files::Shown(aside));
}

/// Completes first an unfinished swap that moves the shelf, which until then is neither here nor there.
void SettleSwapOf(std::string_view shelf) {
  if (!*unfinished) return;
  const Json& plan = **unfinished;
  for (const char* side : {"away", "back"}) {
    if (plan[side].IsString() && plan[side].AsString() == shelf) return Shelves::Settle();
  }
}

}  // namespace

namespace Shelves {

Place Route(const fs::path& file) {
  if (!*unfinished) return {.file = file};
  const Json& plan = **unfinished;
  const std::string name = file.filename().string();
  if (Lists(plan["returning"], name)) {
    // Until it is brought back.
    for (const fs::path& folder : ReturningFrom(plan)) {
      if (Usable(folder) && Present(folder / name)) return {.file = folder / name, .moving = true};
    }
    return {.file = file, .moving = true};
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
  if (!away.empty() && away == back) throw std::logic_error("A shelf cannot be swapped with itself");
  FinishSwap();
  Journal::Finish();
  DataFolder::MakeFolder(ShelvesFolder());
  Json::Array leaving;
  for (auto& [name, key] : RecordFiles(Records::Folder())) {
    if (!stays(key)) leaving.emplace_back(std::move(name));
  }
  Json::Array returning;
  if (!back.empty()) {
    for (auto& [name, key] : RecordFiles(ShelfFolder(back))) returning.emplace_back(std::move(name));
  }
  if (leaving.empty() && returning.empty()) return;
  // Nothing has changed yet, and nothing will where the records could not gather.
  OwnFolder(ShelfFolder(away, kLeaving));
  if (!away.empty()) KeepAside(ShelfFolder(away));
  Json plan = Json::Map{{"away", away.empty() ? Json() : Json(std::string(away))},
                        {"back", back.empty() ? Json() : Json(std::string(back))},
                        {"leaving", std::move(leaving)},
                        {"returning", std::move(returning)}};
  try {
    DataFolder::Write(PlanFile(), EncodePlan(plan));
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
    if (!Present(PlanFile())) {
      if (Usable(ShelvesFolder())) SettleByTheFolders();
      return;
    }
    std::string text;
    try {
      text = DataFolder::Read(PlanFile());
    } catch (const StorageError& error) {
      return PassOver("", error.what());
    }
    std::optional<Json> plan = DecodePlan(text);
    if (!plan) return PassOver(text, "is damaged");
    *unfinished = std::move(*plan);
  }
  Shelves::Settle();
}

bool ShelfExists(std::string_view shelf) { return !RecordFiles(ShelfFolder(shelf)).empty(); }

std::optional<std::string> LoadShelved(std::string_view shelf, std::string_view key, std::string_view password) {
  SettleSwapOf(shelf);
  const fs::path folder = ShelfFolder(shelf);
  if (!OwnFolder(ShelvesFolder()) || !OwnFolder(folder)) return std::nullopt;
  std::string trouble;
  for (const Copy copy : {Copy::Latest, Copy::Previous}) {
    const fs::path file = folder / Records::FileName(key, copy);
    if (!Present(file)) continue;
    try {
      if (std::optional<std::string> bytes = Records::Unpack(key, DataFolder::Read(file), password)) {
        if (!trouble.empty()) Log::Warning("{}, so its previous copy is read", trouble);
        return bytes;
      }
      trouble = fmt::format("{} is damaged, or was saved with another password", Files::Shown(file));
    } catch (const StorageError& error) {
      trouble = error.what();
    }
  }
  if (trouble.empty()) return std::nullopt;
  throw StorageError(trouble);
}

fs::path SetShelfAside(std::string_view shelf) {
  SettleSwapOf(shelf);
  const fs::path folder = ShelfFolder(shelf);
  if (!OwnFolder(ShelvesFolder()) || !Present(folder)) return {};
  return Files::SetAside(folder);
}

}  // namespace engine::SaveStore
