#pragma once

#include <array>

#include "engine/render/particles.h"
#include "game/rounds/tutorial/bonus_choice_page.h"
#include "game/rounds/tutorial/scoring_page.h"

/// The story that round two's pages tell.
namespace RoundTwoDemo {

/// Of the green balls, and so of the red ones.
inline constexpr std::array kFreeHoles{2, 5};
/// Of the question's two balls.
inline constexpr int kQuestionHole = 3;
inline constexpr int kRightAnswer = 2;
inline constexpr int kWrongAnswer = 0;

}  // namespace RoundTwoDemo

/// The hand picks the holes of the two free balls.
class Round21 final : public TutorialPage {
 public:
  Ref<DemoBoard> board;
  Ref<DemoHand> hand;

 private:
  void Restore() override { board->Reset(); }
  Routine BeginTutorial() override;
  Routine PickHole(int ball, float secondsToTap);
};

/// The two free balls land, and their money is added.
class Round22 final : public ScoringPage {
 private:
  Color BallColor() const override;
  void OnLanded(int place) override;
  Routine ShowRighAns();
};

/// With three answers.
class Round23 final : public BonusChoicePage {};

/// The hand taps one hole, and two balls appear in it.
class Round24 final : public TutorialPage {
 public:
  Ref<DemoBoard> board;
  Ref<DemoHand> hand;

 private:
  void Restore() override;
  Routine BeginTutorial() override;
};

/// A question with three answers, and the countdown.
class Round25 final : public TutorialPage {
 public:
  Ref<DemoQuiz> quiz;

 private:
  void Restore() override;
  Routine BeginTutorial() override;
};

/// A right answer turns the hole and its balls green, and a wrong one red.
class Round26 final : public TutorialPage {
 public:
  static constexpr int kBallCount = 2;

  Ref<DemoBoard> board;
  Ref<DemoQuiz> quiz;
  std::array<Ref<ParticleEmitter>, kBallCount> ballFx;

 private:
  void Restore() override;
  Routine BeginTutorial() override;
  void Answer(int picked);
  Routine BlinkRightAnswer();
  Routine TurnBalls(Color color);
};

/// Two balls land green and add their money; in every other loop they land red and take it.
class Round27 final : public ScoringPage {
 public:
  Ref<DemoQuiz> quiz;

 private:
  void Restore() override;
  Color BallColor() const override;
  void OnLanded(int place) override;
  Routine ShowRighAns() { return FinishTurn(true); }
  Routine ShowWrongAns() { return FinishTurn(false); }
  Routine FinishTurn(bool won);

  enum class Turn { Right, Wrong };
  Turn turnDrop = Turn::Right;
};

/// Two red balls wait behind the gate, which then opens.
class Round28 final : public TutorialPage {
 public:
  Ref<DemoBoard> board;

 private:
  void Restore() override { board->Reset(); }
  Routine BeginTutorial() override;
};
