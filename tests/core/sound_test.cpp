/*
 * Plays clips through the mixer and the two kinds of player and checks what can be heard at set
 * moments. The fixture adds players with automatic start switched off and lists the sounding clips
 * as text with their volumes. Players affect each other through shared state, namely the single
 * channel and the current music, so the order of the Play calls matters.
 */
#include "core/sound/music_player.h"
#include "core/sound/soundy.h"
#include "core/sound/soundy_player.h"
#include "support/engine_test.h"

namespace {

using namespace kivra;

SoundyData Clip(std::string name) { return {.soundSource = SoundSource::AudioClip, .audioClip = {std::move(name), 5}}; }

class Sound : public EngineTest {
 protected:
  // The pointer to a member lets one helper serve both player types, which keep their clip in
  // differently named members.
  template <class Player>
  static Player& Add(SoundyData Player::* data, const char* clip) {
    Player& player = Scene::Root().AddChild(clip).Add<Player>();
    player.*data = Clip(clip);
    player.playOnStart = false;
    return player;
  }

  /// Each clip with its volume.
  static std::string Playing() {
    std::string playing;
    for (const auto& sound : Service<Audio>().Playing()) {
      playing += Format("{0} {1:.1f};", sound->SoundName(), sound->Volume());
    }
    return playing;
  }
};

TEST_F(Sound, AFadeTakesOverFromWhereTheLastOneStands) {
  Soundy::ToMute("music", 1);
  Soundy::ToMute("sfx", 0);
  Seconds(0.5);
  Soundy::ToUnmute("music", 1);
  Seconds(0.5);
  // Muting runs from 0 to -80 in one second, so it stands at -40 after half of it. Unmuting starts
  // there and is halfway to 0, at -20, after another half second. Starting over from -80 would
  // give -40.
  EXPECT_NEAR(Soundy::GetVolume("music"), -20, 2);
  Seconds(1);
  EXPECT_EQ(Soundy::GetVolume("music"), 0);
  EXPECT_EQ(Soundy::GetVolume("sfx"), -80);
}

TEST_F(Sound, ASingleChannelBlocksOtherPlayersForAMoment) {
  SoundyPlayer& first = Add(&SoundyPlayer::soundyData, "ping");
  SoundyPlayer& second = Add(&SoundyPlayer::soundyData, "ping");
  first.singleChannel = second.singleChannel = true;
  first.Play();
  second.Play();
  EXPECT_EQ(Playing(), "ping 1.0;");

  Seconds(0.2);
  first.Play();
  second.Play();
  // Four Play calls have led to two sounds: on the single channel, a player that comes too soon
  // after another one stays silent.
  EXPECT_EQ(Playing(), "ping 1.0;ping 1.0;");
  first.Stop();
  Seconds(0.2);
  first.Play();
  EXPECT_TRUE(first.Controller());
}

TEST_F(Sound, APlayerStartsByItselfAfterItsDelayAndAtEachActivation) {
  SoundyPlayer& player = Add(&SoundyPlayer::soundyData, "hum");
  player.playOnStart = true;
  player.delayOnStart = 0.5f;
  // The start delay runs in real time, so stopping the game clock must not hold it back.
  Time::SetScale(0);
  for (int activation = 0; activation < 2; ++activation) {
    Seconds(0.4);
    EXPECT_EQ(Playing(), "");
    Seconds(0.2);
    EXPECT_EQ(Playing(), "hum 1.0;");
    player.Stop();
    // Switching the node off and on begins the delay anew, so the second round is silent at 0.4
    // seconds and heard at 0.6, like the first.
    player.node->SetActive(false).SetActive(true);
  }
}

TEST_F(Sound, OnlyOneMusicIsLeftAfterAChangeWithOrWithoutFading) {
  MusicPlayer& calm = Add(&MusicPlayer::musicData, "calm");
  MusicPlayer& tense = Add(&MusicPlayer::musicData, "tense");
  calm.playWithFading = false;
  calm.Play();
  tense.Play();
  Seconds(0.25);
  // Halfway through the change both are at 0.5. Calm fades out although its own fading is off: the
  // player that starts decides.
  EXPECT_EQ(Playing(), "calm 0.5;tense 0.5;");
  Seconds(0.3);
  // Playing the current music again must not add a second copy of it.
  tense.Play();
  EXPECT_EQ(Playing(), "tense 1.0;");

  calm.Play();
  EXPECT_EQ(Playing(), "calm 1.0;");
  // Stopping acts on whatever music is playing, so tense silences calm here.
  tense.Stop(false);
  EXPECT_EQ(Playing(), "");
}

}  // namespace
