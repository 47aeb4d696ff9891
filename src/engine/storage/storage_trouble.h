#pragma once

#include <vector>

#include "engine/base/services.h"
#include "engine/base/signal.h"

/// What went wrong with the saved data in this run, for the player to be told. The storage code only records it.
namespace engine::StorageTrouble {

enum class Kind {
  /// A document could not be read, so it started afresh and its file was kept as a backup.
  Unreadable,
  /// The data folder cannot be written at all.
  ReadOnlyFolder,
  /// A save could not be written, and will be tried again.
  WriteFailed,
};

/// Records `kind`, and raises `OnReported` the first time that it happens in this run.
void Report(Kind kind);
/// Each kind once, in the order in which they first happened.
const std::vector<Kind>& Reported();

inline AppLocal<Signal<Kind>> OnReported;

}  // namespace engine::StorageTrouble
