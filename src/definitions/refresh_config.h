#pragma once

#include "engine/prelude.h"

namespace kivra {

enum class PeriodType { Second, Day, Week, Month };

struct PeriodConfig {
  PeriodType type = PeriodType::Day;
  int duration = 1;

  void Fields(Archive& a) { a("type", type)("duration", duration); }
};

enum class LimitType { Unlimit, ByAmount };

/// How many entries a refresh shows.
struct LimitConfig {
  LimitType type = LimitType::Unlimit;
  int value = -1;

  void Fields(Archive& a) { a("type", type)("value", value); }
};

/// When a group renews its offer, and how large the offer is.
struct RefreshConfig {
  bool enabled = false;
  LimitConfig limit;
  PeriodConfig period;

  void Fields(Archive& a) { a("enabled", enabled)("limit", limit)("period", period); }
};

}  // namespace kivra
