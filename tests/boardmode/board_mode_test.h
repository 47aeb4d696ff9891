#pragma once

#include <deque>

#include "boardmode/flow/game_controller.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/screens/popup.h"
#include "engine/widgets/button.h"
#include "game/shell/game_mode_changer.h"
#include "support/game_test.h"

namespace Brevano {

/// Stands in for the case popups: it answers at once with the cases that the test has lined up.
class ScriptedCases final : public CasePopups {
 public:
  std::deque<CaseContents> choices;
  std::vector<CaseBoardSetup> boards;

  void ShowFirstChooseCase(int, BallHolders, Callback<> onDone) override { onDone(); }
  void ShowChooseCase(CaseBoardSetup setup, BallHolders, Callback<const CaseChoice&> onDone) override {
    constexpr float kChoosingSeconds = 1;
    // The choice copies the cases before setup is moved away below. An empty queue has no front,
    // so a choice must be lined up for each board.
    CaseChoice choice{choices.front(), setup.valis, setup.canUseBooster};
    choices.pop_front();
    boards.push_back(std::move(setup));
    // Answers a second later, so the choice is captured by value: the local one is gone by then.
    Tween::DelayedCall(onDone.GetOwner(), kChoosingSeconds, [=] { onDone(choice); });
  }
};

/// The real game on the mode's home screen, with scripted cases.
class BoardModeTest : public GameTest {
 protected:
  static constexpr Vec2 kOnTheBoard{540, 800};

  void Start() override {
    GameTest::Start();
    Provide<CasePopups>(cases);
    GameModeChanger::Ins()->ChangeToBrevano();
    Seconds(0.5);
    controller = GameController::Ins();
    GameEventSO::Ins()->OnBallReached.Connect(controller, [this](Ball&, MoneyBoard&) { ++scored; });
  }

  /// Makes CLASSIC a game of one case board and drop for each choice.
  void LineUp(std::deque<CaseContents> choices) {
    const GamePhaseConfig board{GamePhase::CHOOSE_VALI, 6, {{.valiRatio = 1, .valiMin = 1, .valiMax = 3}}};
    std::vector<GamePhaseConfig>& phases = GameConfigSO::Require().levelConfigs.front().gamePhaseConfigs;
    phases.clear();
    // Two choices give board, drop, board, drop, and then the end.
    for (std::size_t i = 0; i < choices.size(); ++i) phases.insert(phases.end(), {board, {GamePhase::DROP_BALL}});
    phases.push_back({GamePhase::END});
    cases->choices = std::move(choices);
  }

  void StartDrop() {
    Press("StartCLASSIC");
    AwaitDrop();
  }

  void AwaitDrop() {
    ASSERT_TRUE(RunUntil([&] { return !controller->CurrentGameInfo().isPaused && Board().BallsLeft() > 0; }));
  }

  /// As fast as the board takes them.
  void TapBalls(int count) {
    for (int i = 0; i < count; ++i) {
      driver.Tap(kOnTheBoard);
      // A tap sooner than a tenth of a second after the last would be lost.
      Seconds(0.1);
    }
  }

  void AwaitButton(std::string_view name) {
    ASSERT_TRUE(RunUntil([&] { return Time::FrameCount() % 6 == 0 && driver.FindButton(name); })) << name;
  }

  void Press(std::string_view name) {
    AwaitButton(name);
    driver.TapButton(name);
  }

  DropBoard& Board() const { return *controller->board; }

  std::shared_ptr<ScriptedCases> cases = std::make_shared<ScriptedCases>();
  Ref<GameController> controller;
  int scored = 0;
};

inline CaseContent Green(int balls) { return {0, true, balls}; }
inline CaseContent Red(int balls) { return {1, false, balls}; }

}  // namespace Brevano
