#pragma once

#include <random>
#include <vector>

#include "samples.h"

namespace synth {

/// One frequency and its strength: an overtone (as a multiple of the pitch) or a vowel's formant (in hertz).
using Peak = std::array<double, 2>;

/// How a note sounds. The fields are explained in assets/sounds/README.md.
struct Instrument {
  enum class Source { Tone, Noise, Claps, Crowd };

  Source source = Source::Tone;
  double attack = 0.004;
  double decay = 0.2;
  double sustain = 0;
  double release = 0.1;
  std::vector<Peak> partials;
  double damping = 0;
  double bend = 0;
  double vibrato = 0;
  double chorus = 0;
  double resonance = 1;
  int people = 0;
  std::vector<Peak> formants;
};

/// A pitch in hertz that slides from `from` to `to` while it is held.
struct Note {
  double from = 0;
  double to = 0;
  double seconds = 0;

  auto operator<=>(const Note&) const = default;
};

using Random = std::minstd_rand;

/// The note with its release, starting and ending in silence.
Stereo Play(const Instrument& instrument, const Note& note, Random& random);

}  // namespace synth
