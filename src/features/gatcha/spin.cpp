/*
 * Keeps the rules for taking turns at the wheel: how many are left, when the next one by
 * advertisement may start, and which point thresholds were claimed. The methods that count turns
 * down test availability first, and then mark the shared `UserGatcha` document dirty.
 */
#include "features/gatcha/spin.h"

#include "features/gatcha/user_gatcha.h"

namespace kivra {

const std::shared_ptr<SpinDetail>& Spin::Detail() const {
  if (!detail) detail = GatchaAsset::Require().FindSpin(id);
  return detail;
}

// A limit of 0 means no limit, so `spinRemain` is not consulted then.
bool Spin::SpinAvailable() const { return freeSpin || Detail()->limitSpinAmount == 0 || spinRemain > 0; }

bool Spin::HasSpinsWithAdsLeft() const { return Detail()->limitSpinWithAdsAmount == 0 || spinWithAdsRemain > 0; }

bool Spin::SpinWithAdsAvailable() const {
  return Detail()->adsEnabled && NextSpinWithAdsSeconds() <= 0 && HasSpinsWithAdsLeft();
}

double Spin::NextSpinWithAdsSeconds() const { return nextSpinWithAdsTime.SecondsSince(Calendar::Now()); }

void Spin::UpdateSpinRemain(int amount) {
  if (!SpinAvailable()) return;
  spinRemain = std::max(0, spinRemain - amount);
  UserGatcha::Ins()->dirty = true;
}

void Spin::UpdateSpinWithAdsRemain(int amount) {
  // Tested before the pause begins, since a new pause makes this kind of turn unavailable.
  if (!SpinWithAdsAvailable()) return;
  if (const int pause = Detail()->spinWithAdsInterval; pause > 0)
    nextSpinWithAdsTime = Calendar::Now().AddSeconds(pause);
  spinWithAdsRemain = std::max(0, spinWithAdsRemain - amount);
  UserGatcha::Ins()->dirty = true;
}

void Spin::ResetSpinWithAdsTime() { nextSpinWithAdsTime = Calendar::Now(); }

void Spin::AddPoint(int value) {
  // With 3 points, adding -5 stores 0, and listeners receive 3 and 0.
  const int lastPoint = std::exchange(point, std::max(0, point + value));
  UserGatcha::Ins()->DirtyAndNotify({"Spin"});
  onPointUpdated.Raise(lastPoint, point);
}

bool Spin::CanClaim(int threshold) const { return std::ranges::count(claimedPoints, threshold) == 0; }

void Spin::DoClaim(int threshold) {
  if (!CanClaim(threshold)) return;
  claimedPoints.push_back(threshold);
  UserGatcha::Ins()->dirty = true;
  // Raised after the threshold is recorded, so `CanClaim` is already false for listeners.
  UserGatcha::Ins()->onPointRewardClaimed.Raise(*this, threshold);
}

void Spin::SetPointClaimeds(int newPoint, std::vector<int> newClaimedPoints) {
  point = std::max(0, newPoint);
  claimedPoints = std::move(newClaimedPoints);
}

// `detail` is left out, as it is found again from `id`.
void Spin::Fields(Archive& a) {
  a("id", id)("freeSpin", freeSpin)("point", point)("claimedPoints", claimedPoints)("spinRemain", spinRemain);
  a("spinWithAdsRemain", spinWithAdsRemain)("nextSpinWithAdsTime", nextSpinWithAdsTime);
}

}  // namespace kivra
