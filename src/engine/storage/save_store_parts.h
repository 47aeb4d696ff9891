#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/save_store.h"

// The store's three parts, for each other only: the records' own files, the journal of joint saves, and the shelves
// with the swaps between them. Where a record is, of all three, is known only to `Locate`.
namespace engine::SaveStore {

/// Where a record is to be read, and what stands before any change to it.
struct Place {
  /// The file that holds it, or nothing when an unfinished swap has taken it out of use.
  std::optional<std::filesystem::path> file;
  /// Its packed bytes, while they have yet to reach that file. Only ever for the latest copy.
  std::optional<std::string> unwritten;
  /// An unfinished swap moves it, and must be completed before it changes.
  bool moving = false;
};

/// Every operation on a record asks here first.
Place Locate(std::string_view key, Copy copy = Copy::Latest);
/// Completes what stands before a change to the record: the swap that moves it, and the journal.
void PrepareToChange(std::string_view key);

namespace Records {

std::filesystem::path Folder();
/// Different keys give different stems, and none holds a "/".
std::string Stem(std::string_view key);
/// The name of the record's file, or of its previous copy, in whichever folder it lies.
std::string FileName(std::string_view key, Copy copy = Copy::Latest);
/// The key of a record whose file, or previous copy, has this name; nothing for other files.
std::optional<std::string> KeyOf(std::string name);
bool FileExists(const std::filesystem::path& file);
/// SHA-256 in hexadecimal, by which the journal and the plan check themselves.
std::string Digest(std::string_view bytes);
/// The bytes of a packed record, or nothing when it is damaged or was saved with another password.
std::optional<std::string> Unpack(std::string_view key, std::string_view packed, std::string_view password);
/// Writes the record's own file, keeping the previous copy unless the record was found damaged.
void Write(std::string_view key, std::string_view packed);
/// After a swap, no record in use was found damaged.
void ForgetDamaged();

}  // namespace Records

namespace Journal {

/// Whether a joint save is under way.
bool HoldsBack();
void HoldBack(std::string_view key, std::string packed);
void LetGo(std::string_view key);
/// The packed record, held back or journaled, that has yet to reach its own file.
std::optional<std::string> Unwritten(std::string_view key);
/// Writes out the records of a journal on the disk, and removes it.
void Finish();
/// After every record was removed.
void Forget();

}  // namespace Journal

namespace Shelves {

/// Where the file of a record in use lies, as far as an unfinished swap says.
Place Route(const std::filesystem::path& file);
/// Carries out the unfinished swap, if any. Throws when the disk still refuses.
void Settle();
/// After every record was removed.
void Forget();

}  // namespace Shelves

}  // namespace engine::SaveStore
