#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/app/application.h"
#include "engine/prelude.h"

namespace app {

struct GameOptions {
  /// The name of a build profile, in place of the one that the settings select.
  std::string profile;
  /// Builds the scene that the boot ends in, in place of the game's own.
  Template::Builder mainScene;
  /// Where the cloud's stand-ins keep their data, in place of the data folder. Games that name the same one share it.
  std::filesystem::path cloudFolder{};
};

/// `options` with the game's name, version and identifier.
AppOptions WithIdentity(AppOptions options = {});

/// Puts the whole game into the running application; the boot begins with the next frame.
/// Throws, with a message that names it, for a missing or malformed asset or an unknown profile.
void InstallGame(const GameOptions& options = {});

/// Whether the boot has ended and the loading screens have gone.
bool HasBooted();

/// Whether `line` is an error that the game logs in normal play by its own rules: at the start of round one's
/// falling-balls tutorial page, and at each paid impression of a player who came without an offer. Checks that fail
/// on any error let these through.
bool IsUsualError(std::string_view line);

}  // namespace app
