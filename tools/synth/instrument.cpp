/*
 * Renders one note into a left and a right channel. `Play` computes the pitch curve first, and its
 * length, the held time plus the release, sets the size of the buffers that follow. The chosen
 * source then runs once for each side, and the envelope shapes both. All randomness is drawn from
 * the caller's generator in a fixed order, so adding or moving a draw changes the noise that
 * follows.
 */
#include "instrument.h"

#include <algorithm>

namespace synth {
namespace {

constexpr double kHighestPitch = 14000;
constexpr double kBendSeconds = 0.03;
constexpr double kVibratoRate = 5.5;

/// A resonant filter whose centre may move from sample to sample; it passes the centre at full strength.
class BandPass {
 public:
  BandPass(double hertz, double resonance) : damping(1 / resonance) { Tune(hertz); }

  // The cap stays below half the sample rate, 22050 Hz, where the tangent would run off to
  // infinity; at 14000 Hz the slope is about 1.55.
  void Tune(double hertz) { slope = std::tan(std::numbers::pi * std::min(hertz, kHighestPitch) / kSampleRate); }

  double operator()(double input) {
    const double band = (bandState + slope * (input - lowState)) / (1 + slope * (slope + damping));
    bandState = 2 * band - bandState;
    lowState += 2 * slope * band;
    // At the centre the raw band is `resonance` times the input, and this factor brings it back to
    // one.
    return band * damping;
  }

 private:
  double damping;
  double slope = 0;
  double bandState = 0;
  double lowState = 0;
};

double Between(double low, double high, Random& random) {
  return low + (high - low) * static_cast<double>(random()) / Random::max();
}

double Hiss(Random& random) { return Between(-1, 1, random); }
double Interval(double semitones) { return std::exp2(semitones / 12); }
// Eases from 0 to 1 with a level start and end. Values below 0 are not clamped, so callers pass
// none.
double Smooth(double t) { return t >= 1 ? 1 : t * t * (3 - 2 * t); }

/// The pitch at every sample of the note and its release.
Samples PitchCurve(const Instrument& instrument, const Note& note) {
  Samples pitch(SampleCount(note.seconds + instrument.release));
  // The slide is measured in semitones so that it sounds even: 220 to 440 Hz is 12, and halfway
  // through the note stands at 311 Hz, not 330. Both pitches must be above zero.
  const double slide = 12 * std::log2(note.to / note.from);
  for (std::size_t i = 0; i < pitch.size(); ++i) {
    const double t = Seconds(i);
    const double bend = instrument.bend * std::exp(-t / kBendSeconds);
    const double vibrato = instrument.vibrato * std::sin(kTurn * kVibratoRate * t);
    pitch[i] = note.from * Interval(slide * Smooth(t / note.seconds) + bend + vibrato);
  }
  return pitch;
}

Samples Tone(const Instrument& instrument, const Samples& pitch, double detune) {
  Samples out(pitch.size());
  const double highest = *std::max_element(pitch.begin(), pitch.end());
  // The pair is a copy, so `strength` can fade below without changing the instrument.
  for (auto [ratio, strength] : instrument.partials) {
    // Leaves out an overtone that would fold back as a false pitch. On a steady 440 Hz, ratio 31
    // stays (13640 Hz) and 32 goes (14080 Hz).
    if (highest * ratio > kHighestPitch) continue;
    // Higher overtones die sooner: with damping 2, ratio 3 falls by e^-4 in a second, while ratio
    // 1 does not fade here.
    const double fade = std::exp(-instrument.damping * std::max(ratio - 1, 0.0) / kSampleRate);
    const double stride = kTurn * ratio * Interval(detune) / kSampleRate;
    double phase = 0;
    for (std::size_t i = 0; i < out.size() && strength > 1e-4; ++i) {
      out[i] += strength * std::sin(static_cast<float>(phase));
      // Adding up the phase keeps the wave unbroken while the pitch moves; computing it from the
      // time would make it jump.
      phase += stride * pitch[i];
      if (phase > kTurn) phase -= kTurn;
      strength *= fade;
    }
  }
  return out;
}

Samples Noise(const Instrument& instrument, const Samples& pitch, Random& random) {
  Samples out(pitch.size());
  BandPass first(pitch[0], instrument.resonance);
  BandPass second = first;
  for (std::size_t i = 0; i < out.size(); ++i) {
    first.Tune(pitch[i]);
    second.Tune(pitch[i]);
    // A narrow or low band holds little of the noise, so it is raised to match a tone.
    const double makeUp = std::sqrt(kSampleRate * instrument.resonance / pitch[i]) / 2;
    out[i] = second(first(Hiss(random))) * makeUp;
  }
  return out;
}

/// Every pair of hands has its own pace, distance and hollow.
Samples Claps(const Instrument& instrument, const Samples& pitch, Random& random) {
  constexpr double kClapSeconds = 0.05;
  // Falls to 1/e every 7 ms, so a clap is below a thousandth of its strength when it is cut off at
  // 50 ms.
  const double fade = std::exp(-1 / (0.007 * kSampleRate));
  Samples out(pitch.size());
  for (int person = 0; person < instrument.people; ++person) {
    const double pace = Between(0.17, 0.3, random);
    // Unrelated sounds add up by power, so dividing by the root keeps the level steady for any
    // number of people.
    const double nearness = Between(0.3, 1, random) * 12 / std::sqrt(instrument.people);
    BandPass hands(pitch[0] * Interval(Between(-9, 12, random)), instrument.resonance);
    for (double t = Between(0, pace, random); t < Seconds(out.size()); t += pace * Between(0.85, 1.15, random)) {
      double strength = nearness * Between(0.6, 1, random);
      const std::size_t end = std::min(out.size(), SampleCount(t + kClapSeconds));
      for (std::size_t i = SampleCount(t); i < end; ++i, strength *= fade) out[i] += hands(Hiss(random) * strength);
    }
  }
  return out;
}

/// Breath and many wavering throats, no two in tune, blurred into a noise that has the colour of a vowel.
Samples Crowd(const Instrument& instrument, const Samples& pitch, Random& random) {
  constexpr double kBreath = 0.9;
  constexpr double kWaver = 0.004;
  Samples throats(pitch.size());
  for (int person = 0; person < instrument.people; ++person) {
    const double range = Interval(Between(-8, 8, random));
    const std::size_t late = SampleCount(Between(0, 0.15, random));
    double phase = Between(0, 1, random);
    double drift = 0;
    for (std::size_t i = late; i < throats.size(); ++i) {
      // A random walk that forgets its past over about 2000 samples, so the pitch wanders by some
      // 2 percent without drifting away.
      drift = drift * 0.9995 + Hiss(random) * kWaver / 4;
      phase += pitch[i - late] * range * (1 + drift) / kSampleRate;
      // Wrapping to 0..1 makes `2 * phase - 1` a sawtooth, whose many overtones give the formants
      // something to shape.
      phase -= std::floor(phase);
      throats[i] += (2 * phase - 1) * Smooth(Seconds(i - late) / instrument.attack) * 3 / std::sqrt(instrument.people);
    }
  }
  Samples out(pitch.size());
  for (const auto& [hertz, strength] : instrument.formants) {
    BandPass first(hertz, instrument.resonance);
    BandPass second = first;
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += strength * second(first(throats[i] + kBreath * Hiss(random)));
    }
  }
  return out;
}

// Only `Tone` uses `detune`. The other sources differ between the sides because the generator has
// moved on.
Samples Source(const Instrument& instrument, const Samples& pitch, double detune, Random& random) {
  switch (instrument.source) {
    case Instrument::Source::Tone: return Tone(instrument, pitch, detune);
    case Instrument::Source::Noise: return Noise(instrument, pitch, random);
    case Instrument::Source::Claps: return Claps(instrument, pitch, random);
    case Instrument::Source::Crowd: return Crowd(instrument, pitch, random);
  }
  return {};
}

double Envelope(const Instrument& instrument, double held, double t) {
  // Falls from 1 towards `sustain`: with sustain 0.5, the level after one `decay` is 0.68. The
  // envelope's three times are divisors and must be above zero.
  const double body = std::lerp(instrument.sustain, 1.0, std::exp(-t / instrument.decay));
  const double remaining = 1 - Smooth(std::max(t - held, 0.0) / instrument.release);
  return Smooth(t / instrument.attack) * body * remaining * remaining;
}

}  // namespace

Stereo Play(const Instrument& instrument, const Note& note, Random& random) {
  const Samples pitch = PitchCurve(instrument, note);
  Stereo out = {Source(instrument, pitch, -instrument.chorus, random),
                Source(instrument, pitch, instrument.chorus, random)};
  for (std::size_t i = 0; i < pitch.size(); ++i) {
    const double level = Envelope(instrument, note.seconds, Seconds(i));
    for (Samples& side : out) side[i] *= level;
  }
  return out;
}

}  // namespace synth
