#pragma once

#include "boardmode/cases/ball_pickup.h"
#include "boardmode/flow/case_popups.h"
#include "engine/audio/audio.h"
#include "ui/base_popup.h"

namespace Brevano {

/// What the starting case and the case board share: the host, a case that waits for its tap, and the balls' pickup.
class CasePopup : public kivra::BasePopup {
 public:
  /// The host.
  Ref<Image> girl;
  Ref<Node> nativeAdsGO;
  Ref<BallPickup> pickup;

 protected:
  void OnShow() override;
  /// The game goes on at once, so from here nothing of this popup may touch the holders, the hand or the channel.
  void OnWillHide() override;

  void FadeHostIn(float seconds);
  /// Makes the cases tappable and rocks them to a looping sound. The hand soon points at one of them.
  void InviteToOpen(const std::vector<Ref<UICase>>& cases);
  void StopInviting();

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();
  BallHolders holders;
  /// Owns the popup's handlers on the channel.
  Scope listening;

 private:
  void DoHandTut(Ref<UICase> valiCase);

  Ref<SoundController> shakeSound;
  Tween handSeq;
};

}  // namespace Brevano
