#pragma once

#include <filesystem>
#include <string_view>

/// The folder of the application's saves, preferences and caches.
namespace engine::DataFolder {

/// `name` in the user's XDG data folder.
std::filesystem::path Default(std::string_view name = "quendel");

/// Makes the folder and holds it until the application ends. Throws, with a message for the player, when another copy
/// holds it. One that cannot be written only gets a warning.
void Claim();

const std::filesystem::path& Path();
bool IsWritable();

// For paths under `Path()`. An abandoned application does neither. Both throw `StorageError`.
void Write(const std::filesystem::path& file, std::string_view bytes);
void Remove(const std::filesystem::path& fileOrFolder);

}  // namespace engine::DataFolder
