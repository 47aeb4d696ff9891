#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

struct VibrationEffect {
  enum class Kind {
    /// The platform's own short buzz.
    Default,
    /// The two calls that every API level has: one duration, or timings, at a fixed strength.
    LegacyDuration,
    LegacyPattern,
    /// From API level 26 on.
    OneShot,
    Waveform,
  };
  static constexpr int kNoRepeat = -1;

  Kind kind = Kind::Default;
  /// In milliseconds. In a pattern or waveform they alternate, starting with a pause.
  std::vector<std::int64_t> timings;
  /// From 0 to 255, one for each timing; none means the device's own strength.
  std::vector<int> amplitudes;
  /// The timing to go on from after the last.
  int repeat = kNoRepeat;

  bool operator==(const VibrationEffect&) const = default;
};

class Vibrator {
 public:
  virtual ~Vibrator() = default;

  /// Such as "Android OS 13 / API-33 (build)".
  virtual std::string OperatingSystem() const = 0;
  virtual void Vibrate(const VibrationEffect& effect) = 0;
  virtual void Cancel() = 0;
};

}  // namespace sdk
