#pragma once

#include <map>
#include <optional>
#include <string>

#include "playtest/rounds_player.h"
#include "playtest/session.h"
#include "support/game_test.h"

/// The real game on its welcome view, with a player who taps, at ten frames a second.
class RoundsTest : public GameTest {
 protected:
  using Mode = GameDefine::Mode;
  using Phase = GameDefine::GamePhase;

  static GameManager& Manager() { return *GameManager::Ins(); }
  static bool Shows(const Ref<Node>& node) { return node->IsActiveInHierarchy(); }
  static Node& Plate(int index) { return *Manager().answerSets.front().txtAnswers[index]->node; }
  /// The tracks that are playing.
  static std::string Music();

  /// Also needed after a restart.
  void Seat(Mode mode);
  /// Seats a player who has seen the tutorials and the rating prompt, and lets them start a game.
  void StartGame(Mode mode = Mode::iq85);
  /// Starts a game and goes straight to a phase.
  void StartAt(Phase phase);

  /// With and without the player's taps. They fail the test when it takes too long.
  void PlayUntil(const std::function<bool()>& done);
  void WaitUntil(const std::function<bool()>& done);
  void PlayUntilScreen(const std::string& name);
  /// Of the game that is running, or else of the next.
  void PlayToTheEnd();
  void WaitUntilShown(Ref<Node> node);
  void Wait(double seconds) { session->StepSeconds(seconds); }
  void Tap(const Node& node) { session->TapAt(playtest::TapOn(node).value()); }

  std::optional<playtest::RoundsPlayer> player;
  std::optional<playtest::Session> session;
  /// How many popups of each name have opened.
  std::map<std::string, int> opened;

  void TearDown() override;

 private:
  void CountPopups();

  std::vector<Ref<Object>> counted;
};
