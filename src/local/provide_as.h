#pragma once

#include <memory>

#include "engine/base/services.h"

namespace local {

/// Provides one new stand-in under each of the interfaces, and under its own type for whoever steers it.
template <class StandIn, class... Interfaces>
void ProvideAs() {
  const auto standIn = std::make_shared<StandIn>();
  engine::Provide<StandIn>(standIn);
  (engine::Provide<Interfaces>(standIn), ...);
}

}  // namespace local
