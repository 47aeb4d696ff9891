#pragma once

#include <filesystem>

#include "samples.h"

namespace synth {

/// Writes 16-bit stereo behind the plain 44-byte header, the one form that the engine plays straight from the file.
void WriteWave(const std::filesystem::path& path, const Stereo& sound);

}  // namespace synth
