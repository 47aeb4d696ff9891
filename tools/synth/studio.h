#pragma once

#include <vector>

#include "instrument.h"
#include "notation.h"

namespace synth {

/// One instrument's line in a sound.
struct Layer {
  Instrument instrument;
  std::vector<TimedNote> notes;
  double gain = 1;
  /// From -1, left, to 1, right.
  double pan = 0;
};

/// Everything needed to record one clip.
struct Score {
  std::vector<Layer> layers;
  double reverb = 0;
  /// The level of the loudest moment, in dB below full scale.
  double loudness = 0;
  /// The length of a seamless loop; 0 for a sound that dies away.
  double loopSeconds = 0;
};

/// Mixes and masters the score. The same seed gives the same samples.
Stereo Record(const Score& score, unsigned seed);

}  // namespace synth
