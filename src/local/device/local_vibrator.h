#pragma once

#include "local/device/call_record.h"
#include "sdk/device/vibrator.h"

namespace local {

/// A desktop has nothing to shake, so this only takes notes.
class LocalVibrator final : public sdk::Vibrator {
 public:
  std::string operatingSystem = "Android OS 13 / API-33 (stand-in)";
  std::vector<sdk::VibrationEffect> played;
  int cancellations = 0;

  std::string OperatingSystem() const override { return operatingSystem; }
  void Vibrate(const sdk::VibrationEffect& effect) override { Record(played, effect); }
  void Cancel() override { ++cancellations; }
};

}  // namespace local
