/*
 * Joins the layers of the program at one place, by filling in function hooks, factories and
 * registries. Code that uses a hook or an observer type need not know which implementation stands
 * behind it.
 */
#include "app/setup.h"
#include "app/wallet_analytics.h"
#include "core/device/application_helper.h"
#include "core/device/haptic_source.h"
#include "core/game_class_factory.h"
#include "core/links.h"
#include "features/quests/widgets/quest_badges.h"
#include "features/seasonpass/widgets/battle_pass_observer.h"
#include "game/shell/data/avatar.h"
#include "playerdata/rest/game_service_api.h"
#include "playerdata/user_data.h"
#include "store/widgets/store_badges.h"
#include "ui/scene/notices.h"

namespace app {

using namespace kivra;

// Has to run before anything uses these hooks, badges or the currency reporter, since it is here
// that they receive their implementations.
void ConnectLayers() {
  // The core
  *ApplicationHelper::getFromGameService = GameServiceAPI::Get<GeoCountry>;
  *HapticSource::isHapticOn = UserData::HapticOn;
  // Ties the name "Avatar" to the class `Avatar`, made as an `Item`.
  GameClassFactory::Register<Item, Avatar>("Avatar");
  *Links::showCannotOpen = [] { kit::ShowToast("The page could not be opened on this computer."); };

  // Badges
  UINotify::Register<AchievementGroupObserver>(NotifyType::Achievement);
  UINotify::Register<QuestGroupObserver>(NotifyType::QuestGroup);
  UINotify::Register<QuestObserver>(NotifyType::Quest);
  UINotify::Register<BattlePassObserver>(NotifyType::BattlePass);
  UINotify::Register<IAPGroupObserver>(NotifyType::IAP);
  UINotify::Register<ShopObserver>(NotifyType::Shop);

  // Analytics
  Provide<CurrencyReporter>(std::make_shared<WalletAnalytics>());
}

}  // namespace app
