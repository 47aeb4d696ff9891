/*
 * Builds the board that shows the standings after a round: a title and badge, a ranking of rows
 * with money bars, and four figures for the player. `AddRoundResult` creates the component first,
 * because the helpers reach the root through `board.node` and store in the component what it will
 * move or fill in. The whole board starts inactive. Empty nodes serve as marks for positions, and
 * the rows take their starting places from them.
 */
#include "game/rounds/results/round_result.h"
#include "game/rounds/scene/screens.h"
#include "game/rounds/scene/stage_builder.h"
#include "game/rounds/scene/tap_hint.h"
#include "game/shell/data/avatar.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/scene/shell_parts.h"
#include "ui/kit/effects.h"

using namespace kit;

namespace rounds_scene {
namespace {

constexpr float kHeaderY = 860;
constexpr Vec2 kRowSize{1000, 138};
constexpr float kRowPitch = 152;

Image& AddLine(Node& parent, float y) {
  return AddImage(parent, "Line", kit::Art("capsule"), {{0, y}, {kRowSize.x, 5}}, kRim);
}

// Called after the ranking and the figures, so the large badge at the centre lies in front of
// them.
void AddHeader(RoundResult& board) {
  Node& root = *board.node;
  board.roundResultTitle = AddTitle(root, "ROUND RESULT", {{-70, kHeaderY}, {760, 110}}, 92).node;
  board.topLine = AddLine(root, 776);
  // This node and the next draw nothing; they mark positions for the component to read.
  board.moveUpPos = AddNode(root, "MoveUpPos", {{-420, kHeaderY}});
  board.rotatePos = AddNode(root, "RotatePos", {{420, kHeaderY}});
  board.roundSprite = AddIcon(root, "Badge", {}, {{}, Vec2(680)});
  board.circleRound = board.roundSprite->node;
}

AvatarFun& AddRow(Node& parent, std::string name, const Node& place) {
  constexpr float kLeft = -225;
  Node& card = AddCard(parent, std::move(name), {place.Position(), kRowSize});
  AvatarFun& row = card.Add<AvatarFun>();
  row.txtRank = AddNumber(card, "", {{-432, 0}, {110, 80}}, 60);
  row.avatar = AddAvatar(card, "Avatar", 0, {-308, 0}, 112);
  // The text is centred at 75 and 600 wide, so its left edge is at -225, in line with the bar's.
  row.txtUserName = AlignLeft(AddBody(card, "", {{kLeft + 300, 30}, {600, 50}}, 38));
  row.txtUserName->font = Font::BodyBold;
  row.txtUserName->richText = false;

  row.shortestBar = 40;
  row.longestBar = 440;
  row.moneyProgress = AddImage(card, "Bar", Sprite("art/rounds/result_bar"), {{kLeft, -28}, Vec2(row.shortestBar)});
  // With its pivot on the left, the bar grows to the right from a fixed edge.
  Node& bar = row.moneyProgress->node->SetPivot(Anchor::kLeft);
  // Anchored to the bar's right end, so the amount travels with it. It starts 140 - 125 = 15
  // pixels past the end; at the longest bar it reaches -225 + 440 + 15 + 250 = 480, inside the
  // row's half width of 500.
  row.txtMoney = AlignLeft(AddNumber(bar, "", {{140, 0}, {250, 56}, Anchor::kRight}, 44));
  return row;
}

void AddRanking(RoundResult& board) {
  constexpr float kLastPlaceY = 76;
  Node& rows = board.node->AddChild("Ranking");
  board.rankLine = rows;
  board.rankLineOutPos = AddNode(*board.node, "RankingOut", {{-1100, 0}});
  // Index 0 is the lowest place on the screen, at 76, and later ones go up by 152: 228, 380 and so
  // on. The marks must exist before the rows, which copy their positions.
  for (int rank = 0; rank < Standings::kPlayerCount; ++rank)
    board.rankPos[rank] = AddNode(rows, "Place", {{0, kLastPlaceY + kRowPitch * static_cast<float>(rank)}});

  for (int i = 0; i < Standings::kOpponentCount; ++i) board.profile[i] = AddRow(rows, "Opponent", *board.rankPos[i]);
  // The player starts at the last mark, which is the top place; the opponents fill the marks from
  // the bottom.
  board.mainProfile = AddRow(rows, "Player", *board.rankPos.back());
  AddImage(*board.mainProfile->node, "Rim", kit::Art("rounded_outline"), {{}, kRowSize + Vec2(4)}, kGoldLight);
  board.mainProfile->txtUserName->color = kGoldLight;

  // Both lists are filled in step, so an avatar's number finds its icon and its colour.
  for (int i = 0; i < PlayerSaveData::kAvatarCount; ++i) {
    board.avatar.push_back(Avatar::IconOf(i));
    board.avatarColor.push_back(Avatar::ColorOf(i));
  }
}

/// The parent of the returned text is the figure's group.
Text& AddFigure(Node& parent, std::string label, const char* icon, Vec2 position) {
  Node& group = AddPanel(parent, label, {position, {544, 180}});
  AddIcon(group, "Icon", kit::Art(icon), {{-185, 0}, Vec2(104)});
  // `label` is moved from here, so its use as the panel's name has to come first.
  AlignLeft(AddQuiet(group, std::move(label), {{65, 42}, {350, 50}}, 38));
  return AlignLeft(AddNumber(group, "", {{65, -26}, {350, 80}}, 70));
}

void AddFigures(RoundResult& board) {
  Node& root = *board.node;
  board.midLine = AddLine(root, -16);
  board.txtCorrectAnswer = AddFigure(root, "Right answers", "icon_star", {-255, -120});
  board.txtMoneyWin = AddFigure(root, "Money", "icon_coin", {255, -120});
  board.txtRanking = AddFigure(root, "Ranking", "icon_trophy", {-255, -300});
  board.txtTime = AddFigure(root, "Time", "glyph_clock", {255, -300});
  // Relies on `AddFigure` putting the text directly under its panel; a node in between would make
  // these groups point to the wrong one.
  board.txtCorrectAnswerGroup = board.txtCorrectAnswer->node->Parent();
  board.txtMoneyWinGroup = board.txtMoneyWin->node->Parent();
  board.txtRankingGroup = board.txtRanking->node->Parent();
  board.txtTimeGroup = board.txtTime->node->Parent();
}

}  // namespace

RoundResult& AddRoundResult(Node& parent) {
  Node& root = Canvas::Create(parent, "RoundResult", {SortingLayer::Effects, 20}).SetActive(false);
  RoundResult& board = root.Add<RoundResult>();
  // The backdrop comes first, so it lies behind the rest, and it takes the raycasts that land on
  // it.
  AddStage(root).raycastTarget = true;
  AddRanking(board);
  AddFigures(board);
  board.txtTapToContinue = AddTapHint(root, -455);
  // The board's own card, as wide as its rows and well clear of the native slot under it.
  board.roundResultImmersiveAds = AddImmersiveAd(root, {{0, -586}, {kRowSize.x, kSmallNativePlace.size.y}});
  AddHeader(board);
  // Added last, so the confetti falls in front of the board.
  board.winnerFx = AddConfetti(root).node;
  return board;
}

}  // namespace rounds_scene
