/*
 * Builds the whole file in memory, header first and then the samples, left and right by turns, and
 * writes it in one go.
 */
#include "wave_file.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

namespace synth {

void WriteWave(const std::filesystem::path& path, const Stereo& sound) {
  constexpr std::uint16_t kChannels = 2;
  constexpr std::uint16_t kFrameBytes = kChannels * sizeof(std::int16_t);
  const auto dataBytes = static_cast<std::uint32_t>(sound[0].size() * kFrameBytes);

  std::string bytes;
  const auto put = [&bytes](auto number) {
    // Puts the low byte first, as the format demands, on any machine. The argument's type sets the
    // field's width, hence the explicit types below.
    for (std::size_t i = 0; i < sizeof number; ++i) bytes += static_cast<char>(number >> (8 * i));
  };
  bytes += "RIFF";
  put(std::uint32_t{36 + dataBytes});  // The rest of the file.
  bytes += "WAVEfmt ";
  put(std::uint32_t{16});  // The rest of this section.
  put(std::uint16_t{1});   // Uncompressed.
  put(kChannels);
  put(std::uint32_t{kSampleRate});
  put(std::uint32_t{kSampleRate * kFrameBytes});
  put(kFrameBytes);
  put(std::uint16_t{16});  // Bits in a sample.
  bytes += "data";
  put(dataBytes);
  for (std::size_t i = 0; i < sound[0].size(); ++i) {
    for (const Samples& side : sound) {
      // Samples must lie within -1 to 1, which becomes -32767 to 32767.
      put(static_cast<std::int16_t>(std::lrint(side[i] * std::numeric_limits<std::int16_t>::max())));
    }
  }

  std::ofstream file(path, std::ios::binary);
  // Flushing before the test brings out errors such as a full disk.
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace synth
