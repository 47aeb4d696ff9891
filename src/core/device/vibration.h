#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kivra {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

/// Drives the phone's vibrator. Durations are in milliseconds and amplitudes from 1 to 255.
namespace Vibration {

inline constexpr std::int64_t LightDuration = 20, MediumDuration = 40, HeavyDuration = 80;
inline constexpr int LightAmplitude = 40, MediumAmplitude = 120, HeavyAmplitude = 255;

void DoHaptic(HapticType type = HapticType::MediumImpact, bool defaultToRegularVibrate = false);
void DoVibrate();

// Below API level 26 amplitudes are ignored. A pattern alternates pauses and vibrations, and starts with a pause.
void AndroidVibrate(std::int64_t milliseconds);
void AndroidVibrate(std::int64_t milliseconds, int amplitude);
void AndroidVibrate(std::vector<std::int64_t> pattern, int repeat);
void AndroidVibrate(std::vector<std::int64_t> pattern, std::vector<int> amplitudes, int repeat);
void AndroidCancelVibrations();
/// 0 when the system does not tell.
int AndroidSDKVersion();

// This is the Android build: what only iOS has is missing or does nothing.
constexpr bool Android() { return true; }
constexpr bool iOS() { return false; }
constexpr bool HapticsSupported() { return false; }
inline std::optional<std::string> iOSSDKVersion() { return std::nullopt; }
inline void iOSTriggerHaptics(HapticType) {}
inline void iOSInitializeHaptics() {}
inline void iOSReleaseHaptics() {}
inline void InstantiateFeedbackGenerators() {}
inline void ReleaseFeedbackGenerators() {}
inline void SelectionHaptic() {}
inline void SuccessHaptic() {}
inline void WarningHaptic() {}
inline void FailureHaptic() {}
inline void LightImpactHaptic() {}
inline void MediumImpactHaptic() {}
inline void HeavyImpactHaptic() {}

}  // namespace Vibration
}  // namespace kivra
