/*
 * Shows the winnings with a late burst of confetti and counts them up in a coroutine; taking the
 * offer sets a flag that Report later passes on with the amount.
 */
#include "boardmode/popups/end_game_popup.h"

#include "boardmode/sound/sound_manager.h"

namespace Brevano {

void EndGamePopup::OnShow() {
  constexpr float kConfettiDelay = 0.5f;
  MoneyCountPopup::OnShow();
  girl->sprite = gameConfigSO->RandomGirlSprite();
  // Off first, so the confetti starts half a second into the show.
  endParticle->SetActive(false);
  Tween::DelayedCall(this, kConfettiDelay, [this] { endParticle->SetActive(true); });
  PlaySfx("Win1Million");
  DoWinCalc();
}

Routine EndGamePopup::DoWinCalc() {
  co_await PopIn(txtMoney->node);
  // Twice nothing is nothing: no advertisement is offered for it.
  co_await CountUp(finalMoney > 0 ? x2RewardBtn : nullptr);
}

void EndGamePopup::OnX2Reward() {
  isWatchingAds = true;
  MoneyCountPopup::OnX2Reward();
}

}  // namespace Brevano
