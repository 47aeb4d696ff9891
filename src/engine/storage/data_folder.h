#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The folder of the application's saves, preferences and caches.
///
/// Nothing in it is followed through a symbolic link, and each folder in it is its owner's alone. The folder itself
/// may be a link that the player made.
namespace engine::DataFolder {

/// `name` in the user's XDG data folder.
std::filesystem::path Default(std::string_view name = "quendel");

/// Makes the folder and holds it until the application ends. Throws, with a message for the player, when another copy
/// holds it, or when it or a folder in it is another user's, can be written by other users or leads elsewhere through
/// a symbolic link. One that cannot be written only gets a warning.
void Claim();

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
/// symbolic link on the way is refused. Of a folder elsewhere, only what is missing is made.
void MakeFolder(const std::filesystem::path& folder);
void Remove(const std::filesystem::path& fileOrFolder);

}  // namespace engine::DataFolder
