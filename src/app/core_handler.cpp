#include "app/core_handler.h"

#include "app/stat_watchers.h"
#include "core/config/global_config.h"
#include "core/tick_interval.h"
#include "definitions/game/action_definition.h"
#include "engine/app/application.h"
#include "engine/storage/storage_trouble.h"
#include "features/collect/collecting_manager.h"
#include "features/gatcha/user_gatcha.h"
#include "features/onlinereward/user_online_reward.h"
#include "features/progress/user_progress.h"
#include "features/quests/user_quest.h"
#include "features/quests/widgets/quest_progress_drawer.h"
#include "features/rewardedads/user_rewards.h"
#include "features/seasonpass/user_arena.h"
#include "game/shell/data/saved_documents.h"
#include "playerdata/paid_claims.h"
#include "playerdata/remotedata/remote_data_manager.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "store/packages/user_store.h"
#include "store/shops/user_shop.h"
#include "store/triggers/iap_trigger_controller.h"
#include "tracking/tracking_manager.h"

namespace kivra {
namespace {

constexpr float kTickSeconds = 0.5f;
/// How long after the change of day the login runs.
constexpr float kGapLoginTime = 0.5f;
/// After a login that could not learn the day from the server.
constexpr float kLoginRetrySeconds = 30;

std::int64_t LastChangeOf(const Currency& currency) { return Saturate<std::int64_t>(std::abs(currency.Modifier())); }

void ShareLifeTime() { *tracking::TrackingManager::lifeTime = UserData::Ins()->lifeTime; }

ProgressRecord PlayerProgress() {
  return {.UnlockProgress = [](int groupId, const auto& step) { UserProgress::Ins()->UnlockProgress(groupId, step); },
          .UnlockPremium = [](int groupId) { return UserProgress::Ins()->UnlockPremium(groupId); },
          .UnlockProgresses = [](int groupId, const auto& steps,
                                 bool premium) { UserProgress::Ins()->UnlockProgresses(groupId, steps, premium); }};
}

}  // namespace

// Set-up

void CoreHandler::OnCreate() {
  TickInterval& ticker = node->GetOrAdd<TickInterval>();
  ticker.interval = kTickSeconds;
  ticker.onTick.Connect(this, &CoreHandler::OnTick);

  IAPTriggerController::Ins()->Init();
  onCountAction->Connect(this, &CoreHandler::CountAction);
  onEnterLocation->Connect(IAPTriggerController::Ins().Get(), &IAPTriggerController::OnEnterLocation);
}

void CoreHandler::Init() {
  if (std::exchange(initialized, true)) return;
  LoadSavedDocuments();
  for (std::string& package : UserStore::Ins()->KeepLastingStats()) {
    StorageTrouble::Report(StorageTrouble::Kind::GivenBack, std::move(package));
  }

  UserCurrency::Ins()->OnCurrencyUsed.Connect(this, &CoreHandler::OnCurrencyUsed);
  UserCurrency::Ins()->OnCurrencyAdded.Connect(this, &CoreHandler::OnCurrencyAdded);
  UserData::Ins()->onLogin.Connect(this, &CoreHandler::UpdateLogin);
  ShareLifeTime();

  WatchLayers(this);
  WatchUnlocks(this);
  WatchProgressTracks(this, PlayerProgress());
  QuestProgressDrawer::Init();
  CollectingManager::Ins()->Init();
  // It counts the season's experience from here on.
  UserArena::Ins();

  UserGatcha::Ins()->SettleOwedTurns();
  UserRewards::Ins()->SettleOwedWatches();
}

// Time

void CoreHandler::OnFrame() {
  UserData::Ins()->lifeTime += Time::UnscaledDelta();
  ShareLifeTime();
}

void CoreHandler::OnTick() {
  for (const auto& shop : refreshableShops) {
    if (shop->CanRefresh()) shop->DoRefreshAsync(/*forced=*/false);
  }
  for (const auto& currency : growableCurrencies) currency->UpdateGrow();
  if (GlobalConfig::StoreRemoteData()) remotedata::RemoteDataManager::Update();
}

// Game actions

void CoreHandler::CountAction(const ActionData& action, std::int64_t value) {
  UserQuest::DoAction(action, value);
  IAPTriggerController::Ins()->OnUserAction(action, value);
}

// What a beaten claim gives back is neither spent nor earned by the player.
void CoreHandler::OnCurrencyUsed(Currency& currency) {
  if (!ClaimCounts::TakingBack()) DoAction(ActionDefinition::UseCurrencyAction(currency.Id()), LastChangeOf(currency));
}

void CoreHandler::OnCurrencyAdded(Currency& currency) {
  if (!ClaimCounts::TakingBack()) DoAction(ActionDefinition::GainCurrencyAction(currency.Id()), LastChangeOf(currency));
}

// Logins

Task<> CoreHandler::DoLogin() {
  if (!login.IsRunning()) login = RunLogin();
  return login;
}

Task<> CoreHandler::RunLogin() {
  co_await SynchronizableTime::CacheTimes(UserData::UserId());
  try {
    co_await UserData::Ins()->UpdateLogin();
  } catch (const std::exception& error) {
    // Without the server's word on the day no new day may begin, so the login is tried again.
    Log::Error("The login will be tried again: {0}", error.what());
    hasLoggedIn = true;
    nextDayLoginDT.Stop();
    if (!Application::Current().IsPaused()) nextDayLoginDT = LogInAfter(kLoginRetrySeconds);
    co_return;
  }
  hasLoggedIn = true;
  ArmNextDayTimer();
  if (GlobalConfig::VerboseLog()) Log::Info("Login {0} - {1}", UserData::ProfileId(), UserData::UserId());
}

void CoreHandler::UpdateLogin(bool newDay) {
  UserCurrency::Ins()->UpdateLogin();
  UserShop::Ins()->UpdateLogin();
  if (newDay) {
    UserArena::Ins()->UpdateSeason();
    UserOnlineReward::Ins()->UpdateNewDayLogin();
    UserStore::Ins()->UpdateNewDayLogin();
    UserQuest::Ins()->UpdateNewDayLogin({this, [] { DoAction(ActionDefinition::LoginDayAction(), 1); }});
    UserGatcha::Ins()->UpdateNewDayLogin();
    tracking::TrackingManager::OnFirstLoginDay();
  } else {
    UserOnlineReward::Ins()->UpdateLogin();
    UserStore::Ins()->UpdateLogin();
    UserQuest::Ins()->UpdateLogin();
  }
  if (GlobalConfig::StoreRemoteData()) {
    UserShop::Ins()->CorrectSyncShops();
    UserStore::Ins()->CorrectSyncStores();
  }

  growableCurrencies = UserCurrency::Ins()->GrowableCurrencies();
  refreshableShops = ListExt::FindAll(UserShop::Ins()->Shops(), &Shop::RefreshEnabled);
  OnLoginEvent->Raise(newDay);
}

void CoreHandler::ArmNextDayTimer() {
  nextDayLoginDT.Stop();
  if (!Application::Current().IsPaused()) nextDayLoginDT = LogInAfter(UserData::SecondsForNextDay() + kGapLoginTime);
}

Routine CoreHandler::LogInAfter(double seconds) {
  co_await RealSeconds(seconds);
  nextDayLoginDT = {};
  DoLogin();
}

void CoreHandler::OnAppPause(bool paused) {
  if (paused) return nextDayLoginDT.Stop();
  UserOnlineReward::Ins()->OnAppResumed();
  // Before the boot's login nothing listens yet, so a new day would be used up without its resets.
  if (!hasLoggedIn) return;

  if (UserData::SecondsForNextDay() <= 0) {
    DoLogin();
  } else {
    ArmNextDayTimer();
  }
}

}  // namespace kivra
