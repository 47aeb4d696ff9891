#include "ads/ads_config.h"
#include "app/setup.h"
#include "core/config/global_config.h"
#include "core/config/third_party_config.h"
#include "core/extensions/list_ext.h"
#include "definitions/catalogues/achievement_asset.h"
#include "definitions/catalogues/arena_asset.h"
#include "definitions/catalogues/chest_asset.h"
#include "definitions/catalogues/gatcha_asset.h"
#include "definitions/catalogues/iap_package_asset.h"
#include "definitions/catalogues/navigation_asset.h"
#include "definitions/catalogues/online_reward_asset.h"
#include "definitions/catalogues/quest_asset.h"
#include "definitions/catalogues/rewarded_ad_asset.h"
#include "definitions/catalogues/shop_asset.h"
#include "definitions/catalogues/stat_progress_asset.h"
#include "definitions/catalogues/unlock_content_asset.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/items/item_asset.h"
#include "definitions/layers/layer_asset.h"
#include "definitions/properties/user_property_asset.h"
#include "engine/text/strings.h"
#include "features/tutorial/tutorial_asset.h"
#include "playerdata/local_data.h"
#include "tracking/notifications/push_notification.h"
#include "tracking/tracking_config.h"

namespace app {

using namespace kivra;

void LoadContent() {
  GlobalConfig::Require();
  Profiles::Require();
  ThirdPartyConfig::Require();
  tracking::TrackingConfig::Load();
  PushNotificationConfig::Load();
  ThirdPartyConfig::Section<ads::AdsConfig>(&ThirdPartyConfig::adsConfig);
  LocalDataConfig::Require();

  GameDefinitionAsset::Require();
  UserPropertyAsset::Require();
  ItemAsset::Require();
  LayerAsset::Require();
  UnlockContentAsset::Require();
  StatProgressAsset::Require();
  AchievementAsset::Require();
  ArenaAsset::Require();
  ChestAsset::Require();
  GatchaAsset::Require();
  IAPPackageAsset::Require();
  NavigationAsset::Require();
  OnlineRewardAsset::Require();
  QuestAsset::Require();
  RewardedAdAsset::Require();
  ShopAsset::Require();
  TutorialAsset::Require();
}

void SelectProfile(const std::string& name) {
  const Profiles& list = Profiles::Require();
  int& selectedId = GlobalConfig::Require().selectedProfileId;
  if (const auto profile = name.empty() ? list.Find(selectedId) : list.Find(name)) {
    selectedId = profile->id;
    return;
  }
  const std::string wanted = name.empty() ? Format("with the id {0}", selectedId) : Format("named \"{0}\"", name);
  const auto names = ListExt::Map(list.profiles, [](const auto& profile) { return profile ? profile->name : "null"; });
  throw DataError(
      Format("There is no profile {0}; GameAssets/Profiles.json has {1}", wanted, Strings::Join(names, ", ")));
}

}  // namespace app
