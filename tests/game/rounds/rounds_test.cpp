/*
 * Runs the game for the round tests, with or without a player who acts. Seat builds a player and a
 * session around it, StartGame and StartAt bring the game to a phase, and the waiting methods step
 * the session until a condition holds. Each wait throws a DriverError naming the current screen
 * when its time is up.
 */
#include "game/rounds/rounds_test.h"

#include "engine/screens/popup.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/sound/sound_manager.h"

namespace {

// Measured on the game's unscaled clock. PlayUntil gets all of it, WaitUntil a tenth, which is 180
// seconds.
constexpr double kPatienceSeconds = 1800;
constexpr int kFramesBetweenLooks = 4;

}  // namespace

void RoundsTest::TearDown() {
  // The session was built on the player, so it has to go first. Seat keeps the same order when it
  // replaces both.
  session.reset();
  player.reset();
  GameTest::TearDown();
}

std::string RoundsTest::Music() {
  std::string tracks;
  for (const Ref<MusicItem>& item : SoundManager::Ins()->musicItems) {
    if (item->soundyPlayer->Controller()) tracks += item->soundName;
  }
  return tracks;
}

void RoundsTest::Seat(Mode mode) {
  session.reset();
  session.emplace(player.emplace(mode), playtest::SessionOptions{.framesPerSecond = 10});
  player->turnsPage = 1;
  // The stories play round three to its red drop unless they say otherwise.
  player->takesDeal = 0;
  session->onFrame.Connect(*player, [this] { CountPopups(); });
}

void RoundsTest::CountPopups() {
  for (const Ref<Object> popup : Popups::Visible()) {
    // A popup stays visible for many frames; remembering the object counts it once.
    if (std::ranges::count(counted, popup) > 0) continue;
    counted.push_back(popup);
    ++opened[popup.As<Popup>()->Name()];
  }
}

void RoundsTest::StartGame(Mode mode) {
  PlayerSaveData::Edit().tutorialStep = 3;
  PlayerSaveData::Edit().isRated = true;
  Seat(mode);
  PlayUntil([] { return Manager().IsIngame(); });
}

void RoundsTest::StartAt(Phase phase) {
  StartGame();
  // The opening must be stopped before another phase begins, or both would run together. Its
  // transition is then hidden by hand.
  Manager().StopAllRoutines();
  Manager().roundTransition->node->SetActive(false);
  Manager().BeginRound(phase);
}

void RoundsTest::PlayUntil(const std::function<bool()>& done) {
  // The condition is tested before the first turn, so nothing is played if it already holds.
  for (const double limit = Time::Unscaled() + kPatienceSeconds; !done();) {
    if (Time::Unscaled() > limit) throw DriverError("The player is stuck at " + player->ScreenName());
    session->TakeTurn();
    // Looking at the screen costs more than playing a frame.
    for (int frame = 0; frame < kFramesBetweenLooks && !done(); ++frame) Wait(0.1);
  }
}

void RoundsTest::WaitUntil(const std::function<bool()>& done) {
  for (const double limit = Time::Unscaled() + kPatienceSeconds / 10; !done(); Wait(0.1)) {
    if (Time::Unscaled() > limit) throw DriverError("Nothing comes after " + player->ScreenName());
  }
}

void RoundsTest::PlayUntilScreen(const std::string& name) {
  // Part of a screen's name is enough, so "falling" also finds names that end in "-falling".
  PlayUntil([&] { return player->ScreenName().find(name) != std::string::npos; });
}

void RoundsTest::PlayToTheEnd() {
  PlayUntil([] { return Manager().IsIngame(); });
  PlayUntil([] { return !Manager().IsIngame(); });
}

void RoundsTest::WaitUntilShown(Ref<Node> node) {
  WaitUntil([&] { return Shows(node); });
}
