/*
 * Both look the tier up afresh, so callers can calculate with a rung whose tier is missing.
 */
#include "features/onlinereward/online_reward.h"

namespace kivra {

int OnlineReward::Minutes() const {
  const auto detail = Detail();
  return detail ? detail->minutes : 0;
}

int OnlineReward::RequireSeconds() const {
  const auto detail = Detail();
  return detail ? detail->Seconds() : 0;
}

}  // namespace kivra
