#pragma once

#include <optional>

#include "engine/prelude.h"

namespace kivra {

struct ArenaInfo {
  int season = 0;
  /// On the device's clock.
  DateTime nextSeasonTime;
};

class SyncArena {
 public:
  /// The season that the server is running, or nothing when its reply does not say. Fails when the call does.
  static Task<std::optional<ArenaInfo>> GetArena();
};

}  // namespace kivra
