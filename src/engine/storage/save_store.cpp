#include "engine/storage/save_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/services.h"
#include "engine/data/crypto.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "engine/storage/storage_trouble.h"
#include "engine/text/strings.h"

namespace engine::SaveStore {
namespace {

namespace fs = std::filesystem;

// A file begins with one of these, which also name the version of its form.
constexpr std::string_view kEncryptedMark = "QSE1";
constexpr std::string_view kPlainMark = "QSP1";

constexpr std::size_t kDigestSize = 32;
/// Leaves room for a digest and the endings within the 255 bytes of a file name.
constexpr std::size_t kLongestName = 160;

fs::path Folder() { return DataFolder::Path() / "saves"; }

/// Different keys give different stems, and none holds a "/".
std::string Stem(std::string_view key) {
  std::string name = Strings::PercentEncode(key);
  if (name.size() > kLongestName) name = name.substr(0, kLongestName) + Crypto::ToHex(Crypto::Sha256(key));
  return name;
}

std::string FileName(std::string_view key) { return Stem(key) + ".sav"; }

// Both forms cover the key too, so that one record's file cannot pass for another's.
std::string Checksum(std::string_view key, std::string_view bytes) {
  return Crypto::Sha256(Crypto::Sha256(key).append(bytes));
}

std::string Pack(std::string_view key, std::string_view bytes, std::string_view password) {
  if (password.empty()) return fmt::format("{}{}{}", kPlainMark, Checksum(key, bytes), bytes);
  return fmt::format("{}{}", kEncryptedMark, Crypto::Encrypt(bytes, password, key));
}

std::optional<std::string> Unpack(std::string_view key, std::string_view packed, std::string_view password) {
  const std::string_view mark = password.empty() ? kPlainMark : kEncryptedMark;
  if (!packed.starts_with(mark)) return std::nullopt;
  packed.remove_prefix(mark.size());
  if (!password.empty()) return Crypto::Decrypt(packed, password, key);

  if (packed.size() < kDigestSize) return std::nullopt;
  const std::string_view bytes = packed.substr(kDigestSize);
  if (!packed.starts_with(Checksum(key, bytes))) return std::nullopt;
  return std::string(bytes);
}

// Saves that belong together go into one journal file first. While it is there it counts for the records that it holds,
// and the next change writes them out. It is checked as a whole, so that a damaged one counts for none of them: each is
// then read from its own file, as the save before left it, and the player is told of what was lost.
//
// The journal is a line of its mark and checksums, a line of its keys and a line for each record, so that the keys and
// the records before a cut can still be told apart, and compared with their files.

/// Packed records in Base64, by key.
using Journal = OrderedMap<std::string, std::string>;

constexpr std::string_view kJournalMark = "QSJ1";

/// Set while `SaveTogether` runs.
AppLocal<std::optional<Journal>> heldBack;
/// What the journal file holds, read at the first need.
AppLocal<std::optional<Journal>> journaled;
/// Records whose file was found damaged in this run: no copy to keep.
AppLocal<std::set<std::string, std::less<>>> damaged;
/// A swap of shelves that the disk refused to complete. Until it is, the records that it moves are read where it puts
/// them, and none of them is written.
AppLocal<std::optional<Json>> unfinished;

/// Carries out the unfinished swap, if any. Throws when the disk still refuses.
void Settle();
/// The same, before the record is changed, when the swap moves it.
void SettleFor(std::string_view key);
/// The file of the record that is in use; nothing when an unfinished swap has taken it away.
std::optional<fs::path> InUse(std::string_view key, Copy copy = Copy::Latest);

fs::path JournalFile() { return Folder() / "journal"; }

bool FileExists(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error);
}

std::string Digest(std::string_view bytes) { return Crypto::ToHex(Crypto::Sha256(bytes)); }

/// The mark, the checksum of all that follows, and that of the line of the keys alone.
std::string JournalHeader(std::string_view body) {
  return fmt::format("{} {} {}", kJournalMark, Digest(body), Digest(body.substr(0, body.find('\n'))));
}

std::string EncodeJournal(const Journal& journal) {
  std::vector<std::string> keys;
  std::string records;
  for (const auto& [key, entry] : journal) {
    keys.push_back(Crypto::ToBase64(key));
    records += entry + '\n';
  }
  const std::string body = Strings::Join(keys, " ") + '\n' + records;
  return JournalHeader(body) + '\n' + body;
}

/// The keys that a journal's second line names.
std::vector<std::string> KeysOf(std::string_view line) {
  std::vector<std::string> keys;
  if (line.empty()) return keys;
  for (const std::string& key : Strings::Split(line, ' ')) keys.push_back(Crypto::FromBase64(key).value_or(""));
  return keys;
}

/// Nothing unless the journal is whole.
std::optional<Journal> DecodeJournal(std::string_view text) {
  const std::size_t headerEnd = text.find('\n');
  if (headerEnd == text.npos || text.substr(0, headerEnd) != JournalHeader(text.substr(headerEnd + 1))) return {};
  std::vector<std::string> lines = Strings::Split(text.substr(headerEnd + 1), '\n');
  const std::vector<std::string> keys = KeysOf(lines.front());
  if (lines.size() != keys.size() + 2) return {};
  Journal journal;
  for (std::size_t i = 0; i < keys.size(); ++i) journal[keys[i]] = std::move(lines[i + 1]);
  return journal;
}

bool Holds(const fs::path& file, std::string_view bytes) {
  try {
    return FileExists(file) && DataFolder::Read(file) == bytes;
  } catch (const StorageError&) {
    return false;
  }
}

/// Sets a damaged journal aside, and reports each record whose save in it has not reached its own file.
void PassOver(std::string_view text, std::string_view why) {
  try {
    const fs::path aside = Files::BackUp(JournalFile());
    DataFolder::Remove(JournalFile());
    Log::Warning("{} {}, so the saves in it are passed over and it is kept as {}", JournalFile().string(), why,
                 aside.string());
  } catch (const StorageError& error) {
    Log::Warning("{} {}, so the saves in it are passed over: {}", JournalFile().string(), why, error.what());
  }

  // Each line that a newline ends is whole. Unless the line of the keys is whole and matches its own checksum, nothing
  // tells which records are concerned.
  std::vector<std::string> lines = Strings::Split(text, '\n');
  lines.pop_back();
  const std::vector<std::string> header = lines.empty() ? std::vector<std::string>{} : Strings::Split(lines[0], ' ');
  if (lines.size() < 2 || header.size() != 3 || header[2] != Digest(lines[1])) {
    return StorageTrouble::Report(StorageTrouble::Kind::Restored);
  }
  const std::vector<std::string> keys = KeysOf(lines[1]);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const fs::path file = PathOf(keys[i]);
    const std::optional<std::string> record = i + 2 < lines.size() ? Crypto::FromBase64(lines[i + 2]) : std::nullopt;
    if (record && Holds(file, *record)) continue;
    const bool older = FileExists(file) || FileExists(PathOf(keys[i], Copy::Previous));
    StorageTrouble::Report(older ? StorageTrouble::Kind::Restored : StorageTrouble::Kind::Unreadable, keys[i]);
  }
}

Journal ReadJournal() {
  if (!FileExists(JournalFile())) return {};
  std::string text;
  try {
    text = DataFolder::Read(JournalFile());
  } catch (const StorageError& error) {
    PassOver("", error.what());
    return {};
  }
  if (std::optional<Journal> journal = DecodeJournal(text)) return std::move(*journal);
  PassOver(text, "is damaged");
  return {};
}

const Journal& Journaled() {
  if (!*journaled) *journaled = ReadJournal();
  return **journaled;
}

/// The packed record, if it has yet to reach its own file.
std::optional<std::string> FindUnwritten(std::string_view key) {
  std::string entry = *heldBack ? (*heldBack)->ValueOr(key) : "";
  if (entry.empty()) entry = Journaled().ValueOr(key);
  return entry.empty() ? std::nullopt : Crypto::FromBase64(entry);
}

void Write(std::string_view key, std::string_view packed) {
  if (const auto found = damaged->find(key); found != damaged->end()) {
    DataFolder::Write(PathOf(key), packed);
    damaged->erase(found);
  } else if (const std::string trouble = DataFolder::WriteKeepingCopy(PathOf(key), packed, PathOf(key, Copy::Previous));
             !trouble.empty()) {
    Log::Warning("{}, so the copy from the save before stays", trouble);
  }
}

void FinishJournal() {
  if (!FileExists(JournalFile())) return;
  for (const auto& [key, entry] : Journaled()) {
    if (const auto packed = Crypto::FromBase64(entry)) Write(key, *packed);
  }
  DataFolder::Remove(JournalFile());
  *journaled = Journal();
}

}  // namespace

fs::path PathOf(std::string_view key, Copy copy) {
  const fs::path file = Folder() / FileName(key);
  return copy == Copy::Latest ? file : fs::path(file.string() + ".prev");
}

bool Exists(std::string_view key, Copy copy) {
  const std::optional<fs::path> file = InUse(key, copy);
  return (file && FileExists(*file)) || (copy == Copy::Latest && FindUnwritten(key));
}

void Save(std::string_view key, std::string_view bytes, std::string_view password) {
  const std::string packed = Pack(key, bytes, password);
  if (*heldBack) {
    (**heldBack)[std::string(key)] = Crypto::ToBase64(packed);
  } else {
    SettleFor(key);
    FinishJournal();
    Write(key, packed);
  }
}

void SaveTogether(const std::function<void()>& work) {
  if (*heldBack) return work();
  heldBack->emplace();
  try {
    work();
  } catch (...) {
    heldBack->reset();
    throw;
  }
  Journal journal = *std::exchange(*heldBack, std::nullopt);
  for (const auto& [key, entry] : journal) SettleFor(key);
  FinishJournal();
  DataFolder::Write(JournalFile(), EncodeJournal(journal));
  *journaled = std::move(journal);
  FinishJournal();
}

std::string Load(std::string_view key, std::string_view password, Copy copy) {
  const std::optional<fs::path> inUse = InUse(key, copy);
  const fs::path file = inUse.value_or(PathOf(key, copy));
  try {
    const std::optional<std::string> unwritten = copy == Copy::Latest ? FindUnwritten(key) : std::nullopt;
    if (!unwritten && !inUse) throw StorageError(fmt::format("{} is not in use", file.string()));
    std::optional<std::string> bytes = Unpack(key, unwritten ? *unwritten : DataFolder::Read(file), password);
    if (!bytes) throw StorageError(fmt::format("{} is damaged, or was saved with another password", file.string()));
    return std::move(*bytes);
  } catch (const StorageError&) {
    if (copy == Copy::Latest) damaged->emplace(key);
    throw;
  }
}

void Delete(std::string_view key) {
  SettleFor(key);
  FinishJournal();
  if (*heldBack) (*heldBack)->erase(key);
  // The copy first: alone, it would be read as a save that was lost, and bring the record back.
  DataFolder::Remove(PathOf(key, Copy::Previous));
  DataFolder::Remove(PathOf(key));
}

void DeleteAll() {
  // Out of the way in one step, then removed: a kill in the middle of a removal could leave a previous copy alone, to
  // be read as a save that was lost.
  const fs::path deleted = DataFolder::Path() / "saves.deleted";
  DataFolder::Remove(deleted);
  std::error_code error;
  if (!Application::Current().IsAbandoned() && fs::exists(fs::symlink_status(Folder(), error))) {
    Files::Move(Folder(), deleted);
  }
  DataFolder::Remove(deleted);
  journaled->reset();
  unfinished->reset();
}

namespace {

// A swap of shelves is planned first, and the plan is carried out until it is done, after a crash too: then no record
// is read that belongs to one set while the rest belongs to the other.

fs::path ShelvesFolder() { return Folder() / "shelves"; }
/// Never "." or "..", whatever the shelf's name.
fs::path ShelfFolder(std::string_view shelf) { return ShelvesFolder() / (Stem(shelf) + ".shelf"); }
fs::path PlanFile() { return ShelvesFolder() / "swap"; }

/// There, be it even a link that leads nowhere.
bool Present(const fs::path& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

/// The key of a record whose file, or previous copy, has this name; nothing for other files.
std::optional<std::string> KeyOf(std::string name) {
  if (name.ends_with(".prev")) name.resize(name.size() - std::string_view(".prev").size());
  if (!name.ends_with(".sav")) return std::nullopt;
  name.resize(name.size() - std::string_view(".sav").size());
  return Strings::PercentDecode(name);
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
    std::optional<std::string> key = KeyOf(name);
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
      const fs::path file = Folder() / Named(name);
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
      if (Present(file)) Move(file, Folder() / file.filename());
    }
    DataFolder::Remove(ShelfFolder(back.AsString()));
  }
  DataFolder::Remove(PlanFile());
}

bool Lists(const Json& names, std::string_view name) {
  return std::ranges::any_of(names.AsArray(), [&](const Json& each) { return each.AsString() == name; });
}

std::optional<fs::path> InUse(std::string_view key, Copy copy) {
  const fs::path file = PathOf(key, copy);
  if (!*unfinished) return file;
  const Json& plan = **unfinished;
  const std::string name = file.filename().string();
  if (const Json& back = plan["back"]; back.IsString() && Lists(plan["returning"], name)) {
    // Until it is brought back.
    const fs::path shelved = ShelfFolder(back.AsString()) / name;
    return Present(shelved) ? shelved : file;
  }
  if (Lists(plan["leaving"], name)) return std::nullopt;
  return file;
}

void Settle() {
  if (!*unfinished) return;
  Carry(**unfinished);
  unfinished->reset();
}

void SettleFor(std::string_view key) {
  if (!*unfinished) return;
  for (const Copy copy : {Copy::Latest, Copy::Previous}) {
    const std::string name = PathOf(key, copy).filename().string();
    if (Lists((**unfinished)["leaving"], name) || Lists((**unfinished)["returning"], name)) return Settle();
  }
}

}  // namespace

void SwapShelves(std::string_view away, std::string_view back, const std::function<bool(std::string_view key)>& stays) {
  if (*heldBack) throw std::logic_error("Shelves cannot be swapped in a joint save");
  FinishSwap();
  FinishJournal();
  Json::Array leaving;
  for (auto& [name, key] : RecordFiles(Folder())) {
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
  damaged->clear();
  *unfinished = std::move(plan);
  try {
    Settle();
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
  Settle();
}

bool ShelfExists(std::string_view shelf) { return !RecordFiles(ShelfFolder(shelf)).empty(); }

fs::path BackUp(std::string_view key) {
  if (Application::Current().IsAbandoned()) return {};
  try {
    // Until then the record may lie on a shelf, which goes when it is brought back.
    SettleFor(key);
  } catch (const StorageError& error) {
    Log::Warning("No backup of {} was made yet: {}", PathOf(key).string(), error.what());
    return {};
  }
  for (const Copy copy : {Copy::Latest, Copy::Previous}) {
    if (!FileExists(PathOf(key, copy))) continue;
    try {
      return Files::BackUp(PathOf(key, copy));
    } catch (const StorageError& error) {
      // The save that follows goes ahead all the same.
      Log::Warning("No backup of {} was made: {}", PathOf(key, copy).string(), error.what());
      return {};
    }
  }
  return {};
}

}  // namespace engine::SaveStore
