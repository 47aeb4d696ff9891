/*
 * Makes the props that the tutorial pages share: working boards, quizzes in three layouts, mock
 * buttons, the hand and the marks it points at. The Add functions attach a prop to the page and
 * return it, so the page can store and animate it. AddScoring goes further and fills in a whole
 * ScoringPage, where the list of holes sets the number of balls and labels. Answers, circles and
 * labels are appended in index order, so the same index refers to matching parts.
 */
#include "game/rounds/scene/tutorial_props.h"

#include "game/rounds/scene/board_builder.h"
#include "game/rounds/scene/tutorial_pages.h"
#include "game/rounds/tutorial/scoring_page.h"
#include "ui/kit/effects.h"

namespace rounds_scene {
namespace {

using kit::AddImage;
using kit::AddNode;

/// The offset of item `index` in a centred line of `count`.
float Spread(int index, int count, float pitch) {
  // Three items at a pitch of 250 get -250, 0 and 250, two get -125 and 125, and a single one gets
  // 0.
  return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * pitch;
}

void AddQuestionBoard(DemoQuiz& quiz, const std::string& text, kit::Place place, float fontSize) {
  quiz.questionBoard = kit::AddPanel(*quiz.node, "Question", place);
  quiz.txtQuestion = kit::AddBody(*quiz.questionBoard, text, {{}, place.size - Vec2(80, 50)}, fontSize);
  quiz.txtQuestion->font = Font::BodyBold;
}

AnswerBoard& AddAnswer(DemoQuiz& quiz, const DemoQuestion& question, kit::Place place) {
  // The number of answers added so far picks both the letter and the text, so the first call gives
  // "A." and the next "B.". Don't call this more often than the question has answers.
  const auto index = quiz.answers.size();
  AnswerBoard& answer = AddAnswerBoard(*quiz.node, "Answer", place);
  answer.SetAnswer(Format("{0}. {1}", static_cast<char>('A' + index), question.answers[index]));
  // The game must not take a tap on it for an answer.
  answer.node->layer.clear();
  quiz.answers.emplace_back(answer);
  return answer;
}

void AddDropLabels(ScoringPage& page, float y) {
  // Takes its count from page.holes, which must be filled in before this.
  const int count = static_cast<int>(page.holes.size());
  page.dropNormal = Art("drop_normal");
  page.dropRight = Art("drop_green");
  page.dropFalse = Art("drop_red");
  for (int i = 0; i < count; ++i) {
    page.moneyDropMask.emplace_back(AddDropLabel(*page.node, {Spread(i, count, 250), y}));
  }
}

void AddReceiptAndBalance(ScoringPage& page) {
  constexpr Vec2 kReceiptSize{480, 130};
  Node& receipt = *AddImage(*page.node, "Receipt", kit::Art("rounded"), {{0, 20}, kReceiptSize}, kit::kWell).node;
  page.moneyReceipt = AddImage(receipt, "Rim", kit::Art("rounded_outline"), {{}, kReceiptSize});
  page.txtMoneyReceipt = kit::AddNumber(receipt, "", {{}, kReceiptSize - Vec2(50)}, 72);

  page.txtMoneyBalance = kit::AddCounter(*page.node, "Balance", kit::Art("icon_coin"), {{0, 300}, kReceiptSize});
  // The counter's container, so that icon and number can be handled together.
  page.balance = page.txtMoneyBalance->node->Parent();
}

}  // namespace

DemoBoard& AddDemoBoard(Node& page, BoardFit fit, int round, int ballCount) {
  Node& node = AddNode(page, "Board", {{0, fit.y}}).SetScale(fit.scale);
  DemoBoard& board = node.Add<DemoBoard>();
  AddBoardFrame(node);
  board.bgRight = Art("wash_green");
  board.bgFalse = Art("wash_red");
  // Added before the board's parts so that the wash lies behind them, and hidden until there is an
  // outcome to show.
  board.bg = AddImage(node, "Outcome", {}, {{0, -85}, {kBoardSize.x - 36, 860}});
  board.bg->node->SetActive(false);

  static_cast<BoardParts&>(board) = AddBoard(node, round, ballCount);
  // Makes one mark per hole, in the same order, as a child that follows its hole.
  for (const Ref<Node>& hole : board.choosingHole) board.handPick.emplace_back(AddNode(*hole, "HandPick", {{26, -14}}));
  return board;
}

DemoHand& AddDemoHand(Node& page) {
  constexpr float kHeight = 170;
  // It comes in from the side, clear of the chute under a hole.
  constexpr float kTilt = 48;
  // Built larger or smaller by the inverse of the scale applied next, so that it ends up 170 high
  // whatever kScale is.
  Node& hand = *kit::AddHand(page, kHeight / DemoHand::kScale).node;
  return hand.SetScale(DemoHand::kScale).SetRotation(kTilt).Add<DemoHand>();
}

// Lies to the lower right of the target's middle: on a button of 400 by 140 that is 88 across and
// 30.8 down. The target needs its final size first, as the offset isn't worked out again.
Node& AddHandMark(Node& target) { return AddNode(target, "HandMark", {target.Size() * Vec2(0.22f, -0.22f)}); }

Node& AddMockButton(Node& parent, kit::ButtonFace face, kit::Place place) {
  Node& button = *kit::AddButton(parent, "Mock", std::move(face), place).node;
  button.takesInput = false;
  return button;
}

void AddDemoPanel(Node& page) {
  const kit::Place place{{}, kBoardSize * kBoardAlone.scale};
  AddImage(page, "Surface", kit::Art("rounded"), place, kit::kWell);
  AddImage(page, "Rim", kit::Art("rounded_outline"), place, kit::kRim);
  kit::AddGlow(page, {}, kDemoSize.x, kit::kRim.WithAlpha(0.35f));
}

Node& AddHoleRequest(Node& page) {
  Node& panel = kit::AddPanel(page, "HoleRequest", {{0, -20}, {680, 170}});
  kit::AddTitle(panel, "PICK A HOLE", {{}, {600, 100}}, 76);
  return panel;
}

DemoQuiz& AddTimedQuiz(Node& page, const DemoQuestion& question) {
  DemoQuiz& quiz = page.AddChild("Quiz").Add<DemoQuiz>();
  AddQuestionBoard(quiz, question.text, {{0, 150}, {880, 240}}, 54);
  quiz.countdown = AddCountdown(AddNode(*quiz.node, "Clock", {{0, 385}}).SetScale(1.5f), {});
  const int count = static_cast<int>(question.answers.size());
  // Spread is subtracted so that the first answer comes out on top. Three answers stand at -73,
  // -225 and -377, with 22 between boards that are 130 high.
  for (int i = 0; i < count; ++i) AddAnswer(quiz, question, {{0, -225 - Spread(i, count, 152)}, {780, 130}});
  return quiz;
}

DemoQuiz& AddCompactQuiz(Node& page, const DemoQuestion& question) {
  DemoQuiz& quiz = page.AddChild("Quiz").Add<DemoQuiz>();
  AddQuestionBoard(quiz, question.text, {{0, 385}, {900, 170}}, 46);
  const int count = static_cast<int>(question.answers.size());
  for (int i = 0; i < count; ++i) {
    const int row = i / 2;
    // A last row with one answer is centred. With three answers the third has row 1 and inRow 1,
    // so it goes to x 0 and y 80, under the pair at -230 and 230.
    const int inRow = std::min(count - 2 * row, 2);
    AddAnswer(quiz, question, {{Spread(i % 2, inRow, 460), 215 - 135 * static_cast<float>(row)}, {440, 118}});
  }
  return quiz;
}

DemoQuiz& AddAnswerRow(Node& page, const DemoQuestion& question) {
  DemoQuiz& quiz = page.AddChild("Quiz").Add<DemoQuiz>();
  quiz.pick = Art("pick_on");
  quiz.unpick = Art("pick_off");
  const int count = static_cast<int>(question.answers.size());
  // The row always spans the full width. Two answers get 500 each and boards of 482, four get 250
  // and boards of 232.
  const float pitch = kDemoSize.x / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const kit::Place place{{Spread(i, count, pitch), -488}, {pitch - 18, 118}};
    AddAnswer(quiz, question, place);
    // Half the board's height of 118 is 59, so the circle is centred on its top edge.
    quiz.circles.emplace_back(AddImage(*quiz.node, "Circle", quiz.unpick, {place.position + Vec2(0, 59), Vec2(48)}));
  }
  return quiz;
}

void AddScoring(ScoringPage& page, BoardFit fit, int round, std::vector<int> holes) {
  page.round = round;
  page.holes = std::move(holes);
  // Counts page.holes and not the parameter, which has just been moved from.
  page.board = AddDemoBoard(*page.node, fit, round, static_cast<int>(page.holes.size()));
  page.moneyRight = Art("status_green");
  page.moneyFalse = Art("status_red");
  // Places the labels 54 below the bottom edge of the board at its scaled size.
  AddDropLabels(page, fit.y - kBoardSize.y * fit.scale / 2 - 54);
  AddReceiptAndBalance(page);
}

}  // namespace rounds_scene
