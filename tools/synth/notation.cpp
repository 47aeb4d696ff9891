/*
 * Turns a written line of notes into timed pitches in hertz. `ReadLine` plays the line once to
 * learn its length in steps, then repeats it until the loop is full. Each word passes through
 * `ReadPitches`, which works in scale degrees and converts to hertz last, so transposing moves
 * along the scale and stays in key.
 */
#include "notation.h"

#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace synth {
namespace {

constexpr std::string_view kLetters = "CDEFGAB";
constexpr int kOctave = kLetters.size();

// Drops empty parts, so doubled separators do no harm, but the result may be empty.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

Degree ParseLetter(char letter) {
  const std::size_t place = kLetters.find(letter);
  if (place == std::string_view::npos) throw std::runtime_error(std::string("'") + letter + "' is not a note");
  return static_cast<Degree>(place);
}

double Hertz(Degree degree) {
  constexpr std::array kSemitones = {0, 2, 4, 5, 7, 9, 11};
  constexpr int kConcertA = 57;
  // A4 is degree 33: four octaves and `kSemitones[5]` give 48 + 9 = 57, hence 440 Hz. A negative
  // remainder, from a degree below C0, makes `at` throw.
  return 440 * std::exp2((degree / kOctave * 12 + kSemitones.at(degree % kOctave) - kConcertA) / 12.0);
}

/// The same note in the octave that starts at `lowest`.
Degree Above(Degree lowest, Degree degree) { return lowest + ((degree - lowest) % kOctave + kOctave) % kOctave; }

Degree Root(const Staff& staff, int step) {
  const std::vector<std::string> bars = Split(staff.chords, ' ');
  if (bars.empty()) throw std::runtime_error("the line follows chords, but the sound has none");
  // With the chords "C F", steps 0 to 7 take C, 8 to 15 take F, and step 16 starts over at C.
  return Above(staff.lowest, ParseLetter(bars[step / kStepsPerBar % bars.size()][0]));
}

/// The notes that one word such as "C4+E4", "A3>E3", "5" or "*" sounds together.
std::vector<Note> ReadPitches(const std::string& word, const Staff& staff, int step, double seconds) {
  const auto hertz = [&](Degree degree) { return Hertz(degree + staff.transpose); };
  const auto read = [&](const std::string& name) {
    // A number counts from the chord's root as 1, so "5" over C is G.
    return hertz(std::isdigit(name[0]) ? Root(staff, step) + std::stoi(name) - 1 : ParseDegree(name));
  };
  std::vector<Note> notes;
  if (word == "*") {
    // Each chord tone is folded into the octave above `lowest` by itself: from C4, an F chord
    // becomes C4, F4 and A4.
    for (const int above : {0, 2, 4}) {
      const double pitch = hertz(Above(staff.lowest, Root(staff, step) + above));
      notes.push_back({pitch, pitch, seconds});
    }
  } else if (word != "-") {
    for (const std::string& voice : Split(word, '+')) {
      const std::vector<std::string> slide = Split(voice, '>');
      notes.push_back({read(slide.at(0)), read(slide.back()), seconds});
    }
  }
  return notes;
}

/// Adds the line once, starting at `step`, and returns the step after it.
int AppendLine(const std::string& line, const Staff& staff, int step, std::vector<TimedNote>& notes) {
  for (const std::string& word : Split(line, ' ')) {
    if (word == "|") {
      // A bar line takes no time; it only checks that the steps before it add up.
      if (step % kStepsPerBar != 0) throw std::runtime_error("a bar line falls at step " + std::to_string(step));
      continue;
    }
    const std::vector<std::string> parts = Split(word, ':');
    const int steps = parts.size() > 1 ? std::stoi(parts[1]) : 1;
    if (steps < 1) throw std::runtime_error("\"" + word + "\" has no length");
    for (const Note& note : ReadPitches(parts.at(0), staff, step, steps * staff.stepSeconds)) {
      notes.push_back({step * staff.stepSeconds, note});
    }
    step += steps;
  }
  return step;
}

}  // namespace

Degree ParseDegree(const std::string& name) {
  if (name.size() != 2 || !std::isdigit(name[1])) throw std::runtime_error("\"" + name + "\" is not a note");
  return ParseLetter(name[0]) + (name[1] - '0') * kOctave;
}

std::vector<TimedNote> ReadLine(const std::string& line, const Staff& staff) {
  std::vector<TimedNote> notes;
  const int length = AppendLine(line, staff, 0, notes);
  // This also protects the division below, since a length of zero means that no word was read.
  if (notes.empty()) throw std::runtime_error("a line has no notes");
  if (staff.fill % length != 0) {
    throw std::runtime_error("a line of " + std::to_string(length) + " steps does not fill the loop evenly");
  }
  // Each repeat reads the words again at its own step, so numbers and "*" follow the chords of the
  // new bars.
  for (int step = length; step < staff.fill;) step = AppendLine(line, staff, step, notes);
  return notes;
}

}  // namespace synth
