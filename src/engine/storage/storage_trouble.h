#pragma once

#include <string>
#include <vector>

#include "engine/base/services.h"
#include "engine/base/signal.h"

/// What went wrong with the saved data in this run, for the player to be told. The storage code only records it.
namespace engine::StorageTrouble {

enum class Kind {
  /// A record could not be read, nor its previous copy, so it started afresh. The damaged file was kept as a backup.
  Unreadable,
  /// The data folder cannot be written at all.
  ReadOnlyFolder,
  /// A save could not be written, and will be tried again.
  WriteFailed,
  /// A record could not be read, so its previous copy was: its latest changes may be missing.
  Restored,
  /// A change of the player whose records are in use was cut short, and the disk could not show how far it had come:
  /// some records in use may be another player's, or missing.
  Unsettled,
  /// Something bought to keep, which a lost record had taken away, was given back.
  GivenBack,
};

struct Trouble {
  Kind kind;
  /// What it befell, such as the name of a record; empty where that says nothing.
  std::string subject;

  bool operator==(const Trouble&) const = default;
};

/// Records the trouble, and raises `OnReported` the first time that it happens in this run.
void Report(Kind kind, std::string subject = {});
/// Each trouble once, in the order in which they first happened.
const std::vector<Trouble>& Reported();

inline AppLocal<Signal<const Trouble&>> OnReported;

}  // namespace engine::StorageTrouble
