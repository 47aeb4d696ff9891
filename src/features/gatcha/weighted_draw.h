#pragma once

#include <memory>

#include "definitions/records.h"

namespace kivra {

/// One of the prizes, each as likely as its `weight` says; null when there are none.
template <class Prize>
std::shared_ptr<Prize> DrawByWeight(Records<Prize> prizes) {
  if (prizes.empty()) return nullptr;
  if (prizes.size() == 1) return prizes.front();
  std::ranges::stable_sort(prizes, {}, &Prize::weight);

  float total = 0;
  for (const auto& prize : prizes) total += prize->weight;
  const float roll = Random::Range(0.f, total);

  float runningSum = 0;
  for (const auto& prize : prizes) {
    runningSum += prize->weight;
    if (runningSum > roll) return prize;
  }
  return prizes.front();
}

}  // namespace kivra
