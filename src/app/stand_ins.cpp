#include "app/setup.h"
#include "local/device/local_device.h"
#include "local/server/geo_route.h"
#include "local/server/local_server.h"

namespace app {

void ProvideStandIns() {
  local::LocalServer& server = Service<local::LocalServer>();

  // The device
  local::ProvideDevice();

  // The maker's services
  local::AddGeoRoute(server);
}

}  // namespace app
