/*
 * Builds what a question needs: the host's desk, the screen with a covered picture, the question
 * card with its countdown, and the sets of answer plates. The functions fill fields of
 * `RoundsStage` or `GameManager`, through which the pieces are later switched on and given their
 * texts. Desk and card share a place, as do the answer sets and the round track, so the order of
 * calls decides which lies in front.
 */
#include "engine/physics/collider.h"
#include "engine/render/mask.h"
#include "game/rounds/board/tags.h"
#include "game/rounds/scene/stage_builder.h"
#include "ui/kit/effects.h"

namespace rounds_scene {
namespace {

using kit::AddImage;
using kit::AddNode;

/// The host's desk, which the question covers.
constexpr kit::Place kCardPlace{{0, -410}, {1020, 236}};
constexpr kit::Place kAnswersPlace{{0, -626}, {1020, 156}};
constexpr Vec2 kPictureSize{616, 462};
/// The most balls of one drop that get a label.
constexpr int kDropLabels = 3;

void AddPicture(Node& parent, RoundsStage& stage) {
  constexpr int kColumns = 4;
  constexpr int kRows = 3;
  // 616 / 4 = 154, and 462 / 3 is 154 too, so the cells are square. Changing the picture's size or
  // the grid must keep the two equal, or the rows no longer fit.
  constexpr float kCell = kPictureSize.x / kColumns;
  // Large enough to meet its neighbours at the corners of its cell.
  constexpr float kCircle = kCell * 1.5f / RoundsStage::kCirclesCover;

  Node& frame = *AddImage(parent, "Picture", kit::Art("panel_gold"), {{}, kPictureSize + Vec2(56)}).node;
  stage.questionImg = AddImage(frame.SetActive(false), "Image", {}, {{}, kPictureSize});
  // Added after the image so that the circles lie over it. The mask cuts them off 1 pixel outside
  // the picture, which keeps them from spilling over the gold frame.
  Node& cover = AddNode(frame, "Cover", {{}, kPictureSize + Vec2(2)});
  cover.Add<Mask>();
  for (int i = 0; i < kColumns * kRows; ++i) {
    // Goes row by row from the lower left corner, with integer division giving the row. Circle 0
    // is at (77, 77) - (308, 231) = (-231, -154); circle 5, in column 1 of row 1, is at (-77, 0).
    const Vec2 centre = (Vec2(i % kColumns, i / kColumns) + 0.5f) * kCell - kPictureSize / 2.f;
    stage.circleMask.emplace_back(
        AddImage(cover, "Circle", kit::Art("circle"), {centre, Vec2(kCircle)}, kit::kPanel).node);
  }
}

AnswerSet AddAnswerSet(Node& parent, int count) {
  constexpr float kGap = 20;
  Node& group = AddNode(parent, Format("Answers{}", count), kAnswersPlace).SetActive(false);
  // One gap is added before dividing because `count` plates have one gap fewer than plates. Two
  // plates are 1040 / 2 - 20 = 500 wide, four are 240.
  const Vec2 size{(kAnswersPlace.size.x + kGap) / static_cast<float>(count) - kGap, kAnswersPlace.size.y};

  AnswerSet set{group};
  for (int i = 0; i < count; ++i) {
    // Spreads the plates evenly about the middle: two sit at -260 and 260, and of three the second
    // is at 0.
    const Vec2 centre{(i - (count - 1) / 2.f) * (size.x + kGap), 0};
    set.txtAnswers.emplace_back(AddAnswerBoard(group, Format("Answer{}", i + 1), {centre, size}));

    // Centred 14 pixels inside the plate's upper left corner. Circles and plates are appended in
    // step, so one index fits both lists.
    Image& circle =
        AddImage(group, "Circle", Art("pick_off"), {centre + Vec2(-size.x, size.y) / 2.f + Vec2(14, -14), Vec2(48)});
    circle.node->SetActive(false).layer = Layers::kPickCircle;
    // The touch area follows the smallest touch target and not the 48 pixel picture.
    circle.node->Add<CircleCollider>(kit::kSmallestTouchTarget / 2).isTrigger = true;
    set.pickAnswerCircles.emplace_back(circle);
  }
  return set;
}

void AddRoundTrack(Node& parent, RoundsStage& stage) {
  constexpr std::array kTopPrizes{"$25K", "$150K", "$1 MIL"};
  RoundTrack& track = AddNode(parent, "RoundTrack", kAnswersPlace).Add<RoundTrack>();
  for (int round = 1; round <= std::ssize(kTopPrizes); ++round) {
    // Round 2 is in the middle and the others 344 to either side; cards of 324 leave gaps of 20.
    Node& stop = kit::AddCard(*track.node, "Round", {{(round - 2) * 344, 0}, {324, 140}});
    AddImage(stop, "Medal", Art(Format("title_round_{}", round)), {{-94, 0}, Vec2(108)});
    kit::AddQuiet(stop, "Top slot", {{56, 28}, {180, 48}}, 36);
    kit::AddNumber(stop, kTopPrizes[round - 1], {{56, -24}, {180, 56}}, 48);
    track.stops.emplace_back(stop);
  }
  stage.roundTrack = track;
}

}  // namespace

void AddHostDesk(Node& parent, RoundsStage& stage) {
  constexpr float kTextX = 108;
  Node& desk = kit::AddWell(parent, "Desk", {kCardPlace.position, kCardPlace.size - Vec2(8)});
  stage.mcGO = desk;
  kit::Bob(AddHost(desk, {-394, -3}, 186), 6);
  stage.txtHostLine = kit::AddBody(desk, "", {{kTextX, 46}, {750, 104}}, 40);
  stage.txtHostLine->color = kit::kIce;

  stage.normalDropMoneyMask = Art("drop_normal");
  stage.dropMoneyGreenMask = Art("drop_green");
  stage.dropMoneyRedMask = Art("drop_red");
  for (int i = 0; i < kDropLabels; ++i) {
    // Each label springs in where its ball lands; until then the desk holds only the host's line.
    stage.moneyDropMask.emplace_back(AddDropLabel(desk, {kTextX + (i - 1) * 240.f, -58}));
  }
}

void AddQuestionScreen(Node& parent, RoundsStage& stage) {
  // Set by proportion: if `kMaskOpen` stands for this height, `kMaskOnPicture` stands for 462 + 70
  // = 532 pixels, 14 more than the picture with its frame.
  const float openHeight = (kPictureSize.y + 70) * RoundsStage::kMaskOpen / RoundsStage::kMaskOnPicture;
  stage.maskQuestion =
      AddShutter(parent, "QuestionMask", {kPinFieldCentre, {kPinFieldSize.x, openHeight}}, RoundsStage::kMaskOpen);
  // Goes into the shutter's first child, so this depends on the order in which `AddShutter` adds
  // its children.
  Node& screen =
      *AddImage(stage.maskQuestion->node->Child(0), "Screen", {}, {{}, kPinFieldSize}, kit::kWell.WithAlpha(0.62f))
           .node;
  stage.pnlQuestionBG = screen.SetActive(false);

  Node& logo = screen.AddChild("Emblem");
  kit::AddGlow(logo, {}, 610, kit::kRim.WithAlpha(0.8f));
  kit::Bob(*AddImage(logo, "Medal", Art("emblem"), {{0, -6}, Vec2(330)}).node, 12);
  stage.questionLogo = logo;
  AddPicture(screen, stage);
}

void AddQuestionCard(Node& parent, GameManager& manager) {
  Node& card = kit::AddPanel(parent, "Question", kCardPlace).SetActive(false);
  manager.pnlQuestion = card;
  manager.txtQuestion = kit::AddBody(card, "", {{0, -22}, {930, 160}}, 50);
  manager.txtQuestion->font = Font::BodyBold;
  manager.txtQuestion->lineSpacing = 1.15f;
  manager.txtQuestion->richText = false;

  // The card's upper edge, -410 + 118 = -292. Countdown and reset button are centred on it but
  // belong to `parent`, so they are switched apart from the card.
  const float top = kCardPlace.position.y + kCardPlace.size.y / 2;
  manager.countdown = AddCountdown(parent, {0, top});
  manager.countdown->node->SetActive(false);
  Button& reset = kit::AddRoundButton(parent, "ResetQuestion", kit::Art("glyph_refresh"), {{440, top}, Vec2(88)});
  reset.onClick.Connect(&manager, &GameManager::ResetQuestion);
  manager.resetQuestionBtn = reset.node->SetActive(false);
}

void AddAnswerSets(Node& parent, RoundsStage& stage) {
  const kit::Place behind{kAnswersPlace.position, kAnswersPlace.size + Vec2(24, 20)};
  stage.answerQuestion =
      AddImage(parent, "AnswerTray", kit::Art("rounded"), behind, kit::kRim.WithAlpha(0.16f)).node->SetActive(false);
  stage.pickupAnswer = Art("pick_on");
  stage.unpickAnswer = Art("pick_off");
  // The index is the number of answers less two: set 0 has two plates, set 1 has three.
  for (int i = 0; i < std::ssize(stage.answerSets); ++i) stage.answerSets[i] = AddAnswerSet(parent, i + 2);
  AddRoundTrack(parent, stage);
}

}  // namespace rounds_scene
