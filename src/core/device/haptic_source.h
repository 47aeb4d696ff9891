#pragma once

#include <functional>

#include "core/device/vibration.h"
#include "engine/prelude.h"

namespace kivra {

/// Plays one kind of haptic on request, no more often than once in `interval` seconds.
class HapticSource final : public Component {
 public:
  HapticType type = HapticType::Selection;
  float interval = 1;

  /// The player's switch, which lives in a higher layer. Haptics are on while this is not set.
  inline static AppLocal<std::function<bool()>> isHapticOn;

  void Play();

 private:
  DateTime lastTime;
};

}  // namespace kivra
