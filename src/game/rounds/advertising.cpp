/*
 * Switches the adverts of a round and holds back what has to follow one. `OnceInGame` ties a
 * callback to `game`, and `AfterInterstitial` uses it to go on whether or not the advert was
 * completed.
 */
#include "ads/ads.h"
#include "game/rounds/game_manager.h"
#include "game/shell/ads/vip_ads.h"
#include "game/shell/data/user_property.h"

void GameManager::UpdateAds() { VipAds::ApplySwitches(); }

void GameManager::ShowImmersiveAds(Ref<Node> immersiveAds, bool isActive) {
  VipAds::ShowUnlessVip(*immersiveAds, isActive);
}

void GameManager::ShowQuestionAds(bool questionShows) {
  ShowImmersiveAds(ingameImmersiveAds, questionShows);
  ShowImmersiveAds(answerImmersiveAds, !questionShows);
}

void GameManager::ShowIGPBanner() {
  if (UserProperty::Vip() == 1 || !iGPManager.getARandomBanner) return;
  bigBannerAds->SetActive(true);
  bigBannerImage->sprite = iGPManager.getARandomBanner();
}

void GameManager::HideIGPBanner() { bigBannerAds->SetActive(false); }

void GameManager::OnIGPBannerClick() { iGPManager.onClickIGPBanner(bigBannerImage->sprite); }

Callback<bool> GameManager::OnceInGame(std::function<void(bool)> then) {
  // The shared pointer lets copies of the callback empty the same function. It is emptied before
  // the call, so a second report, even one that arrives during the call, finds null and does
  // nothing.
  return {game, [pending = std::make_shared<std::function<void(bool)>>(std::move(then))](bool completed) {
            if (const auto call = std::exchange(*pending, nullptr)) call(completed);
          }};
}

void GameManager::AfterInterstitial(std::function<void()> then) {
  kivra::ads::Ads::ShowInterstitial(OnceInGame([then](bool) { then(); }));
}
