#include <cmath>
#include <numeric>

#include "boardmode/sound/sound_manager.h"
#include "engine/audio/clip_samples.h"
#include "engine/storage/resources.h"
#include "support/engine_test.h"

namespace {

using SynthesisedLevels = EngineTest;

/// Over every sample of both sides, in dB of full scale.
struct Levels {
  double peak = 0;
  double rms = 0;
  /// When it first rises above a whisper.
  double onsetSeconds = 0;
};

double Decibels(double amplitude) { return 20 * std::log10(amplitude); }

Levels Measure(std::string_view clip) {
  const ClipSamples loaded(clip, 1);
  constexpr double kWhisper = 0.01;
  const std::span samples = loaded.Samples();
  double peak = 0;
  double energy = 0;
  std::size_t onset = samples.size();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double value = samples[i] / 32768.0;
    if (std::abs(value) > kWhisper) onset = std::min(onset, i);
    peak = std::max(peak, std::abs(value));
    energy += value * value;
  }
  return {.peak = Decibels(peak),
          .rms = Decibels(std::sqrt(energy / samples.size())),
          .onsetSeconds = static_cast<double>(onset / ClipSamples::kChannels) / ClipSamples::kSampleRate};
}

TEST_F(SynthesisedLevels, EffectsAreLoudAndPromptWithoutClippingAndTheMusicSitsUnderThem) {
  // Room for a few sounds at once before the mixer clips.
  constexpr double kCeiling = -2.5;
  // Loud enough on a laptop's speakers at their usual setting.
  constexpr double kQuietestEffects = -22;
  constexpr double kLoudestEffects = -17;
  constexpr double kMusicUnderEffects[] = {6, 10};
  // An effect is heard when its cause is seen.
  constexpr double kLatestOnset = 0.1;

  std::vector<double> effects;
  std::map<std::string, double> music;
  const Json index = Resources::ReadJson("sounds/index.json");
  for (const Json& entry : index.AsArray()) {
    const std::string& name = entry["name"].AsString();
    const bool isMusic = entry["group"].AsString() == "music";
    // The board mode plays its tracks turned down.
    const double playedAt = name.starts_with("Board") ? Decibels(Brevano::SoundManager::kTrackVolume) : 0;
    for (const Json& clip : entry["clips"].AsArray()) {
      const Levels levels = Measure(clip["name"].AsString());
      EXPECT_LT(levels.peak, kCeiling) << clip["name"].AsString();
      if (isMusic) {
        music[name] = levels.rms + playedAt;
      } else {
        effects.push_back(levels.rms);
        EXPECT_LT(levels.onsetSeconds, kLatestOnset) << clip["name"].AsString();
      }
    }
  }

  ASSERT_GT(effects.size(), 100u);
  ASSERT_EQ(music.size(), 6u);
  const double effectsMean = std::accumulate(effects.begin(), effects.end(), 0.0) / effects.size();
  EXPECT_GT(effectsMean, kQuietestEffects);
  EXPECT_LT(effectsMean, kLoudestEffects);
  for (const auto& [track, rms] : music) {
    EXPECT_GE(effectsMean - rms, kMusicUnderEffects[0]) << track << " at " << rms << " dB";
    EXPECT_LE(effectsMean - rms, kMusicUnderEffects[1]) << track << " at " << rms << " dB";
  }
}

}  // namespace
