#include "app/setup.h"
#include "engine/storage/data_folder.h"
#include "local/cloud/local_cloud.h"
#include "local/device/local_device.h"
#include "local/server/geo_route.h"
#include "local/server/local_server.h"

namespace app {

void ProvideStandIns() {
  local::LocalServer& server = Service<local::LocalServer>();

  // The device
  local::ProvideDevice();

  // The cloud backend
  local::InstallCloud(DataFolder::Path() / "cloud");

  // The maker's services
  local::AddGeoRoute(server);
}

}  // namespace app
