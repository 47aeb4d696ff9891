#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The folder of the application's saves, preferences and caches.
///
/// The start opens it once, by a walk from the root that follows no link but the player's or the system's, and checks
/// what it opened. From then on everything in it is reached through what was opened, never by its path again, so that
/// nothing renamed or put in place of a folder above it changes where the game writes. Nothing in it is followed
/// through a symbolic link, and each folder in it is its owner's alone. Other folders that the player names for the
/// game's data are opened and checked as this one is.
namespace engine::DataFolder {

/// A folder that the game keeps data in, as its messages name it.
struct Use {
  /// Such as "data folder".
  std::string_view name;
  /// The command-line option that names another, such as "--data-dir".
  std::string_view option;
  /// Whether the folder holds what an earlier version, which left no mark, wrote there. Like the mark that the game
  /// leaves, that tells a folder of the game's from one that holds other things; a name alone never does.
  std::function<bool(const std::filesystem::path& folder)> holdsEarlierData;
  /// The folders that the game makes directly in it, which the start makes the player's alone. Any other folder there
  /// is the player's, and is left as it is.
  std::vector<std::string_view> ownFolders;
};

/// `name` in the user's XDG data folder.
std::filesystem::path Default(std::string_view name = "quendel");

/// Opens the folder, makes it if need be, and holds it until the application ends. Throws, with a message for the
/// player, when another copy holds it, or when `Inspect` refuses it. One that is there and the player's, but cannot be
/// written, only gets a warning.
void Claim();

/// Opens the folder, making what is missing on the way the player's alone, and answers the path through which it is
/// reached from then on (`Descriptor::Reach`). Throws, with a message for the player, when another user could swap the
/// folder through a folder above it (its owner, its mode, or its access list lets them write it) or a symbolic link on
/// the way; when something on the way cannot be made or opened; when it or a folder directly in it is another user's,
/// can be written by every user or leads elsewhere through a symbolic link; or when it holds other things and neither
/// the game's mark nor what an earlier version wrote. A refused folder is neither made nor changed. Otherwise makes it
/// and its `ownFolders` the player's alone, and marks it as the game's. `folder` may lie in a folder reached so.
std::filesystem::path Inspect(const std::filesystem::path& folder, const Use& use);

/// Whether `file` is a file of the player's, found without following a link, that begins with `bytes`. Reads no more
/// than that.
bool Begins(const std::filesystem::path& file, std::string_view bytes);

/// The data folder as it was opened: a path that leads to it whatever is renamed above it, for as long as the
/// application runs. Messages name it by `Files::Shown`.
const std::filesystem::path& Path();
bool IsWritable();

/// Never through a symbolic link. Throws `StorageError`.
std::string Read(const std::filesystem::path& file);

// For paths under `Path()`. An abandoned application does none of these. They throw `StorageError`.
void Write(const std::filesystem::path& file, std::string_view bytes);
/// The same, and what the file held before becomes `copy` (see `Files::WriteKeepingCopy`). Says why when it could
/// not keep the copy, and is empty when it did.
std::string WriteKeepingCopy(const std::filesystem::path& file, std::string_view bytes,
                             const std::filesystem::path& copy);
/// Makes the folder where it is missing. Every folder on the way from `Path()` is made its owner's alone, and a
/// symbolic link or another user's folder on the way is refused. Of a folder elsewhere, only what is missing is made.
void MakeFolder(const std::filesystem::path& folder);
void Remove(const std::filesystem::path& fileOrFolder);

}  // namespace engine::DataFolder
