/*
 * Lists the stored fields of a profile and searches the profiles by id or by name.
 */
#include "core/config/profiles.h"

#include "core/extensions/list_ext.h"

namespace kivra {

void ProfileConfig::Fields(Archive& a) {
  // The base adds `id` and `name`. Without it a profile would lose the id by which `GlobalConfig`
  // selects it.
  BaseData::Fields(a);
  a("usePhoton", usePhoton);
  a("verboseLog", verboseLog)("debugLog", debugLog)("logRestApi", logRestApi);
  a("cheatEnabled", cheatEnabled)("cheatNewDay", cheatNewDay);
  a("syncDate", syncDate)("syncArena", syncArena);
  a("authenticateUser", authenticateUser)("storeRemoteData", storeRemoteData)("fakeUserId", fakeUserId);
  a("leaderboardUrl", leaderboardUrl)("environment", environment);
}

std::shared_ptr<ProfileConfig> Profiles::Find(int id) const {
  // The null test comes first, so an empty entry in the list is passed over instead of
  // dereferenced.
  return ListExt::Find(profiles, [id](const auto& profile) { return profile && profile->id == id; });
}

std::shared_ptr<ProfileConfig> Profiles::Find(std::string_view name) const {
  return ListExt::Find(profiles, [name](const auto& profile) { return profile && profile->name == name; });
}

}  // namespace kivra
