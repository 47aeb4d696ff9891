#pragma once

#include <memory>
#include <vector>

#include "definitions/catalogues/gatcha_asset.h"

namespace kivra {

/// The player's wheel: what is left of today's turns, and the points that all its turns have earned.
class Spin {
 public:
  /// For loading.
  Spin() = default;
  explicit Spin(const SpinDetail& definition) : id(definition.id) {}

  int id = 0;
  /// Today's free turn has not been taken.
  bool freeSpin = false;
  int point = 0;
  std::vector<int> claimedPoints;
  // These two count only where the definition sets a limit.
  int spinRemain = 0;
  int spinWithAdsRemain = 0;
  DateTime nextSpinWithAdsTime;
  PointUpdateEvent onPointUpdated;

  /// Null when the wheel has left the content.
  const std::shared_ptr<SpinDetail>& Detail() const;

  bool SpinAvailable() const;
  /// Whether or not the pause between them is over.
  bool HasSpinsWithAdsLeft() const;
  bool SpinWithAdsAvailable() const;
  /// Negative once the pause is over.
  double NextSpinWithAdsSeconds() const;

  // Each does nothing while its kind of turn is not available.
  void UpdateSpinRemain(int amount);
  /// Also starts the pause.
  void UpdateSpinWithAdsRemain(int amount);
  void ResetSpinWithAdsTime();

  void AddPoint(int value);
  /// The threshold has not been claimed, whether or not it has been reached.
  bool CanClaim(int threshold) const;
  /// Only records the claim: the caller grants the reward.
  void DoClaim(int threshold);
  void SetPointClaimeds(int newPoint, std::vector<int> newClaimedPoints);

  void Fields(Archive& a);

 private:
  mutable std::shared_ptr<SpinDetail> detail;
};

}  // namespace kivra
