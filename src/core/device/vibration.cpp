/*
 * Turns haptic types into vibration effects for the SDK's vibrator. Named pulses become a timing
 * pattern with matching amplitudes. The API level, parsed once from the system's description and
 * then kept, decides between effects with amplitudes and the legacy forms.
 */
#include "core/device/vibration.h"

#include "engine/prelude.h"
#include "engine/text/strings.h"
#include "sdk/device/vibrator.h"

namespace kivra::Vibration {
namespace {

using Kind = sdk::VibrationEffect::Kind;

// Android has had vibration effects, and amplitude control with them, since this API level.
constexpr int kFirstLevelWithEffects = 26;

struct Pulse {
  std::int64_t duration;
  int amplitude;
};
constexpr Pulse kLight{LightDuration, LightAmplitude};
constexpr Pulse kMedium{MediumDuration, MediumAmplitude};
constexpr Pulse kHeavy{HeavyDuration, HeavyAmplitude};

// Empty until the first query. A result of 0 is stored too, so an unreadable description is not
// parsed again.
AppLocal<std::optional<int>> sdkVersion;

bool HasEffects() { return AndroidSDKVersion() >= kFirstLevelWithEffects; }

void Play(const sdk::VibrationEffect& effect) { Use<sdk::Vibrator>().Vibrate(effect); }

/// The first at once, and the others each after a short pause.
void PlayPulses(std::initializer_list<Pulse> pulses) {
  std::vector<std::int64_t> pattern;
  std::vector<int> amplitudes;
  for (const Pulse& pulse : pulses) {
    // Each pulse adds a pause and a vibration, so both lists stay equally long. Light then heavy
    // gives the pattern 0, 20, 20, 80 with amplitudes 0, 40, 0, 255.
    pattern.insert(pattern.end(), {pattern.empty() ? 0 : LightDuration, pulse.duration});
    amplitudes.insert(amplitudes.end(), {0, pulse.amplitude});
  }
  AndroidVibrate(std::move(pattern), std::move(amplitudes), sdk::VibrationEffect::kNoRepeat);
}

int ParseApiLevel(const std::string& operatingSystem) {
  const std::size_t hyphen = operatingSystem.find('-');
  // Takes at most three characters after the first hyphen, so "API-33" gives 33. Without a hyphen
  // or a readable number the level is 0, which selects the legacy forms.
  return hyphen == std::string::npos ? 0 : Strings::ParseInt(operatingSystem.substr(hyphen + 1, 3)).value_or(0);
}

}  // namespace

void DoHaptic(HapticType type, bool defaultToRegularVibrate) {
  // This comes before the type is looked at, so even `None` vibrates when the flag is set.
  if (defaultToRegularVibrate) return Play({Kind::Default});
  switch (type) {
    // A one-shot effect, whereas `LightImpact` sends the same 20 ms at amplitude 40 as a pattern.
    case HapticType::Selection: return AndroidVibrate(LightDuration, LightAmplitude);
    case HapticType::Success: return PlayPulses({kLight, kHeavy});
    case HapticType::Warning: return PlayPulses({kHeavy, kMedium});
    case HapticType::Failure: return PlayPulses({kMedium, kMedium, kHeavy, kLight});
    case HapticType::LightImpact: return PlayPulses({kLight});
    case HapticType::MediumImpact: return PlayPulses({kMedium});
    case HapticType::HeavyImpact: return PlayPulses({kHeavy});
    case HapticType::None: return;
  }
}

void DoVibrate() { AndroidVibrate(MediumDuration); }

void AndroidVibrate(std::int64_t milliseconds) { Play({Kind::LegacyDuration, {milliseconds}}); }

void AndroidVibrate(std::int64_t milliseconds, int amplitude) {
  if (!HasEffects()) return AndroidVibrate(milliseconds);
  Play({Kind::OneShot, {milliseconds}, {amplitude}});
}

void AndroidVibrate(std::vector<std::int64_t> pattern, int repeat) { AndroidVibrate(std::move(pattern), {}, repeat); }

void AndroidVibrate(std::vector<std::int64_t> pattern, std::vector<int> amplitudes, int repeat) {
  if (!HasEffects()) return Play({Kind::LegacyPattern, std::move(pattern), {}, repeat});
  Play({Kind::Waveform, std::move(pattern), std::move(amplitudes), repeat});
}

void AndroidCancelVibrations() { Use<sdk::Vibrator>().Cancel(); }

int AndroidSDKVersion() {
  if (!*sdkVersion) *sdkVersion = ParseApiLevel(Use<sdk::Vibrator>().OperatingSystem());
  return **sdkVersion;
}

}  // namespace kivra::Vibration
