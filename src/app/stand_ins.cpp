#include "app/setup.h"
#include "app/stand_in_views/test_ad_views.h"
#include "app/stand_in_views/test_mail.h"
#include "app/stand_in_views/test_purchase_sheet.h"
#include "engine/platform/platform.h"
#include "engine/storage/data_folder.h"
#include "game/shell/data/player_save_data.h"
#include "local/ads/local_ads.h"
#include "local/analytics/local_tracking.h"
#include "local/auth/local_sign_in_providers.h"
#include "local/cloud/local_cloud.h"
#include "local/device/local_device.h"
#include "local/promotion/local_promotion_server.h"
#include "local/server/geo_route.h"
#include "local/server/leaderboard_routes.h"
#include "local/server/local_server.h"
#include "local/server/privacy_route.h"
#include "playerdata/local_data.h"

namespace app {

namespace {

/// One of the databases that the stand-ins keep there, as an earlier version left it.
bool HoldsDatabases(const std::filesystem::path& folder) {
  using namespace std::literals;
  return std::ranges::any_of(
      std::array{"cloud_documents.db", "cloud_accounts.db", "cloud_functions.db", "leaderboard.sqlite",
                 "promotion.sqlite"},
      [&](const char* name) { return DataFolder::Begins(folder / name, "SQLite format 3\0"sv); });
}

}  // namespace

std::filesystem::path InspectCloudFolder(const std::filesystem::path& folder) {
  return DataFolder::Inspect(folder,
                             {.name = "cloud folder", .option = "--cloud-dir", .holdsEarlierData = HoldsDatabases});
}

void ProvideStandIns(const std::filesystem::path& namedCloudFolder) {
  const std::filesystem::path cloudFolder = InspectCloudFolder(namedCloudFolder);
  local::LocalServer& server = Service<local::LocalServer>();

  // The device
  local::ProvideDevice();

  // The cloud backend
  local::InstallCloud(cloudFolder);
  local::ProvideSignIn(cloudFolder, kivra::LocalDataConfig::Require().password);
  auto& accounts = Use<local::LocalAuth>();
  accounts.onMail.Connect(accounts, ShowTestMail);

  // Consent, analytics, attribution, notifications and the offer wall
  local::ProvideTracking();

  // The advertising networks
  local::ProvideAds(std::make_shared<TestAdViews>());

  // Store billing
  local::LocalBilling::Install(DataFolder::Path() / "billing", std::make_unique<TestPurchaseSheet>());

  // The maker's services
  local::AddGeoRoute(server);
  local::AddPrivacyRoute(server);
  static_assert(local::kLongestLeaderboardName == PlayerSaveData::kLongestName);
  local::AddLeaderboardRoutes(server, cloudFolder / "leaderboard.sqlite");
  local::AddPromotionRoutes(server, cloudFolder / "promotion.sqlite");
  // This desktop has no app store: the maker's games open their stand-in store pages.
  Platform::SetStorePages(&local::LocalPromotionServer::StorePageOf);
}

}  // namespace app
