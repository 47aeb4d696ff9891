/*
 * Asks the game service for the country through a function that is set from outside.
 */
#include "core/device/application_helper.h"

#include "core/config/global_config.h"

Task<std::optional<GeoCountry>> ApplicationHelper::GetGeoCountry() {
  try {
    if (!*getFromGameService || kivra::GlobalConfig::GameServiceURL().empty()) {
      // Thrown so that a missing service ends like a failed request: logged, then an empty result.
      throw std::runtime_error("There is no game service to ask for the country");
    }
    co_return co_await (*getFromGameService)("/get/geo");
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
  co_return std::nullopt;
}
