#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/files.h"

/// Records of bytes, one file each in the data folder. Any text is a valid key. Failures throw `StorageError`.
///
/// A record saved with a password is encrypted; one without is stored as it is. Either kind is checked when it is
/// loaded, so a changed or cut file is an error, never data.
///
/// Each save keeps the record's previous value as a second file, unless that was found damaged, so that a record
/// spoilt on the disk can still be read as it was one save before.
namespace engine::SaveStore {

enum class Copy { Latest, Previous };

/// The previous copy is there only on the disk, never in a joint save under way.
bool Exists(std::string_view key, Copy copy = Copy::Latest);
/// On the disk when it returns. A failure or a crash leaves the old record.
void Save(std::string_view key, std::string_view bytes, std::string_view password = {});
/// Throws when the record is missing or damaged, or was saved with another password.
std::string Load(std::string_view key, std::string_view password = {}, Copy copy = Copy::Latest);
/// Holds back the saves that `work` makes and then writes them as one: after a crash the disk has all of them or none.
/// When `work` throws, none. A call inside another joins it.
void SaveTogether(const std::function<void()>& work);
/// Does nothing when there is no such record. A crash part of the way leaves the record whole, or gone.
void Delete(std::string_view key);
void DeleteAll();

/// A shelf keeps records out of use, under the keys that they had, until they are brought back. Any text names one.
///
/// Puts every record away on the shelf `away`, but those that `stays` keeps in use, and brings those of the shelf
/// `back` into use in their place; the shelf is then gone. With `away` empty, the records are deleted instead. Outside
/// a joint save only. After a crash, `FinishSwap` completes it, so that nothing is ever half of one set and half of
/// the other.
///
/// Throws when the disk refuses before anything has changed. Once the swap is planned on the disk it is made: the
/// records that it brings are those in use, even where the disk refuses to move them. It is then completed before the
/// next change to any record that it moves, each of which throws until it can be.
void SwapShelves(std::string_view away, std::string_view back, const std::function<bool(std::string_view key)>& stays);
/// Completes a swap that a crash or the disk cut short, and throws when the disk still refuses. It must run before any
/// record is read.
void FinishSwap();
bool ShelfExists(std::string_view shelf);
/// The record as it lies on the shelf, checked and deciphered as `Load` does, without bringing it back: its latest
/// copy, or its previous one where that is missing or damaged. Nothing when the shelf holds neither. Throws when no
/// copy can be read, or when a link, which is never followed, a file or another user's folder stands at the shelf.
std::optional<std::string> LoadShelved(std::string_view shelf, std::string_view key, std::string_view password = {});
/// Renames whatever stands at the shelf's name, be it a link or another user's folder, to a free name beside it, and
/// says which; nothing when nothing is there. It is never followed, and stays in the shelves' folder.
std::filesystem::path SetShelfAside(std::string_view shelf);

/// Keeps a copy of the record's file, readable or not, or else of its previous copy, and says where. Nothing when
/// there is neither, or when the copy could not be made, which the log tells: that never stops the save that follows.
std::filesystem::path BackUp(std::string_view key);
std::filesystem::path PathOf(std::string_view key, Copy copy = Copy::Latest);

}  // namespace engine::SaveStore
