/*
 * Runs the shared showing, inviting and hiding of a popup that waits for a tap on a case. An
 * invitation makes the cases tappable and starts a repeating sound and a delayed hand, which are
 * both kept in fields so that StopInviting can end them later.
 */
#include "boardmode/cases/case_popup.h"

#include "boardmode/cases/motion.h"
#include "boardmode/sound/sound_manager.h"
#include "game/shell/ads/vip_ads.h"

namespace Brevano {
namespace {

constexpr float kNativeAdDelay = 2;
constexpr float kHandDelay = 2;

}  // namespace

void CasePopup::OnShow() {
  girl->sprite = gameConfigSO->RandomGirlSprite();
  girl->node->alpha = 0;
  Tween::DelayedCall(this, kNativeAdDelay, [this] { VipAds::ShowUnlessVip(*nativeAdsGO); });
}

void CasePopup::OnWillHide() {
  // The handlers go first, so a late event cannot start new work in a popup that is being torn
  // down.
  listening.Reset();
  StopAllRoutines();
  StopInviting();
  pickup->ClearBallCollectState();
}

void CasePopup::FadeHostIn(float seconds) { Smooth(Tween::Fade(girl->node, 1, seconds)); }

void CasePopup::InviteToOpen(const std::vector<Ref<UICase>>& cases) {
  for (const Ref<UICase>& valiCase : cases) {
    valiCase->SetSelectableCase(true);
    valiCase->DoShakeCase(/*isAutoShake=*/true);
  }
  // The list must hold at least one case, since the index is drawn from its size.
  DoHandTut(cases[Random::Cosmetic().Range(0, static_cast<int>(cases.size()))]);
  shakeSound = SoundManager::Ins()->PlayOneShot("ballHit1", /*repeat=*/true);
}

void CasePopup::DoHandTut(Ref<UICase> valiCase) {
  gameEventSO->HideTutorialHand.Raise();
  handSeq = Tween::Sequence(this).AppendInterval(kHandDelay).AppendCallback([this, valiCase] {
    gameEventSO->ShowTutorialHand.Raise(valiCase->node->WorldPosition());
  });
}

void CasePopup::StopInviting() {
  // The exchange empties the field, so a second call, as when the popup hides after a tap, finds
  // null and stops nothing.
  if (const Ref<SoundController> sound = std::exchange(shakeSound, nullptr)) sound->Stop();
  handSeq.Kill();
  gameEventSO->HideTutorialHand.Raise();
}

}  // namespace Brevano
