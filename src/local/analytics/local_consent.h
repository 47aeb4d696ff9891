#pragma once

#include <string>

#include "engine/prelude.h"

namespace local {

/// Stands in for the consent plug-in. Nothing leaves this machine, so it asks the player nothing.
class LocalConsent final : public Object {
 public:
  /// Every purpose, and the mediation provider.
  std::string answer = "1111111111|2~981";

  /// Adds its class to `LocalAndroid`.
  LocalConsent();

 private:
  Task<> Answer();
};

}  // namespace local
