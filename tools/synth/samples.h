/*
 * Holds the sample format and the conversions between seconds, samples and decibels.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTurn = 2 * std::numbers::pi;

using Samples = std::vector<float>;
/// Left, then right, of equal length.
using Stereo = std::array<Samples, 2>;

// Rounds to the nearest sample, so 0.1 s is 4410. The time must not be negative, as the result is
// unsigned.
inline std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kSampleRate)); }
inline double Seconds(std::size_t samples) { return static_cast<double>(samples) / kSampleRate; }
inline double Gain(double decibels) { return std::pow(10, decibels / 20); }

}  // namespace synth
