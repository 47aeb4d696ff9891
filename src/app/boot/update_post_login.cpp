#include "app/boot/update_post_login.h"

#include "ads/ads.h"
#include "core/device/game_updator.h"
#include "core/sound/soundy.h"
#include "playerdata/user_data.h"
#include "store/purchasing/iap_manager.h"
#include "tracking/tracking_constants.h"
#include "tracking/tracking_manager.h"

namespace kivra {
namespace {

using tracking::TrackingManager;

constexpr const char* kLevelStat = "Level";
constexpr const char* kUnreportedCategory = "General";

void ApplySoundSwitches() {
  if (!UserData::MusicOn()) Soundy::ToMute(Soundy::MusicParam(), 0);
  if (!UserData::SfxOn()) Soundy::ToMute(Soundy::SfxParam(), 0);
}

}  // namespace

void UpdatePostLogin::OnStep() {
  ApplySoundSwitches();
  Button::AnyEvent().Connect(this, &UpdatePostLogin::ReportClick);
  IAPManager::Ins()->Init();
  GameUpdator::Ins()->CheckForUpdate();
  ads::Ads::HandleRemoteConfig();
  if (UserData::HaveStat(kLevelStat)) {
    UserData::Ins()->Subscribe(kLevelStat, {this, &UpdatePostLogin::ReportLevel}, /*notify=*/true);
  }
  Complete();
}

void UpdatePostLogin::ReportClick(const ButtonEvent& event) {
  if (event.kind != ButtonEvent::Kind::Click || event.category == kUnreportedCategory) return;
  TrackingManager::OnButtonClick(event.category, event.name);
}

void UpdatePostLogin::ReportLevel(BaseUserData&) {
  const int level = static_cast<int>(UserData::Stat(kLevelStat));
  TrackingManager::SetDefaultEventParameters(tracking::TrackingConstants::kLevel, level);
}

}  // namespace kivra
