#pragma once

#include <vector>

#include "game/rounds/board/board_parts.h"
#include "game/rounds/panels/answer_board.h"
#include "game/rounds/panels/countdown_ring.h"

// What the tutorials' pages act with.

inline constexpr float kBarGrowSeconds = 0.7f;

/// Makes a bar as thin as nothing, for `GrowBar` to widen.
void CollapseBar(Node& bar);
Tween GrowBar(Node& bar, float seconds = kBarGrowSeconds);

/// A pointing hand whose node is at the fingertip.
class DemoHand final : public Component {
 public:
  static constexpr float kScale = 0.3f;

  /// Takes a second, and touches down halfway.
  void Tap();
  void MoveTo(const Node& marker, float seconds = 1);
  void JumpTo(const Node& marker);
  /// Goes to and fro between two choices for five seconds.
  Routine Waver(Ref<Node> hand1, Ref<Node> hand2);
};

/// A question with its answers. A page may leave out the question's board, the countdown or the circles.
class DemoQuiz final : public Component {
 public:
  static constexpr int kNoPick = -1;
  static constexpr int kAnswerSeconds = 10;

  Ref<Node> questionBoard;
  Ref<Text> txtQuestion;
  Ref<CountdownRing> countdown;
  std::vector<Ref<AnswerBoard>> answers;
  std::vector<Ref<Image>> circles;
  Sprite pick, unpick;

  void CollapseQuestion();
  Routine GrowQuestion();
  void CollapseAnswers();
  /// One after another, each text popping up as its bar is done.
  Routine GrowAnswers();
  void ShowTime(int seconds) { countdown->Show(static_cast<float>(seconds), kAnswerSeconds); }

  void Pick(int answer);
  void ClearVerdict();
  /// Colours the picked answer, and fades all that are neither picked nor right.
  void ShowVerdict(int picked, int right, float seconds = 1);
};

/// A miniature of the pin board, with the same physics. Holes and balls count from 0.
class DemoBoard final : public Component, public BoardParts {
 public:
  /// Behind the pins, in the colour of a drop.
  Ref<Image> bg;
  Sprite bgRight, bgFalse;
  /// By hole: where a hand points without hiding the ball.
  std::vector<Ref<Node>> handPick;

  /// No balls, no marks, plain slots and a closed gate.
  void Reset();
  /// Shows a ball at a hole, and lights the hole's chute in its colour.
  void Load(int ball, int hole, Color color);
  void OpenGate();
  void ShowOutcome(bool won);

  void OnCreate() override;

 private:
  void OnBallReachBottom(int, Ref<Node> ball);
};
