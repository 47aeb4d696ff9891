/*
 * Picks the signal that reports revenue for an ad format; AppOpen breaks out to the final return,
 * which also covers unlisted values.
 */
#include "sdk/ads/mediation_events.h"

namespace sdk {

MediationEvents::RevenuePaid& MediationEvents::RevenuePaidOf(MediatedFormat format) {
  switch (format) {
    case MediatedFormat::Banner: return onBannerRevenuePaid;
    case MediatedFormat::Interstitial: return onInterstitialRevenuePaid;
    case MediatedFormat::Rewarded: return onRewardedRevenuePaid;
    case MediatedFormat::AppOpen: break;
  }
  return onAppOpenRevenuePaid;
}

}  // namespace sdk
