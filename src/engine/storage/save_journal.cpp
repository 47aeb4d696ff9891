#include <fmt/format.h>

#include <utility>
#include <vector>

#include "engine/base/services.h"
#include "engine/data/crypto.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "engine/storage/save_store.h"
#include "engine/storage/save_store_parts.h"
#include "engine/storage/storage_trouble.h"
#include "engine/text/strings.h"

// Saves that belong together go into one journal file first. While it is there it counts for the records that it holds,
// and the next change writes them out. It is checked as a whole, so that a damaged one counts for none of them: each is
// then read from its own file, as the save before left it, and the player is told of what was lost.
//
// The journal is a line of its mark and checksums, a line of its keys and a line for each record, so that the keys and
// the records before a cut can still be told apart, and compared with their files.
namespace engine::SaveStore {
namespace {

namespace fs = std::filesystem;

/// Packed records in Base64, by key.
using Entries = OrderedMap<std::string, std::string>;

/// Begins the journal, and names the version of its form. Another version, or none, is read by its own form.
constexpr std::string_view kJournalForm = "QSJ";
constexpr std::string_view kJournalMark = "QSJ1";

/// Set while `SaveTogether` runs.
AppLocal<std::optional<Entries>> heldBack;
/// What the journal file holds, read at the first need.
AppLocal<std::optional<Entries>> journaled;

fs::path JournalFile() { return Records::Folder() / "journal"; }

/// The mark, the checksum of all that follows, and that of the line of the keys alone.
std::string JournalHeader(std::string_view body) {
  return fmt::format("{} {} {}", kJournalMark, Records::Digest(body), Records::Digest(body.substr(0, body.find('\n'))));
}

std::string EncodeJournal(const Entries& journal) {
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

/// The builds before this form wrote a map of the packed records, which nothing checked but its syntax.
std::optional<Entries> DecodeBareJournal(std::string_view text) {
  const std::optional<Json> map = Json::TryParse(text);
  if (!map || !map->IsMap()) return {};
  Entries journal;
  for (const auto& [key, entry] : map->AsMap()) {
    if (!entry.IsString()) return {};
    journal[key] = entry.AsString();
  }
  return journal;
}

/// Nothing unless the journal is whole, in this form or in that of the builds before.
std::optional<Entries> DecodeJournal(std::string_view text) {
  if (!text.starts_with(kJournalForm)) return DecodeBareJournal(text);
  const std::size_t headerEnd = text.find('\n');
  if (headerEnd == text.npos || text.substr(0, headerEnd) != JournalHeader(text.substr(headerEnd + 1))) return {};
  std::vector<std::string> lines = Strings::Split(text.substr(headerEnd + 1), '\n');
  const std::vector<std::string> keys = KeysOf(lines.front());
  if (lines.size() != keys.size() + 2) return {};
  Entries journal;
  for (std::size_t i = 0; i < keys.size(); ++i) journal[keys[i]] = std::move(lines[i + 1]);
  return journal;
}

bool Holds(const fs::path& file, std::string_view bytes) {
  try {
    return Records::FileExists(file) && DataFolder::Read(file) == bytes;
  } catch (const StorageError&) {
    return false;
  }
}

/// Sets a damaged journal aside, and reports each record whose save in it has not reached its own file.
void PassOver(std::string_view text, std::string_view why) {
  try {
    const fs::path aside = Files::BackUp(JournalFile());
    DataFolder::Remove(JournalFile());
    Log::Warning("{} {}, so the saves in it are passed over and it is kept as {}", Files::Shown(JournalFile()), why,
                 Files::Shown(aside));
  } catch (const StorageError& error) {
    Log::Warning("{} {}, so the saves in it are passed over: {}", Files::Shown(JournalFile()), why, error.what());
  }

  // Each line that a newline ends is whole. Unless the line of the keys is whole and matches its own checksum, nothing
  // tells which records are concerned.
  std::vector<std::string> lines = Strings::Split(text, '\n');
  lines.pop_back();
  const std::vector<std::string> header = lines.empty() ? std::vector<std::string>{} : Strings::Split(lines[0], ' ');
  if (lines.size() < 2 || header.size() != 3 || header[2] != Records::Digest(lines[1])) {
    return StorageTrouble::Report(StorageTrouble::Kind::Restored);
  }
  const std::vector<std::string> keys = KeysOf(lines[1]);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const fs::path file = PathOf(keys[i]);
    const std::optional<std::string> record = i + 2 < lines.size() ? Crypto::FromBase64(lines[i + 2]) : std::nullopt;
    if (record && Holds(file, *record)) continue;
    const bool older = Records::FileExists(file) || Records::FileExists(PathOf(keys[i], Copy::Previous));
    StorageTrouble::Report(older ? StorageTrouble::Kind::Restored : StorageTrouble::Kind::Unreadable, keys[i]);
  }
}

Entries ReadJournal() {
  if (!Records::FileExists(JournalFile())) return {};
  std::string text;
  try {
    text = DataFolder::Read(JournalFile());
  } catch (const StorageError& error) {
    PassOver("", error.what());
    return {};
  }
  if (std::optional<Entries> journal = DecodeJournal(text)) return std::move(*journal);
  PassOver(text, "is damaged");
  return {};
}

const Entries& Journaled() {
  if (!*journaled) *journaled = ReadJournal();
  return **journaled;
}

}  // namespace

namespace Journal {

bool HoldsBack() { return heldBack->has_value(); }

void HoldBack(std::string_view key, std::string packed) { (**heldBack)[std::string(key)] = Crypto::ToBase64(packed); }

void LetGo(std::string_view key) {
  if (*heldBack) (*heldBack)->erase(key);
}

std::optional<std::string> Unwritten(std::string_view key) {
  std::string entry = *heldBack ? (*heldBack)->ValueOr(key) : "";
  if (entry.empty()) entry = Journaled().ValueOr(key);
  return entry.empty() ? std::nullopt : Crypto::FromBase64(entry);
}

void Finish() {
  if (!Records::FileExists(JournalFile())) return;
  for (const auto& [key, entry] : Journaled()) {
    if (const auto packed = Crypto::FromBase64(entry)) Records::Write(key, *packed);
  }
  DataFolder::Remove(JournalFile());
  *journaled = Entries();
}

void Forget() { journaled->reset(); }

}  // namespace Journal

void SaveTogether(const std::function<void()>& work) {
  if (*heldBack) return work();
  heldBack->emplace();
  try {
    work();
  } catch (...) {
    heldBack->reset();
    throw;
  }
  Entries journal = *std::exchange(*heldBack, std::nullopt);
  for (const auto& [key, entry] : journal) PrepareToChange(key);
  Journal::Finish();
  DataFolder::Write(JournalFile(), EncodeJournal(journal));
  *journaled = std::move(journal);
  Journal::Finish();
}

}  // namespace engine::SaveStore
