/*
 * Copies and stores a milestone; both methods dereference `reward`, so it must not be null.
 */
#include "definitions/rewards/point_reward.h"

namespace kivra {

std::shared_ptr<PointReward> PointReward::Clone() const {
  return std::make_shared<PointReward>(PointReward{point, kivra::Clone(*reward)});
}

void PointReward::Fields(Archive& a) { a("point", point)("reward", *reward); }

}  // namespace kivra
