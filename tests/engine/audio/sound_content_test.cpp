/*
 * Looks up listed sounds in the audio service, loads every clip of each entry and measures the
 * samples. The names come from three tables: music tracks, one string of effects, and patterns
 * that are numbered from 1. They all pass through one check of length, loudness and edges. Two
 * further tests load clips directly, without an entry, to check the pitch and the refusal of bad
 * files.
 */
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/audio/clip_samples.h"
#include "engine/storage/resources.h"
#include "support/engine_test.h"

namespace {

using SoundContent = EngineTest;

// Track names contain spaces, so they need an array and cannot share a single string as the
// effects do.
constexpr const char* kTracks[] = {"BG Music",       "Ingame Music", "Ball Falling Music",
                                   "Thinking Music", "Board Home",   "Board Ingame"};

// The string is split at white space, so each piece must end with a space. Without it the last
// name of one line and the first of the next would be read as one.
constexpr auto kEffects =
    "buttonClick RoundTranstion answerShowUp waitForAnswer answerLock answerRight answerWrong answerWrongBlink "
    "bgScaleDown BallAppear BallStartFall BallDrop BallReachBottom SuperDrop PnlChooseBallDropAppear Win1Million "
    "popupMoney countMoneyShort sfx_moneycount_1s sfx_moneycountdone pnlMove rolling TinkSound AddBigMoney "
    "AddMediumMoney AddSmallMoney SubBigMoney SubMediumMoney MC_Play_Round_2 MC_Play_Round_3 MC_Drop_1_Ball_1 "
    "MC_Round2_Red_Drop Round_3_reddrop Round2_RedDrop Common Add_much_Money_3 Add_little_Money AudienceClaps "
    "Clap_hands Sub_Little_Money_1 Sub_Little_Money_2_That_is_Right Sub_Little_Money_3 Sub_Little_Money_4 "
    "Sub_Little_Money_5 oh_my_god_man Ball_appear Oh_wow Time_Thinking move ball ballHit1 ballHit2 "
    "Before_right_or_wrong PreAnswer";

// The count is the last number, inclusive: {"Round_1_{}", 5} stands for Round_1_1 to Round_1_5.
constexpr std::pair<const char*, int> kNumberedEffects[] = {{"Audiance_Right_Answer_{}", 2},
                                                            {"Audiance_Clap_{}", 2},
                                                            {"Audience_Disapointed_{}", 2},
                                                            {"AddBigestMoney_{}", 4},
                                                            {"SubSmallMoney{}", 3},
                                                            {"Zero_Balance_{}", 3},
                                                            {"Round_1_{}", 5},
                                                            {"MC_call_{}", 7},
                                                            {"MC_Open_Gate{}", 3},
                                                            {"MC_Round_2_{}_1", 3},
                                                            {"MC_Round_3_{}_1", 3},
                                                            {"MC_DoubleUp_{}", 3},
                                                            {"MC_TrippleUp_{}", 3},
                                                            {"Round_3_green_{}", 4},
                                                            {"Round_3_red_{}", 4}};

// The limits are integer fractions of 32768: a peak must lie above 1638 and below 24576, and an
// edge below 327.
constexpr int kFullScale = 1 << 15;
constexpr int kChannels = ClipSamples::kChannels;

/// Checks that the sound is there, is audible, leaves headroom and has no click where it starts, ends or repeats.
void ExpectClean(std::string_view database, const std::string& name) {
  SCOPED_TRACE(name);
  const SoundEntry* entry = Service<Audio>().Find(database, name);
  // A failed assertion leaves only this function, so the caller goes on with the next name.
  ASSERT_TRUE(entry);
  for (const AudioClip& clip : entry->clips) {
    const ClipSamples loaded(clip.name, 1);
    const std::span samples = loaded.Samples();
    // The channels are interleaved, so the sample count is divided by the channels as well as by
    // the rate.
    EXPECT_NEAR(samples.size() / double{kChannels * ClipSamples::kSampleRate}, clip.length, 0.001);

    int peak = 0;
    for (const int sample : samples) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, kFullScale / 20);
    EXPECT_LT(peak, kFullScale * 3 / 4);

    const int first = samples[0];
    // This is the first channel of the last frame, to match samples[0].
    const int last = samples[samples.size() - kChannels];
    // A loop jumps from its last sample to its first, so only their difference can click: 5000 and
    // 5100 pass with 100. Any other sound starts from silence and ends in it, so both must be near
    // zero.
    EXPECT_LT(entry->loop ? std::abs(first - last) : std::abs(first) + std::abs(last), kFullScale / 100);
  }
}

TEST_F(SoundContent, EverySoundThatTheGameNamesIsClean) {
  for (const char* track : kTracks) ExpectClean("Music", track);
  std::istringstream effects(kEffects);
  for (std::string name; effects >> name;) ExpectClean("Sfx", name);
  for (const auto& [pattern, count] : kNumberedEffects) {
    for (int number = 1; number <= count; ++number) ExpectClean("Sfx", Format(pattern, number));
  }
}

TEST_F(SoundContent, DoublePitchHalvesAClip) {
  const auto lengthAt = [](float pitch) { return ClipSamples("Sfx/buttonClick", pitch).Samples().size(); };
  // The count covers both rounding and all channels, so one frame of difference is allowed.
  EXPECT_NEAR(lengthAt(2), lengthAt(1) / 2, kChannels);
}

TEST_F(SoundContent, AMissingOrCutFileIsRefused) {
  const std::filesystem::path overlay = options.dataFolder / "overlay";
  std::filesystem::create_directories(overlay / "sounds");
  std::filesystem::copy(*Resources::Find("sounds/Sfx/buttonClick.wav"), overlay / "sounds/cut.wav");
  options.assetOverlays.push_back(overlay);
  // The overlay has to be in the options before the restart, so that the new engine finds the copy
  // under the name "cut".
  Restart();

  // The sizes go down because growing a file would pad it with zeros. 1000 bytes leave room for a
  // header but cut the samples, 10 end within the header, and 0 leave nothing.
  for (const int bytes : {1000, 10, 0}) {
    std::filesystem::resize_file(overlay / "sounds/cut.wav", bytes);
    EXPECT_THROW(ClipSamples("cut", 1), std::runtime_error) << bytes;
  }
  EXPECT_THROW(ClipSamples("missing", 1), std::runtime_error);
}

}  // namespace
