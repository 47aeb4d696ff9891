#pragma once

#include <string>
#include <vector>

#include "game/rounds/tutorial/demo_props.h"
#include "ui/kit/kit.h"

class ScoringPage;

// What the demonstrations are put together from. Positions are on the page.
namespace rounds_scene {

struct DemoQuestion {
  std::string text;
  std::vector<std::string> answers;
};

/// Where a page has its miniature board.
struct BoardFit {
  float scale;
  float y;
};
inline constexpr BoardFit kBoardAlone{0.96f, 0};
inline constexpr BoardFit kBoardOverOneRow{0.88f, 80};
inline constexpr BoardFit kBoardOverTwoRows{0.8f, 126};

DemoBoard& AddDemoBoard(Node& page, BoardFit fit, int round, int ballCount);
DemoHand& AddDemoHand(Node& page);
/// A point for the hand, near the lower right of `target`.
Node& AddHandMark(Node& target);
/// A button that only looks like one.
Node& AddMockButton(Node& parent, kit::ButtonFace face, kit::Place place);
/// The lit surface of a page without a board.
void AddDemoPanel(Node& page);
/// Over the pins.
Node& AddHoleRequest(Node& page);

/// A whole page: countdown, question, and the answers one under another.
DemoQuiz& AddTimedQuiz(Node& page, const DemoQuestion& question);
/// The upper half of a page: the question, and the answers in two columns.
DemoQuiz& AddCompactQuiz(Node& page, const DemoQuestion& question);
/// The answers side by side, with their circles, along the foot of the page.
DemoQuiz& AddAnswerRow(Node& page, const DemoQuestion& question);

/// Gives a scoring page its board, with a ball for each of `holes`, its labels, its receipt and its balance.
void AddScoring(ScoringPage& page, BoardFit fit, int round, std::vector<int> holes);

}  // namespace rounds_scene
