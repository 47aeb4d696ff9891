/*
 * Tests how long sounds live, and what pausing, looping, stopping and reusing them does to their
 * handles and callbacks. The tests start sounds through the shared Audio service, step time by
 * hand, and read a handle as false once its sound is over. Most use a clip of one second, so the
 * steps add up to just under or just over 1.
 */
#include "engine/audio/audio.h"

#include "support/engine_test.h"

namespace {

class AudioTest : public EngineTest {
 protected:
  static Audio& Player() { return Service<Audio>(); }
  /// Nothing is read in stepped mode, so the clip needs no file.
  static Ref<SoundController> PlaySecond(Playback playback = {}) { return Player().Play({"second", 1}, playback); }

  Scope scope;
};

TEST_F(AudioTest, ASoundEndsAfterItsLengthOfUnscaledTime) {
  // Stops scaled game time, so the sounds can end just by following unscaled time.
  Time::SetScale(0);
  int stops = 0;
  const Ref<SoundController> sound = Player().Play("Sfx", "answerRight");
  sound->onStopped = {scope, [&] { ++stops; }};
  // At double pitch the clip lasts half as long, so it is over before the first one reaches its
  // end.
  const Ref<SoundController> fast = Player().Play(sound->Clip(), {.pitch = 2});

  Seconds(Player().Find("Sfx", "answerRight")->clips[0].length - 0.05);
  EXPECT_TRUE(Player().IsPlaying("answerRight"));
  EXPECT_FALSE(fast);
  Seconds(0.1);
  EXPECT_FALSE(sound);
  EXPECT_TRUE(Player().Playing().empty());
  EXPECT_EQ(stops, 1);
}

TEST_F(AudioTest, LoopsPlayUntilStoppedOrReleased) {
  int stops = 0;
  const Ref<SoundController> music = Player().Play("Music", "Ball Falling Music");
  music->onStopped = {scope, [&] { ++stops; }};
  const Ref<SoundController> rattle = PlaySecond();
  rattle->SetLoop(true);
  // Runs past the music's length without having asked for a loop, so the Music sound must repeat
  // by itself. The rattle repeats because of SetLoop().
  Seconds(music->Clip().length + 1);
  EXPECT_EQ(music->Group(), "music");

  music->Stop();
  EXPECT_FALSE(music);
  // The sound is not cut off: it plays out its current round, which takes at most one second.
  rattle->SetLoop(false);
  Seconds(1.1);
  EXPECT_FALSE(rattle);
  EXPECT_EQ(stops, 1);
}

TEST_F(AudioTest, EveryKindOfPauseHoldsASoundWhereItIs) {
  Ref<SoundController> sound;
  // The handle is captured by reference, so each function pauses the sound started in the current
  // round of the loop.
  const std::function<void(bool)> pauses[] = {[&](bool pause) { sound->SetPaused(pause); },
                                              [&](bool pause) { Player().SetPaused(pause); },
                                              [&](bool pause) { app->SetPaused(pause); }};
  for (const auto& setPaused : pauses) {
    sound = PlaySecond();
    Seconds(0.5);
    setPaused(true);
    Seconds(2);
    setPaused(false);
    // Now 0.5 + 0.4 = 0.9 seconds have been played and the sound is still there. Another 0.2
    // passes its end, which shows that the 2 paused seconds did not count.
    Seconds(0.4);
    EXPECT_TRUE(sound);
    Seconds(0.2);
    EXPECT_FALSE(sound);
  }
}

TEST_F(AudioTest, AStopCallbackMayStopAndStartSounds) {
  Ref<SoundController> first = PlaySecond();
  const Ref<SoundController> second = PlaySecond();
  first->onStopped = {scope, [&] {
                        // The handle is already empty when the callback runs, so the callback may
                        // assign a new sound to it. Starting 20 sounds here makes the list of
                        // playing sounds grow while it is being updated.
                        EXPECT_FALSE(first);
                        second->Stop();
                        for (int i = 0; i < 20; ++i) first = PlaySecond();
                      }};
  Seconds(1.5);
  EXPECT_FALSE(second);
  EXPECT_EQ(Player().Playing().size(), 20u);
}

TEST_F(AudioTest, ASoundStartedAfterAnotherHasStoppedTakesNothingFromIt) {
  int stops = 0;
  // What the callback holds is let go at the next update, as before the sound's place was taken.
  const auto held = std::make_shared<int>();
  Ref<SoundController> first = Player().Play("Music", "Ball Falling Music");
  first->onStopped = {scope, [&stops, held] { ++stops; }};
  Seconds(0.6);
  // Leaves a low volume, a pause, the music group and 0.6 seconds of playing behind, none of which
  // the next sound may take over.
  first->SetVolume(0.3f);
  first->SetPaused(true);
  first->Stop();
  Frames();
  EXPECT_EQ(held.use_count(), 1);

  const Ref<SoundController> next = PlaySecond();
  // The old handle must stay empty and not point at the sound that came after it.
  EXPECT_FALSE(first);
  EXPECT_EQ(next->SoundName(), "second");
  EXPECT_EQ(next->Group(), "sfx");
  EXPECT_EQ(next->Volume(), 1);
  EXPECT_FALSE(next->IsPaused() || next->IsLooping());
  // Nearly the full second has to remain. If the earlier 0.6 seconds were carried over, the sound
  // would be gone by now.
  Seconds(0.95);
  EXPECT_TRUE(next);
  Seconds(0.1);
  EXPECT_FALSE(next);
  EXPECT_EQ(stops, 1);
}

TEST_F(AudioTest, ClipsTakeTurnsWithoutTheGamesRandomNumbers) {
  Random::Seed(7);
  // Notes the first number after the seed. The same seed must give it again after two sounds have
  // picked their clips, so playing audio does not change the random course of the game.
  const int undisturbed = Random::Range(0, 1'000'000);
  Random::Seed(7);
  EXPECT_NE(Player().Play("Sfx", "BallDrop")->Clip().name, Player().Play("Sfx", "BallDrop")->Clip().name);
  Frames();
  EXPECT_EQ(Random::Range(0, 1'000'000), undisturbed);
}

TEST_F(AudioTest, UnknownNamesGiveNothing) {
  // The sound belongs to the Sfx group, so asking for it under Music finds nothing. FindClip()
  // likewise needs the group in front of the name.
  EXPECT_FALSE(Player().Play("Music", "buttonClick"));
  EXPECT_FALSE(Player().Find("Sfx", "Round_3_green_5"));
  EXPECT_FALSE(Player().FindClip("buttonClick"));
  EXPECT_TRUE(Player().FindClip("Sfx/buttonClick"));

  Player().SetVolume("ingame-sfx", -12);
  // Setting the volume of an unknown group is ignored, and reading it gives 0.
  Player().SetVolume("voices", -12);
  EXPECT_EQ(Player().GetVolume("ingame-sfx"), -12);
  EXPECT_EQ(Player().GetVolume("voices"), 0);
}

}  // namespace
