#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace engine {

/// The samples of a WAV file as the synthesiser writes it: 16-bit stereo at `kSampleRate`. The file is mapped, not
/// read, so even a long track starts at once and takes memory only while it plays.
class ClipSamples {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  /// A `pitch` above 1 makes the clip higher and shorter. Throws when the file is missing or in another format.
  ClipSamples(std::string_view clipName, float pitch);

  std::span<const std::int16_t> Samples() const { return samples; }

 private:
  std::shared_ptr<const void> storage;
  std::span<const std::int16_t> samples;
};

}  // namespace engine
