#include "app/boot/update_post_login.h"

#include "ads/ads.h"
#include "core/device/game_updator.h"
#include "core/sound/soundy.h"
#include "playerdata/user_data.h"
#include "store/purchasing/iap_manager.h"

namespace kivra {
namespace {

void ApplySoundSwitches() {
  if (!UserData::MusicOn()) Soundy::ToMute(Soundy::MusicParam(), 0);
  if (!UserData::SfxOn()) Soundy::ToMute(Soundy::SfxParam(), 0);
}

}  // namespace

void UpdatePostLogin::OnStep() {
  ApplySoundSwitches();
  IAPManager::Ins()->Init();
  GameUpdator::Ins()->CheckForUpdate();
  ads::Ads::HandleRemoteConfig();
  Complete();
}

}  // namespace kivra
