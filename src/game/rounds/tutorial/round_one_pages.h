#pragma once

#include "game/rounds/tutorial/scoring_page.h"

/// A question with two answers, and the countdown.
class Round12 final : public TutorialPage {
 public:
  Ref<DemoQuiz> quiz;

 private:
  void Restore() override;
  Routine BeginTutorial() override;
};

/// Three balls fall while the hand picks answer A, then answer B.
class Round13 final : public TutorialPage {
 public:
  static constexpr int kBallCount = 3;
  /// Logged as an error each time the page shows, so that it stands out; it is not a fault.
  static constexpr std::string_view kStartLine = "Start tut round 1-3";

  Ref<DemoBoard> board;
  Ref<DemoQuiz> quiz;
  Ref<DemoHand> hand;
  /// Where the hand points at A and at B.
  Ref<Node> movePos1, movePos2;

  Routine DropBallsAtHole(int index, int number);
  void OnEnable() override;

 private:
  void Restore() override;
  Routine BeginTutorial() override;

  int currentPoolIndex = 0;
};

/// Three balls land, and are scored first for a right answer and then for a wrong one.
class Round14 final : public ScoringPage {
 public:
  Ref<DemoQuiz> quiz;

 private:
  void Restore() override;
  Color BallColor() const override { return Color::White(); }
  void OnLanded(int place) override;
  Routine ShowRighAns();
  void Judge(bool right);
};
