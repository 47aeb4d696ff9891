/*
 * Holds the build profiles and the list they are looked up in. The boot loader finds one by its id
 * and hands it to `GlobalConfig`, which answers from it.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.h"
#include "core/singleton.h"

namespace kivra {

// `Local` must stay first: as the zero value it is what `GlobalConfig::Environment` gives without
// a profile.
enum class LaunchEnvironment { Local, Dev, Live, Staging, LocalNetwork };

/// The switches of one kind of build. Read them through `GlobalConfig`.
class ProfileConfig final : public BaseData {
 public:
  // Inherited constructors don't include the default one, so it is declared here. It leaves the id
  // at 0, whereas the constructor with a name draws a random id.
  ProfileConfig() = default;
  using BaseData::BaseData;

  bool usePhoton = false;
  // A new profile has its switches off, unlike having no profile, when logging and cheats count as
  // on.
  bool verboseLog = false;
  bool debugLog = false;
  bool logRestApi = false;
  bool cheatEnabled = false;
  bool cheatNewDay = false;
  bool syncDate = false;
  bool syncArena = false;
  bool authenticateUser = false;
  bool storeRemoteData = false;
  std::string fakeUserId;
  std::string leaderboardUrl = "http://local.quendel.test";
  LaunchEnvironment environment = LaunchEnvironment::Local;

  void Fields(Archive& a) override;
};

class Profiles final : public SingletonScriptObject<Profiles> {
 public:
  std::vector<std::shared_ptr<ProfileConfig>> profiles;

  /// The first that matches, or null.
  std::shared_ptr<ProfileConfig> Find(int id) const;
  std::shared_ptr<ProfileConfig> Find(std::string_view name) const;

  void Fields(Archive& a) { a("profiles", profiles); }
};

}  // namespace kivra
