#include "core/device/haptic_source.h"

namespace kivra {

void HapticSource::Play() {
  if (*isHapticOn && !(*isHapticOn)()) return;
  const DateTime now = Calendar::UtcNow();
  // A refused request leaves `lastTime` alone, so repeated requests do not lengthen the wait.
  if (lastTime.AddSeconds(interval) >= now) return;
  lastTime = now;
  Vibration::DoHaptic(type);
}

}  // namespace kivra
