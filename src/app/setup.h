#pragma once

#include <filesystem>
#include <string>

#include "engine/prelude.h"

// The stages of `InstallGame`, in its order.

namespace app {

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kOfferWallSettings = "GameAssets/OfferWall";

/// Reads every settings and content asset now, so that a bad one stops the start and not the game.
void LoadContent();
/// By name; an empty one keeps the choice of the settings.
void SelectProfile(const std::string& name);
/// The local cloud holds the accounts' secrets, so its folder is opened and checked as the data folder is
/// (`DataFolder::Inspect`). Answers the path through which it is reached from then on.
std::filesystem::path InspectCloudFolder(const std::filesystem::path& folder);
/// What stands behind the interfaces of sdk/ and the outside addresses. Throws `StorageError`, with a message for the
/// player, when the cloud folder is refused.
void ProvideStandIns(const std::filesystem::path& cloudFolder);
/// Lets low layers reach high ones.
void ConnectLayers();

void BuildBootScene(Node& root);
void BuildMainScene(Node& root);

}  // namespace app
