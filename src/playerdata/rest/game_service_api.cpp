/*
 * Fills the address slot from the configuration once, then hands out that string.
 */
#include "playerdata/rest/game_service_api.h"

#include "core/config/global_config.h"

namespace kivra {

const std::string& GameServiceAPI::Url() {
  if (!url->has_value()) *url = GlobalConfig::GameServiceURL();
  return url->value();
}

}  // namespace kivra
