/*
 * Keeps two sets of remote values: those published and those in force. `FetchAndActivate` copies
 * the first over the second and stores it in the preferences, from where the constructor restores
 * it in the next run. The typed getters all go through `GetString` and parse its text, and they
 * throw when a key is missing or the text does not fit.
 */
#include "local/analytics/local_remote_values.h"

#include "engine/storage/preferences.h"
#include "engine/storage/resources.h"
#include "engine/text/strings.h"
#include "sdk/cloud/cloud_error.h"

namespace local {
namespace {

constexpr const char* kActivePreference = "local_remote_values";

template <class T>
T Required(const std::optional<T>& value, const std::string& key) {
  if (!value) throw DataError(fmt::format("The remote value \"{}\" is of another type", key));
  return *value;
}

// Accepts "true" and "false" in either case, and "1" and "0". Other text, such as "yes", gives
// nothing, which makes `GetBool` throw.
std::optional<bool> ParseBool(std::string_view text) {
  if (Strings::EqualsIgnoringCase(text, "true") || text == "1") return true;
  if (Strings::EqualsIgnoringCase(text, "false") || text == "0") return false;
  return std::nullopt;
}

}  // namespace

LocalRemoteValues::LocalRemoteValues() : published(Resources::Load<Json::Map>("StandIns/RemoteValues")) {
  const std::optional<Json> stored = Json::TryParse(Preferences::GetString(kActivePreference));
  // If the stored text is absent, broken or not a map, `active` stays empty and the getters throw
  // until a fetch or `Set`.
  if (stored && stored->IsMap()) active = stored->AsMap();
}

Task<bool> LocalRemoteValues::FetchAndActivate() {
  co_await NextFrame();
  // Thrown before anything is stored, so the values in force stay as they were.
  if (fetchFails) throw sdk::CloudError("The remote values could not be fetched");
  Preferences::SetString(kActivePreference, Json(published).Dump());
  // `exchange` returns the old values, so the result tells whether the fetch changed anything. A
  // second fetch of the same values gives false.
  co_return std::exchange(active, published) != published;
}

std::string LocalRemoteValues::GetString(const std::string& key) const {
  const Json* value = active.Find(key);
  if (!value) throw DataError(fmt::format("There is no remote value \"{}\"", key));
  // A number 5 and a string "5" both come out as 5, so `GetLong` reads either.
  return value->IsString() ? value->AsString() : value->Dump();
}

std::int64_t LocalRemoteValues::GetLong(const std::string& key) const {
  return Required(Strings::ParseInt64(GetString(key)), key);
}

double LocalRemoteValues::GetDouble(const std::string& key) const {
  return Required(Strings::ParseDouble(GetString(key)), key);
}

bool LocalRemoteValues::GetBool(const std::string& key) const { return Required(ParseBool(GetString(key)), key); }

}  // namespace local
