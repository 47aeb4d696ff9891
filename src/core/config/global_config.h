#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/profiles.h"
#include "core/singleton.h"

namespace kivra {

enum class UpdateType { Flexible, Immediate };
enum class FakeStoreMode { Default, StandardUser, DeveloperUser };

struct Language {
  std::string code;
  /// May be a "TXT_" key.
  std::string text;

  void Fields(Archive& a) { a("code", code)("text", text); }
};

/// The framework's settings, and the switches of the selected build profile.
class GlobalConfig final : public SingletonScriptObject<GlobalConfig> {
 public:
  static constexpr int kNeverSleep = -1;

  int selectedProfileId = 0;
  bool adsEnabled = true;
  bool autoUpdate = false;
  UpdateType updateType = UpdateType::Flexible;
  int stalenessDays = 1;
  bool simulateAutoUpdate = false;
  int screenSleepMode = kNeverSleep;
  FakeStoreMode fakeStoreMode = FakeStoreMode::Default;
  bool unifyProductId = true;
  std::string gameId;
  /// Enciphers what the leaderboard service is sent: 15 printable characters, which the service shares.
  std::string leaderboardKey;
  std::string iosAppId;
  bool useSignInWithApple = false;
  bool resolutionScaling = false;
  int targetDPI = 360;
  std::string googleWebClientId = "WEB_CLIENTID";
  std::vector<Language> languages;
  /// The mixer group above those that the three parameters control.
  std::string mainMixer;
  std::string musicParam = "music";
  std::string sfxParam = "sfx";
  std::string ingameSfxParam = "ingame-sfx";
  /// The page whose answer shows that the device is online.
  std::string connectivityTestUrl = "http://local.quendel.test/ping";
  /// The page that the settings link to.
  std::string privacyPolicyUrl;

  /// Null until the boot loader has chosen.
  static std::shared_ptr<ProfileConfig> SelectedProfile();
  static void SetSelectedProfile(std::shared_ptr<ProfileConfig> profile);

  // With no profile these four are on...
  static bool VerboseLog();
  static bool DebugLog();
  static bool CheatEnabled();
  static bool CheatNewDay();
  // ...and these are off or empty.
  static bool LogRestApi();
  static bool SyncDate();
  static bool SyncArena();
  static bool AuthenticateUser();
  /// The cloud copy needs sign-in too.
  static bool StoreRemoteData();
  static bool UsePhoton();
  static std::string FakeUserId();
  static std::string LeaderboardURL();
  static std::string GameServiceURL() { return LeaderboardURL(); }
  static LaunchEnvironment Environment();

  /// The name to show for a language code; "English" for one that is not listed.
  std::string FindLanguageText(std::string_view currentLanguage) const;
  /// The folder for generated sources, which this call creates.
  static std::filesystem::path GenPath();

  void Fields(Archive& a);
};

}  // namespace kivra
