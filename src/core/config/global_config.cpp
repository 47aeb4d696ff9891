/*
 * Gives access to the settings and the selected profile's switches. The static getters go through
 * `Setting`, which reads one profile field or falls back to a value when no profile is selected.
 * The boot loader selects the profile, so a getter called earlier gives the fallback.
 */
#include "core/config/global_config.h"

#include "core/extensions/string_ext.h"
#include "engine/storage/resources.h"

namespace kivra {
namespace {

AppLocal<std::shared_ptr<ProfileConfig>> selected;

// `type_identity_t` keeps the second argument out of type deduction, so `T` comes from the field
// alone. Without an explicit fallback it is the type's empty value: false, an empty string or
// `LaunchEnvironment::Local`.
template <class T>
T Setting(T ProfileConfig::* field, std::type_identity_t<T> withoutProfile = {}) {
  const ProfileConfig* profile = selected->get();
  return profile ? profile->*field : withoutProfile;
}

}  // namespace

std::shared_ptr<ProfileConfig> GlobalConfig::SelectedProfile() { return *selected; }
void GlobalConfig::SetSelectedProfile(std::shared_ptr<ProfileConfig> profile) { *selected = std::move(profile); }

bool GlobalConfig::VerboseLog() { return Setting(&ProfileConfig::verboseLog, true); }
bool GlobalConfig::DebugLog() { return Setting(&ProfileConfig::debugLog, true); }
bool GlobalConfig::CheatEnabled() { return Setting(&ProfileConfig::cheatEnabled, true); }
bool GlobalConfig::CheatNewDay() { return Setting(&ProfileConfig::cheatNewDay, true); }

bool GlobalConfig::LogRestApi() { return Setting(&ProfileConfig::logRestApi); }
bool GlobalConfig::SyncDate() { return Setting(&ProfileConfig::syncDate); }
bool GlobalConfig::SyncArena() { return Setting(&ProfileConfig::syncArena); }
bool GlobalConfig::AuthenticateUser() { return Setting(&ProfileConfig::authenticateUser); }
// Both switches must be on: a profile with `storeRemoteData` but no `authenticateUser` gives
// false.
bool GlobalConfig::StoreRemoteData() { return Setting(&ProfileConfig::storeRemoteData) && AuthenticateUser(); }
bool GlobalConfig::UsePhoton() { return Setting(&ProfileConfig::usePhoton); }
std::string GlobalConfig::FakeUserId() { return Setting(&ProfileConfig::fakeUserId); }
std::string GlobalConfig::LeaderboardURL() { return Setting(&ProfileConfig::leaderboardUrl); }
LaunchEnvironment GlobalConfig::Environment() { return Setting(&ProfileConfig::environment); }

std::string GlobalConfig::FindLanguageText(std::string_view currentLanguage) const {
  for (const Language& language : languages) {
    // Codes are compared exactly and the first match wins, so "en" doesn't match an entry for
    // "en-US".
    if (language.code == currentLanguage) return StringExt::ToLocalized(language.text);
  }
  return "English";
}

std::filesystem::path GlobalConfig::GenPath() {
  const std::filesystem::path folder = Resources::ProgramFolder() / "assets/_Game/Scripts/_gen";
  // Missing parent folders are created as well, and a folder that already exists is no error. A
  // real failure throws.
  std::filesystem::create_directories(folder);
  return folder;
}

// The quoted names are the keys of the stored settings, so renaming one cuts it off from data
// already saved. A new setting needs an entry here to be stored.
void GlobalConfig::Fields(Archive& a) {
  a("selectedProfileId", selectedProfileId)("adsEnabled", adsEnabled);
  a("autoUpdate", autoUpdate)("updateType", updateType)("stalenessDays", stalenessDays);
  a("simulateAutoUpdate", simulateAutoUpdate)("screenSleepMode", screenSleepMode);
  a("fakeStoreMode", fakeStoreMode)("unifyProductId", unifyProductId);
  a("gameId", gameId)("leaderboardKey", leaderboardKey)("iosAppId", iosAppId)("useSignInWithApple", useSignInWithApple);
  a("resolutionScaling", resolutionScaling)("targetDPI", targetDPI);
  a("googleWebClientId", googleWebClientId)("languages", languages);
  a("mainMixer", mainMixer)("musicParam", musicParam)("sfxParam", sfxParam)("ingameSfxParam", ingameSfxParam);
  a("connectivityTestUrl", connectivityTestUrl)("privacyPolicyUrl", privacyPolicyUrl);
}

}  // namespace kivra
