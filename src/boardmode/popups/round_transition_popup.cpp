/*
 * Times a round's announcement with three delayed calls, counted from the same moment. The
 * advertisement goes off before onWillHide runs, so it is gone when the next screen opens.
 */
#include "boardmode/popups/round_transition_popup.h"

#include "game/shell/ads/vip_ads.h"

namespace Brevano {
namespace {

// Seconds from the show.
constexpr float kAdsAt = 0.5f;
constexpr float kHandOverAt = 2;
constexpr float kHideAt = 3;

}  // namespace

void RoundTransitionPopup::OnShow() {
  roundText->SetText(std::to_string(round));
  Tween::DelayedCall(this, kAdsAt, [this] { VipAds::ShowUnlessVip(*ads); });
  Tween::DelayedCall(this, kHandOverAt, [this] {
    ads->SetActive(false);
    onWillHide();
  });
  Tween::DelayedCall(this, kHideAt, [this] { Hide(); });
}

}  // namespace Brevano
