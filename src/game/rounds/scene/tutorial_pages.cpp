/*
 * Builds the demonstration pages of the tutorial, one function per page. A builder adds the page's
 * component to the node it is given, fills it with props such as a board, a quiz or a pointing
 * hand, and stores them in the component's fields. TutorialPagesOf hands out the builders of a
 * round as a list whose order is part of its meaning. The sample questions are shared between
 * pages, so a change to one shows up in several demonstrations.
 */
#include "game/rounds/scene/tutorial_pages.h"

#include "game/rounds/scene/tutorial_props.h"
#include "game/rounds/tutorial/round_one_pages.h"
#include "game/rounds/tutorial/round_three_pages.h"
#include "game/rounds/tutorial/round_two_pages.h"
#include "ui/kit/effects.h"

namespace rounds_scene {
namespace {

using kit::Tone;

// Answers are lettered by their place in the list, and BuildRound13 reads the first two, so keep
// at least two here.
DemoQuestion FirstQuestion() { return {"Which planet has rings?", {"Saturn", "Mars"}}; }
DemoQuestion SecondQuestion() { return {"Which of these can fly?", {"Emu", "Kiwi", "Owl"}}; }
DemoQuestion ThirdQuestion() { return {"Which ocean is the largest?", {"Arctic", "Indian", "Pacific", "Atlantic"}}; }

// `balls` sets how many balls are drawn and `bonus` is the wording on their button. Nothing ties
// the two together, so callers must keep them in agreement.
void AddBonusChoice(BonusChoicePage& demo, const DemoQuestion& question, const std::string& bonus, int balls) {
  Node& page = *demo.node;
  AddDemoPanel(page);
  demo.quiz = AddCompactQuiz(page, question);

  Node& offer = kit::AddPanel(page, "Offer", {{0, -240}, {900, 460}});
  demo.trippleBoard = offer;
  kit::AddTitle(offer, "HOW MANY BALLS?", {{0, 145}, {800, 90}}, 72);
  const auto addChoice = [&offer](float x, int count, kit::ButtonFace face) -> Node& {
    // Centres the balls on x at a pitch of 80. Two stand at -40 and 40, three at -80, 0 and 80,
    // and a single one at x itself.
    for (int i = 0; i < count; ++i)
      kit::AddBall(offer, {x + 40.f * static_cast<float>(2 * i + 1 - count), 25}, 64, kit::BallColor::White);
    // Returns the mark on the button and not the button, as that is where the hand has to go.
    return AddHandMark(AddMockButton(offer, std::move(face), {{x, -115}, {400, 140}}));
  };
  // Buttons of 400 centred at -210 and 210 leave a gap of 20 between them.
  demo.hand1 = addChoice(-210, balls, {bonus, Tone::Gold});
  demo.hand2 = addChoice(210, 1, {"Drop 1 Ball!", Tone::Blue});
  demo.hand = AddDemoHand(page);
  demo.hand->node->SetY(-420);
}

void BuildRound12(Node& page) {
  AddDemoPanel(page);
  page.Add<Round12>().quiz = AddTimedQuiz(page, FirstQuestion());
}

void BuildRound13(Node& page) {
  Round13& demo = page.Add<Round13>();
  demo.board = AddDemoBoard(page, kBoardOverOneRow, 1, Round13::kBallCount);
  demo.quiz = AddAnswerRow(page, FirstQuestion());
  // Keeps the mark's sideways offset and changes its height alone, while the second mark gets both
  // values anew.
  demo.movePos1 = AddHandMark(*demo.quiz->answers[0]->node).SetY(8);
  demo.movePos2 = AddHandMark(*demo.quiz->answers[1]->node).SetPosition({84, 8});
  demo.hand = AddDemoHand(page);
  // There is no room for it under the answers.
  demo.hand->node->SetRotation(80);
}

void BuildRound14(Node& page) {
  Round14& demo = page.Add<Round14>();
  // Three holes also mean three balls and three drop labels, because AddScoring counts the list.
  AddScoring(demo, kBoardOverTwoRows, 1, {0, 3, 6});
  // The same pick is right and then wrong, which no real question would allow.
  demo.quiz = AddAnswerRow(page, {.answers = {"True", "False"}});
}

void BuildRound21(Node& page) {
  Round21& demo = page.Add<Round21>();
  demo.board = AddDemoBoard(page, kBoardAlone, 2, 2);
  demo.hand = AddDemoHand(page);
}

void BuildRound22(Node& page) {
  using RoundTwoDemo::kFreeHoles;
  // The braces copy the range of free holes into the vector that AddScoring takes over.
  AddScoring(page.Add<Round22>(), kBoardOverOneRow, 2, {kFreeHoles.begin(), kFreeHoles.end()});
}

void BuildRound23(Node& page) { AddBonusChoice(page.Add<Round23>(), SecondQuestion(), "DOUBLE DROPS!!", 2); }

void BuildRound24(Node& page) {
  Round24& demo = page.Add<Round24>();
  demo.board = AddDemoBoard(page, kBoardAlone, 2, 2);
  AddHoleRequest(page);
  demo.hand = AddDemoHand(page);
}

void BuildRound25(Node& page) {
  AddDemoPanel(page);
  page.Add<Round25>().quiz = AddTimedQuiz(page, SecondQuestion());
}

void BuildRound26(Node& page) {
  Round26& demo = page.Add<Round26>();
  demo.board = AddDemoBoard(page, kBoardOverOneRow, 2, Round26::kBallCount);
  demo.quiz = AddAnswerRow(page, SecondQuestion());
  // Fills as many bursts as the page has room for, so the number is set by the ballFx field.
  for (Ref<ParticleEmitter>& burst : demo.ballFx) burst = kit::AddBurst(page, {}, 160);
}

void BuildRound27(Node& page) {
  using RoundTwoDemo::kQuestionHole;
  Round27& demo = page.Add<Round27>();
  // The same hole is listed twice on purpose: the list has one entry per ball, so this makes two
  // balls and two labels.
  AddScoring(demo, kBoardOverTwoRows, 2, {kQuestionHole, kQuestionHole});
  demo.quiz = AddAnswerRow(page, SecondQuestion());
}

void BuildRound28(Node& page) { page.Add<Round28>().board = AddDemoBoard(page, kBoardAlone, 2, 2); }

void BuildRound31(Node& page) {
  Round31& demo = page.Add<Round31>();
  demo.board = AddDemoBoard(page, kBoardAlone, 3, 1);
  // Kept in a field here, while BuildRound24 adds the same sign without giving it to its page.
  demo.pnlPick = AddHoleRequest(page);
  demo.hand = AddDemoHand(page);
}

void BuildRound32(Node& page) { AddBonusChoice(page.Add<Round32>(), ThirdQuestion(), "TRIPLE DROPS!!!", 3); }

void BuildRound33(Node& page) {
  Round33& demo = page.Add<Round33>();
  AddDemoPanel(page);
  demo.dealPnl = kit::AddImage(page, "Deal", kit::Art("panel_gold"), {{0, 250}, {860, 400}}).node;
  kit::AddIcon(*demo.dealPnl, "Cash", kit::Art("icon_cash"), {{0, 85}, Vec2(170)});
  demo.dealMoney = kit::AddNumber(*demo.dealPnl, "", {{0, -85}, {760, 140}}, 116);

  // DEAL, OR and CONTINUE are 135 apart, at -70, -205 and -340.
  demo.deal = AddMockButton(page, {"DEAL", Tone::Gold}, {{0, -70}, {600, 150}});
  demo.or_ = kit::AddHeading(page, "OR", {{0, -205}, {200, 70}}, 56).node;
  demo.continuex = AddMockButton(page, {"CONTINUE", Tone::Blue}, {{0, -340}, {600, 150}});
  demo.hand1 = AddHandMark(*demo.deal);
  demo.hand2 = AddHandMark(*demo.continuex);
  demo.hand = AddDemoHand(page);
  demo.hand->node->SetPosition({300, -300});
}

void BuildRound34(Node& page) { page.Add<Round34>().board = AddDemoBoard(page, kBoardAlone, 3, 1); }

// A builder's place in its array decides which line of the host it goes with, so insert or move
// entries together with those lines.
constexpr std::array kRoundOne{BuildRound12, BuildRound13, BuildRound14};
constexpr std::array kRoundTwo{BuildRound21, BuildRound22, BuildRound23, BuildRound24,
                               BuildRound25, BuildRound26, BuildRound27, BuildRound28};
constexpr std::array kRoundThree{BuildRound31, BuildRound32, BuildRound33, BuildRound34};

}  // namespace

// The spans refer to arrays that last as long as the program, so callers may keep them. Any round
// other than 1 or 2 gets the pages of round 3.
std::span<const PageBuilder> TutorialPagesOf(int round) {
  if (round == 1) return kRoundOne;
  if (round == 2) return kRoundTwo;
  return kRoundThree;
}

}  // namespace rounds_scene
