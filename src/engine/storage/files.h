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
///
/// Writes never follow a symbolic link in the place of a file. A link, or another user's file, found where one of the
/// player's files should be is set aside under a new name, and the write goes on. Every file and folder that this
/// namespace makes is its owner's alone.
namespace Files {

/// What a finished write must survive. Waiting for the disk takes a few milliseconds.
enum class Survives { Crash, PowerCut };
/// Whether a read follows a symbolic link at the file's own name. The application's data is read only where it lies,
/// and only from the player's own files.
enum class Links { Follow, Refuse };
/// Whether a file that other users may read or write can be the player's own: one that others may have opened holds no
/// secret.
enum class Others { MayOpen, MayNot };

std::string Read(const std::filesystem::path& file, Links links = Links::Follow);

/// How a message names `path`. One that is reached through an open folder (`Descriptor::Reach`) is named by where that
/// folder is now.
std::string Shown(const std::filesystem::path& path);

/// Whatever happens, the file holds either its old content or all of `bytes`. Makes the folder if need be.
void WriteAtomically(const std::filesystem::path& file, std::string_view bytes, Survives survives = Survives::PowerCut);
/// The same, and what the file held before becomes `copy`. At no moment are the two one file, so that damage to one
/// leaves the other. When the copy cannot be kept the write goes ahead all the same, `copy` stays as it was, and the
/// answer says why; it is empty when all went well.
std::string WriteKeepingCopy(const std::filesystem::path& file, std::string_view bytes,
                             const std::filesystem::path& copy, Survives survives = Survives::PowerCut);

/// Gives the file, or the symbolic link, the name `to`, in place of whatever had it, in one step. Both must be on one
/// file system.
void Move(const std::filesystem::path& from, const std::filesystem::path& to, Survives survives = Survives::PowerCut);

/// Makes the folder, and those above it, where they are missing, each its owner's alone.
void MakeFolder(const std::filesystem::path& folder);

/// Makes `file` if need be, empty, and lets only its owner read or write it, as every file that this namespace writes.
/// For files that another library writes.
void MakeOwnerOnly(const std::filesystem::path& file);

/// Renames what lies at `path`, never following it, to the first free name of "<path>.bak", "<path>.2.bak" and so on,
/// and answers that name.
std::filesystem::path SetAside(const std::filesystem::path& path);
/// Sets aside, with a warning, what lies at `path` unless it is missing or is the player's own file or folder. Answers
/// the new name, or nothing when it left it.
std::filesystem::path SetAsideUnlessOwn(const std::filesystem::path& path, Others others = Others::MayOpen);

/// Keeps the present content beside the file under a new name, which it returns; one that is not the player's own is
/// renamed. Earlier backups stay.
std::filesystem::path BackUp(const std::filesystem::path& file);

}  // namespace Files
}  // namespace engine
