/*
 * Builds small pieces for the board scene: the answer plate, the countdown ring, the label of a
 * landed ball and the host's portrait. Parts that appear on demand are made here and left
 * inactive, and the plate's component keeps references to its own so that it can switch them.
 * Positions inside a piece are relative to its centre.
 */
#include "engine/physics/collider.h"
#include "game/rounds/board/tags.h"
#include "game/rounds/panels/tint_follower.h"
#include "game/rounds/scene/board_builder.h"

namespace rounds_scene {

using kit::AddImage;

AnswerBoard& AddAnswerBoard(Node& parent, std::string name, kit::Place place) {
  const kit::Place whole{{}, place.size};
  Image& plate = AddImage(parent, std::move(name), Art("plate"), place);
  AddImage(*plate.node, "Verdict", Art("plate_verdict"), whole).node->Add<TintFollower>(plate).onlyInColor = true;

  Node& node = kit::AddNode(*plate.node, "Board", whole);
  node.layer = Layers::kPlate;
  node.Add<BoxCollider>(place.size).isTrigger = true;

  AnswerBoard& board = node.Add<AnswerBoard>();
  board.spriteRenderer = plate;
  // 8 pixels wider than the plate on each side, so the outline shows round its edge.
  const kit::Place around{{}, place.size + Vec2(16)};
  board.outlineMask =
      AddImage(node, "Outline", Art("plate_rim"), around, kit::kBlue.WithAlpha(0.45f)).node->SetActive(false);
  board.borderHighLight = AddImage(node, "Highlight", Art("plate_picked"), whole).node->SetActive(false);
  board.shinyReflect = board.borderHighLight->Add<Shine>();
  // The shine has a switch apart from its node's, so activating the highlight does not start it.
  board.shinyReflect->SetEnabled(false);
  board.borderLock = AddImage(node, "Border", Art("plate_rim"), whole).node->SetActive(false);

  board.txtAnswer = kit::AddBody(node, "", {{}, place.size - Vec2(48, 26)}, 46);
  board.txtAnswer->font = Font::BodyBold;
  board.txtAnswer->lineSpacing = 1.12f;
  // Characters in an answer that look like markup are shown as they are.
  board.txtAnswer->richText = false;
  return board;
}

CountdownRing& AddCountdown(Node& parent, Vec2 position) {
  // The disc is 112 across and the rings 104, which leaves a dark rim of 4 pixels. The track has
  // the same place as the ring and shows where the fill has run down.
  Node& node = *AddImage(parent, "Countdown", kit::Art("circle"), {position, Vec2(112)}, kit::kWell).node;
  const kit::Place ring{{}, Vec2(104)};
  AddImage(node, "Track", kit::Art("ring"), ring, kit::kPanel);

  CountdownRing& countdown = node.Add<CountdownRing>();
  countdown.ring = AddImage(node, "Ring", kit::Art("ring"), ring, Color::Hex(0xFFC552));
  countdown.ring->fillMethod = FillMethod::Radial;
  countdown.ring->fillOrigin = FillOrigin::Top;
  countdown.txtTime = kit::AddHeading(node, "10", {{}, Vec2(76)}, 50);
  return countdown;
}

Image& AddDropLabel(Node& parent, Vec2 position) {
  Image& label = AddImage(parent, "DropLabel", Art("drop_normal"), {position, {220, 76}});
  kit::AddHeading(label.node->SetActive(false), "", {{}, {180, 60}}, 44).wrap = false;
  return label;
}

Node& AddHost(Node& parent, Vec2 position, float diameter) {
  return *AddImage(parent, "Host", Art("host"), {position, Vec2(diameter)}).node;
}

}  // namespace rounds_scene
