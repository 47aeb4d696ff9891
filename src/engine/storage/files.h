#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A file that cannot be read or written. The message names it and says why.
struct StorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Whole files. Everything here throws `StorageError`, and works on any thread, with or without an application.
namespace Files {

/// What a finished write must survive. Waiting for the disk takes a few milliseconds.
enum class Survives { Crash, PowerCut };

std::string Read(const std::filesystem::path& file);

/// Whatever happens, the file holds either its old content or all of `bytes`. Makes the folder if need be.
void WriteAtomically(const std::filesystem::path& file, std::string_view bytes, Survives survives = Survives::PowerCut);

/// Makes `file` if need be, empty, and lets only its owner read or write it, as every file that this namespace writes.
/// For files that another library writes.
void MakeOwnerOnly(const std::filesystem::path& file);

/// Keeps the present content beside the file under a new name, which it returns. Earlier backups stay.
std::filesystem::path BackUp(const std::filesystem::path& file);
/// Makes `copy` hold the file's present content, in one step like a write. Nothing when there is no such file.
void KeepCopy(const std::filesystem::path& file, const std::filesystem::path& copy);

}  // namespace Files
}  // namespace engine
