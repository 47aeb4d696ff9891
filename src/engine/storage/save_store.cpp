#include "engine/storage/save_store.h"

#include <fmt/format.h>

#include <set>

#include "engine/app/application.h"
#include "engine/base/services.h"
#include "engine/data/crypto.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "engine/storage/save_store_parts.h"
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

// Both forms cover the key too, so that one record's file cannot pass for another's.
std::string Checksum(std::string_view key, std::string_view bytes) {
  return Crypto::Sha256(Crypto::Sha256(key).append(bytes));
}

std::string Pack(std::string_view key, std::string_view bytes, std::string_view password) {
  if (password.empty()) return fmt::format("{}{}{}", kPlainMark, Checksum(key, bytes), bytes);
  return fmt::format("{}{}", kEncryptedMark, Crypto::Encrypt(bytes, password, key));
}

/// Records whose file was found damaged in this run: no copy to keep.
AppLocal<std::set<std::string, std::less<>>> damaged;

}  // namespace

namespace Records {

fs::path Folder() { return DataFolder::Path() / "saves"; }

std::string Stem(std::string_view key) {
  std::string name = Strings::PercentEncode(key);
  if (name.size() > kLongestName) name = name.substr(0, kLongestName) + Crypto::ToHex(Crypto::Sha256(key));
  return name;
}

std::string FileName(std::string_view key, Copy copy) {
  return Stem(key) + (copy == Copy::Latest ? ".sav" : ".sav.prev");
}

std::optional<std::string> KeyOf(std::string name) {
  if (name.ends_with(".prev")) name.resize(name.size() - std::string_view(".prev").size());
  if (!name.ends_with(".sav")) return std::nullopt;
  name.resize(name.size() - std::string_view(".sav").size());
  return Strings::PercentDecode(name);
}

bool FileExists(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error);
}

std::string Digest(std::string_view bytes) { return Crypto::ToHex(Crypto::Sha256(bytes)); }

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

void Write(std::string_view key, std::string_view packed) {
  if (const auto found = damaged->find(key); found != damaged->end()) {
    DataFolder::Write(PathOf(key), packed);
    damaged->erase(found);
  } else if (const std::string trouble = DataFolder::WriteKeepingCopy(PathOf(key), packed, PathOf(key, Copy::Previous));
             !trouble.empty()) {
    Log::Warning("{}, so the copy from the save before stays", trouble);
  }
}

void ForgetDamaged() { damaged->clear(); }

}  // namespace Records

Place Locate(std::string_view key, Copy copy) {
  Place place = Shelves::Route(PathOf(key, copy));
  if (copy == Copy::Latest) place.unwritten = Journal::Unwritten(key);
  return place;
}

namespace {

/// Whether an unfinished swap moves either copy of the record.
bool Moving(std::string_view key) { return Locate(key, Copy::Latest).moving || Locate(key, Copy::Previous).moving; }

}  // namespace

void PrepareToChange(std::string_view key) {
  if (Moving(key)) Shelves::Settle();
  Journal::Finish();
}

fs::path PathOf(std::string_view key, Copy copy) { return Records::Folder() / Records::FileName(key, copy); }

bool Exists(std::string_view key, Copy copy) {
  const Place place = Locate(key, copy);
  return (place.file && Records::FileExists(*place.file)) || place.unwritten;
}

void Save(std::string_view key, std::string_view bytes, std::string_view password) {
  std::string packed = Pack(key, bytes, password);
  if (Journal::HoldsBack()) return Journal::HoldBack(key, std::move(packed));
  PrepareToChange(key);
  Records::Write(key, packed);
}

std::string Load(std::string_view key, std::string_view password, Copy copy) {
  const Place place = Locate(key, copy);
  const fs::path file = place.file.value_or(PathOf(key, copy));
  try {
    if (!place.unwritten && !place.file) throw StorageError(fmt::format("{} is not in use", Files::Shown(file)));
    std::optional<std::string> bytes =
        Records::Unpack(key, place.unwritten ? *place.unwritten : DataFolder::Read(file), password);
    if (!bytes)
      throw StorageError(fmt::format("{} is damaged, or was saved with another password", Files::Shown(file)));
    return std::move(*bytes);
  } catch (const StorageError&) {
    if (copy == Copy::Latest) damaged->emplace(key);
    throw;
  }
}

void Delete(std::string_view key) {
  PrepareToChange(key);
  Journal::LetGo(key);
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
  if (!Application::Current().IsAbandoned() && fs::exists(fs::symlink_status(Records::Folder(), error))) {
    Files::Move(Records::Folder(), deleted);
  }
  DataFolder::Remove(deleted);
  Journal::Forget();
  Shelves::Forget();
}

fs::path BackUp(std::string_view key) {
  if (Application::Current().IsAbandoned()) return {};
  try {
    // Until then the record may lie on a shelf, which goes when it is brought back.
    if (Moving(key)) Shelves::Settle();
  } catch (const StorageError& error) {
    Log::Warning("No backup of {} was made yet: {}", Files::Shown(PathOf(key)), error.what());
    return {};
  }
  for (const Copy copy : {Copy::Latest, Copy::Previous}) {
    const std::optional<fs::path> file = Locate(key, copy).file;
    if (!file || !Records::FileExists(*file)) continue;
    try {
      return Files::BackUp(*file);
    } catch (const StorageError& error) {
      // The save that follows goes ahead all the same.
      Log::Warning("No backup of {} was made: {}", Files::Shown(*file), error.what());
      return {};
    }
  }
  return {};
}

}  // namespace engine::SaveStore
