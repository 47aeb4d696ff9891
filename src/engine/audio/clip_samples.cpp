/*
 * Loads a named sound as 16-bit stereo samples. The constructor finds the file, maps it into
 * memory, checks its header and points a span just past that header. At pitch 1 the span reads the
 * mapping itself; at any other pitch it reads a resampled copy, which takes the mapping's place.
 */
#include "engine/audio/clip_samples.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/storage/resources.h"

namespace engine {
namespace {

struct WaveHeader {
  char riff[4];
  std::uint32_t riffBytes;
  char waveFormat[8];
  std::uint32_t formatBytes;
  std::uint16_t encoding;
  std::uint16_t channels;
  std::uint32_t sampleRate;
  std::uint32_t bytesPerSecond;
  std::uint16_t frameBytes;
  std::uint16_t sampleBits;
  char data[4];
  std::uint32_t dataBytes;

  bool IsPlayable(std::size_t fileBytes) const {
    // The caller must first make sure that `fileBytes` reaches the header's size: the subtraction
    // is unsigned and would wrap round to a huge limit.
    return std::string_view(data, sizeof data) == "data" && channels == ClipSamples::kChannels &&
           sampleRate == ClipSamples::kSampleRate && sampleBits == 16 && dataBytes <= fileBytes - sizeof(WaveHeader);
  }
};

std::filesystem::path FindFile(std::string_view clipName) {
  const std::string file = fmt::format("sounds/{}.wav", clipName);
  if (const auto path = Resources::Find(file)) return *path;
  throw std::runtime_error(fmt::format("The assets have no {}", file));
}

std::shared_ptr<const void> MapFile(const std::filesystem::path& path, std::size_t bytes) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A failed `open` gives -1, which `mmap` refuses, as it does a length of zero, so the one check
  // below covers missing and empty files too.
  void* memory = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, file, 0);
  // The mapping stays valid without the descriptor.
  if (file >= 0) close(file);
  if (memory == MAP_FAILED) throw std::runtime_error(fmt::format("Cannot read {}", path.string()));
  // Has the disk read ahead, so that the mixer's thread does not wait for it.
  madvise(memory, bytes, MADV_WILLNEED);
  return {memory, [bytes](void* mapped) { munmap(mapped, bytes); }};
}

std::vector<std::int16_t> Resample(std::span<const std::int16_t> samples, double pitch) {
  constexpr std::size_t kChannels = ClipSamples::kChannels;
  const std::size_t frames = samples.size() / kChannels;
  std::vector<std::int16_t> out;
  out.reserve(static_cast<std::size_t>(samples.size() / pitch) + kChannels);
  // Each output frame blends two neighbours, so the walk stops short of the last frame. At pitch
  // 1.5, four frames give the positions 0 and 1.5, the second halfway between frames 1 and 2.
  for (double position = 0; position + 1 < frames; position += pitch) {
    const auto frame = static_cast<std::size_t>(position);
    for (std::size_t i = frame * kChannels; i < (frame + 1) * kChannels; ++i) {
      out.push_back(static_cast<std::int16_t>(std::lerp(samples[i], samples[i + kChannels], position - frame)));
    }
  }
  return out;
}

}  // namespace

ClipSamples::ClipSamples(std::string_view clipName, float pitch) {
  const std::filesystem::path path = FindFile(clipName);
  const std::size_t bytes = std::filesystem::file_size(path);
  storage = MapFile(path, bytes);
  const auto* header = static_cast<const WaveHeader*>(storage.get());
  if (bytes < sizeof(WaveHeader) || !header->IsPlayable(bytes)) {
    throw std::runtime_error(fmt::format("{} is not a plain 16-bit stereo WAV at {} Hz", path.string(), kSampleRate));
  }
  samples = {reinterpret_cast<const std::int16_t*>(header + 1), header->dataBytes / sizeof(std::int16_t)};
  if (pitch == 1) return;

  const auto resampled = std::make_shared<std::vector<std::int16_t>>(Resample(samples, pitch));
  samples = *resampled;
  // Releases the mapping, which `samples` no longer points into; from here the vector must live as
  // long as the span.
  storage = resampled;
}

}  // namespace engine
