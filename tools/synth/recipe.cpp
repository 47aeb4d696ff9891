/*
 * Reads the instruments and the sound tables of a folder into recipes whose notes are already
 * parsed. `ReadRecipes` loads the instruments first, because the layers of a sound look them up by
 * name and copy them. Each table then lays its sounds over its defaults, and `AddSound` makes one
 * score for each variant.
 */
#include "recipe.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace synth {
namespace {

using Json = nlohmann::json;
using Instruments = std::map<std::string, Instrument>;

constexpr auto kInstrumentFile = "instruments.jsonc";
constexpr std::string_view kNumberMark = "{}";

/// Runs `read`, and puts `place` before the message of any error.
void Reading(const std::string& place, auto read) {
  try {
    read();
  } catch (const std::exception& error) {
    // Nested calls stack their places, so an error in a table reads as file, sound, then message.
    throw std::runtime_error(place + ": " + error.what());
  }
}

Json ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as empty input, which the parser rejects, so this throws
  // too.
  return Json::parse(std::ifstream(path), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

template <typename T>
const T& Lookup(const std::map<std::string, T>& known, const std::string& name) {
  if (!known.contains(name)) throw std::runtime_error("\"" + name + "\" is unknown");
  return known.at(name);
}

Instrument ReadInstrument(const Json& json) {
  using enum Instrument::Source;
  const std::map<std::string, Instrument::Source> sources = {
      {"tone", Tone}, {"noise", Noise}, {"claps", Claps}, {"crowd", Crowd}};
  Instrument instrument{.source = Lookup(sources, json.value("source", "tone"))};
  // A missing key keeps the field's present value, so the defaults live in `Instrument` alone.
  const auto read = [&json](const char* key, auto& field) { field = json.value(key, field); };
  read("attack", instrument.attack);
  read("decay", instrument.decay);
  read("sustain", instrument.sustain);
  read("release", instrument.release);
  read("partials", instrument.partials);
  read("damping", instrument.damping);
  read("bend", instrument.bend);
  read("vibrato", instrument.vibrato);
  read("chorus", instrument.chorus);
  read("resonance", instrument.resonance);
  read("people", instrument.people);
  read("formants", instrument.formants);
  return instrument;
}

/// A long line is written as a list of pieces.
std::string JoinLine(const Json& notes) {
  std::string line;
  // The added space keeps the last word of one piece apart from the first of the next. A plain
  // string also works, as the loop visits it as a single piece.
  for (const Json& piece : notes) line += piece.get<std::string>() + ' ';
  return line;
}

Score ReadScore(const Json& sound, const Instruments& instruments, int transpose) {
  // A step is half a beat: tempo 120 gives 0.25 s. Without a tempo, `step` must give the seconds.
  const double step = sound.contains("tempo") ? 30 / sound.at("tempo").get<double>() : sound.at("step").get<double>();
  // Four bars make 32 steps. Without "bars" this is 0, so each line plays once and the score does
  // not loop.
  const int loopSteps = sound.value("bars", 0) * kStepsPerBar;
  Score score{.reverb = sound.at("reverb"), .loudness = sound.at("loudness"), .loopSeconds = loopSteps * step};
  for (const Json& layer : sound.at("layers")) {
    const Staff staff{.stepSeconds = step,
                      .chords = sound.value("chords", ""),
                      .lowest = ParseDegree(layer.value("from", "C4")),
                      .transpose = transpose,
                      .fill = loopSteps};
    score.layers.push_back({.instrument = Lookup(instruments, layer.at("play")),
                            .notes = ReadLine(JoinLine(layer.at("notes")), staff),
                            .gain = layer.value("gain", 1.0),
                            .pan = layer.value("pan", 0.0)});
  }
  return score;
}

/// Variants become numbered sounds when the name has a place for the number, and otherwise clips of one sound.
void AddSound(const std::string& name, const Json& sound, const Instruments& instruments, std::vector<Recipe>& out) {
  const std::size_t mark = name.find(kNumberMark);
  const bool numbered = mark != std::string::npos;
  int number = 0;
  // The variants [0, 2] turn "win{}" into the sounds "win1" and "win2" with a clip each, but "win"
  // into one sound with two clips.
  for (const int transpose : sound.value("variants", std::vector{0})) {
    if (++number == 1 || numbered) {
      out.push_back(
          {.database = sound.at("database"),
           .name = numbered ? std::string(name).replace(mark, kNumberMark.size(), std::to_string(number)) : name,
           .group = sound.at("group"),
           .loop = sound.value("loop", false)});
    }
    // The first pass always adds a recipe, so `back()` belongs to this sound.
    out.back().clips.push_back(ReadScore(sound, instruments, transpose));
  }
}

void AddTable(const Json& table, const Instruments& instruments, std::vector<Recipe>& out) {
  for (const auto& [name, own] : table.at("sounds").items()) {
    Reading(name, [&] {
      Json sound = table.at("defaults");
      // The merge is shallow: a sound that has its own "layers" replaces the default list whole.
      sound.update(own);
      AddSound(name, sound, instruments, out);
    });
  }
}

}  // namespace

std::vector<Recipe> ReadRecipes(const std::filesystem::path& folder) {
  Instruments instruments;
  Reading(kInstrumentFile, [&] {
    const Json table = ReadFile(folder / kInstrumentFile);
    for (const auto& [name, json] : table.items()) Reading(name, [&] { instruments[name] = ReadInstrument(json); });
  });

  std::vector<Recipe> recipes;
  // A directory is listed in no fixed order; the set sorts it, so the recipes come out in the same
  // order each time.
  const std::set<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
  for (const std::filesystem::path& file : files) {
    if (file.extension() != ".jsonc" || file.filename() == kInstrumentFile) continue;
    Reading(file.filename(), [&] { AddTable(ReadFile(file), instruments, recipes); });
  }
  return recipes;
}

}  // namespace synth
