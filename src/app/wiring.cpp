#include "app/setup.h"
#include "core/device/application_helper.h"
#include "playerdata/rest/game_service_api.h"

namespace app {

using namespace kivra;

void ConnectLayers() {
  // The core
  *ApplicationHelper::getFromGameService = GameServiceAPI::Get<GeoCountry>;
}

}  // namespace app
