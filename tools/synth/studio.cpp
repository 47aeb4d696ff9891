#include "studio.h"

#include <algorithm>
#include <map>

namespace synth {
namespace {

/// Leaves room for several sounds and the music to add up without clipping.
constexpr double kHighestPeakDb = -3;
constexpr double kInaudibleDb = -56;
constexpr double kReverbSeconds = 1.3;

void MixLayer(const Layer& layer, Random& random, Stereo& mix) {
  const std::array gains = {layer.gain * std::sqrt(1 - layer.pan), layer.gain * std::sqrt(1 + layer.pan)};
  std::map<Note, Stereo> played;
  for (const auto& [start, note] : layer.notes) {
    if (!played.contains(note)) played[note] = Play(layer.instrument, note, random);
    const std::size_t offset = SampleCount(start);
    for (std::size_t side = 0; side < mix.size(); ++side) {
      const Samples& samples = played[note][side];
      mix[side].resize(std::max(mix[side].size(), offset + samples.size()));
      for (std::size_t i = 0; i < samples.size(); ++i) mix[side][offset + i] += samples[i] * gains[side];
    }
  }
}

/// A hall: parallel echoes that dull as they repeat, then smeared. `spread` sets one side apart from the other.
void AddReverb(Samples& samples, double amount, std::size_t spread) {
  constexpr std::array<std::size_t, 6> kEchoDelays = {1087, 1213, 1361, 1499, 1657, 1823};
  constexpr std::array<std::size_t, 3> kSmearDelays = {191, 367, 587};
  constexpr float kBrightness = 0.55f;
  constexpr float kSmear = 0.55f;
  samples.resize(samples.size() + SampleCount(kReverbSeconds));
  Samples wet(samples.size());
  for (const std::size_t delay : kEchoDelays) {
    Samples line(delay + spread);
    const float feedback = Gain(-60 * Seconds(line.size()) / kReverbSeconds);
    float dulled = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      float& echo = line[i % line.size()];
      dulled += kBrightness * (echo - dulled);
      wet[i] += dulled / kEchoDelays.size();
      echo = samples[i] + dulled * feedback;
    }
  }
  for (const std::size_t delay : kSmearDelays) {
    Samples line(delay + spread);
    for (std::size_t i = 0; i < wet.size(); ++i) {
      float& held = line[i % line.size()];
      const float fed = wet[i] + kSmear * held;
      wet[i] = held - kSmear * fed;
      held = fed;
    }
  }
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += amount * wet[i];
}

void RemoveRumble(Samples& samples) {
  constexpr double kCornerHertz = 25;
  double low = 0;
  for (float& sample : samples) {
    low += (sample - low) * kTurn * kCornerHertz / kSampleRate;
    sample -= low;
  }
}

/// Lays what rings past the end over the start, where it is heard when the loop comes round.
void CloseLoop(Samples& samples, std::size_t length) {
  for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

/// The root mean square of the loudest fifth of a second, which is near to how loud a short sound seems.
double Loudness(const Samples& samples) {
  const std::size_t window = SampleCount(0.2);
  double energy = 0;
  double most = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    energy += samples[i] * samples[i];
    if (i >= window) energy -= samples[i - window] * samples[i - window];
    most = std::max(most, energy);
  }
  return std::sqrt(most / window);
}

/// Leaves small values alone and bends large ones smoothly, so that they never pass `ceiling`.
double RoundOff(double sample, double ceiling) {
  const double knee = 0.7 * ceiling;
  const double excess = std::abs(sample) - knee;
  if (excess <= 0) return sample;
  return std::copysign(knee + (ceiling - knee) * std::tanh(excess / (ceiling - knee)), sample);
}

/// A sound with sharp peaks ends up quieter than asked rather than audibly squashed.
void SetLoudness(Stereo& mix, double decibels) {
  double gain = Gain(decibels) / std::max(Loudness(mix[0]), Loudness(mix[1]));
  const double ceiling = Gain(kHighestPeakDb);
  const double mostRoundedOff = Gain(kHighestPeakDb + 3);
  for (const Samples& side : mix) {
    for (const float sample : side) gain = std::min(gain, mostRoundedOff / std::abs(sample));
  }
  for (Samples& side : mix) {
    for (float& sample : side) sample = RoundOff(sample * gain, ceiling);
  }
}

void TrimTail(Stereo& mix) {
  const double inaudible = Gain(kInaudibleDb);
  std::size_t length = mix[0].size();
  while (length > 1 && std::abs(mix[0][length - 1]) < inaudible && std::abs(mix[1][length - 1]) < inaudible) --length;
  const std::size_t fade = std::min(SampleCount(0.05), length / 4);
  for (Samples& side : mix) {
    side.resize(length);
    for (std::size_t i = 0; i < fade; ++i) side[length - 1 - i] *= static_cast<float>(i) / fade;
  }
}

}  // namespace

Stereo Record(const Score& score, unsigned seed) {
  constexpr std::size_t kStereoSpread = 29;
  const bool loops = score.loopSeconds > 0;
  Random random(seed);
  Stereo mix;
  for (const Layer& layer : score.layers) MixLayer(layer, random, mix);
  for (std::size_t side = 0; side < mix.size(); ++side) {
    AddReverb(mix[side], score.reverb, side * kStereoSpread);
    RemoveRumble(mix[side]);
    if (loops) CloseLoop(mix[side], SampleCount(score.loopSeconds));
  }
  SetLoudness(mix, score.loudness);
  if (!loops) TrimTail(mix);
  return mix;
}

}  // namespace synth
