#pragma once

#include "core/boot/boot_step.h"
#include "tracking/offerwall/offer_log.h"

/// Tells the offer wall when the player's id is known. The step completes at once and waits beside the boot.
class ZivoduRedazInit final : public kivra::BootStep, public pocket_offer::OfferLog {
 public:
  /// When the wait is over, with or without an id.
  inline static AppLocal<Signal<>> OnInit;
  /// The id was found in time.
  inline static AppLocal<bool> InitReady;
  /// The platform's permission to track the player, which Android does not ask for.
  inline static AppLocal<bool> ATTAuthorized;

 private:
  void OnStep() override;

  Task<> VerifyInitZivoduRedaz();
  Task<bool> VerifyUserDataAsync();
  Task<> WaitForUserDataAsync();
};
