#pragma once

#include <tuple>
#include <type_traits>

#include "ads/ads_config.h"
#include "boardmode/config/game_config.h"
#include "core/config/global_config.h"
#include "core/config/third_party_config.h"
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
#include "features/tutorial/tutorial_asset.h"
#include "playerdata/local_data.h"
#include "social/promotion/scene/promotion_templates.h"
#include "tracking/notifications/push_notification.h"
#include "tracking/offerwall/zivodu_redaz.h"
#include "tracking/tracking_config.h"

// What the game reads from content, in one place for the start and for the checks that feed it bad content.

namespace app {

template <class... T>
struct TypeList {
  /// Calls `visit(std::type_identity<T>())` for each type in order.
  template <class Visit>
  static void ForEach(Visit visit) {
    (visit(std::type_identity<T>()), ...);
  }
};

/// The assets that are each read from one file, in the order in which the start reads them: the settings first.
using ContentAssets =
    TypeList<kivra::GlobalConfig, kivra::Profiles, kivra::ThirdPartyConfig, kivra::LocalDataConfig,
             kivra::GameDefinitionAsset, kivra::UserPropertyAsset, kivra::ItemAsset, kivra::LayerAsset,
             kivra::UnlockContentAsset, kivra::StatProgressAsset, kivra::AchievementAsset, kivra::ArenaAsset,
             kivra::ChestAsset, kivra::GatchaAsset, kivra::IAPPackageAsset, kivra::NavigationAsset,
             kivra::OnlineRewardAsset, kivra::QuestAsset, kivra::RewardedAdAsset, kivra::ShopAsset,
             kivra::TutorialAsset, Brevano::GameConfigSO>;

/// The sections of `ThirdPartyConfig` that higher layers own.
using ThirdPartySections = TypeList<kivra::tracking::TrackingConfig, PushNotificationConfig, kivra::ads::AdsConfig>;

/// Components of the scenes whose settings are content.
using SettingsComponents = TypeList<pocket_offer::ZivoduRedaz, IGPManager>;

}  // namespace app
