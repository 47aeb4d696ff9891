#pragma once

#include <string>
#include <vector>

#include "instrument.h"

namespace synth {

inline constexpr int kStepsPerBar = 8;

/// A place on the C major scale, seven to the octave, counted from C0. Music written in these cannot leave the key.
using Degree = int;

/// Reads a name such as "A4".
Degree ParseDegree(const std::string& name);

/// What gives a line of notes its times and pitches.
struct Staff {
  double stepSeconds = 0;
  /// The root of each bar's chord as a letter, for lines that follow the harmony.
  std::string chords;
  /// Chords are placed at or above this note.
  Degree lowest = 0;
  int transpose = 0;
  /// The line repeats until it has filled this many steps; 0 plays it once.
  int fill = 0;
};

struct TimedNote {
  double start = 0;
  Note note;
};

/// Reads a line in the notation of assets/sounds/README.md. Throws when it is malformed.
std::vector<TimedNote> ReadLine(const std::string& line, const Staff& staff);

}  // namespace synth
