#include "game/rounds/scene/board_builder.h"

#include "engine/physics/physics.h"
#include "game/rounds/board/tags.h"
#include "game/rounds/panels/tint_follower.h"
#include "game/rounds/rules.h"
#include "ui/kit/effects.h"

namespace rounds_scene {
namespace {

using GameDefine::kSlotCount;
using kit::AddImage;
using kit::AddNode;

// Across. Every gap that a ball can enter is wider than a ball, so there is nowhere to wedge.
constexpr float kPitch = 68;
constexpr float kHalfWidth = kPitch * kSlotCount / 2;
constexpr float kBallDiameter = 40;
constexpr float kChuteWidth = 50;
constexpr float kPinRadius = 6.5f;
constexpr float kDividerWidth = 6;
constexpr Vec2 kBumperSize{26, 72};

// Down
constexpr float kHoleY = 477;
constexpr float kGateY = 347;
constexpr float kFirstRowY = 296;
// As many rows as fit with room for a ball between any two pins: the more rows, the wider a hole's balls spread.
constexpr float kRowStep = 46;
constexpr int kRowCount = 12;
constexpr float kSlotTop = -283;
/// Deep enough for six balls under the trigger.
constexpr Vec2 kSlotSize{kPitch - kDividerWidth, 230};
constexpr float kRoofHeight = 30;

// These three set the pace: a drop takes about four seconds. Bouncier balls spread wider, so that no hole as good
// as picks the slot too; docs/board.md has where each hole's balls land.
constexpr float kGravityScale = 1;
constexpr float kBounciness = 0.45f;
constexpr float kDrag = 0.1f;

constexpr float SlotX(float slot) { return (slot + 0.5f) * kPitch - kHalfWidth; }
constexpr float HoleX(int hole) { return SlotX(static_cast<float>(2 * hole + 1)); }
constexpr float RowY(int row) { return kFirstRowY - static_cast<float>(row) * kRowStep; }

template <class Shape, class Size>
Shape& AddCollider(Node& node, Size size, bool isTrigger = false) {
  node.layer = Layers::kBoard;
  Shape& collider = node.Add<Shape>(std::move(size));
  collider.isTrigger = isTrigger;
  return collider;
}

void AddWall(Node& parent, Vec2 position, Vec2 size) {
  AddCollider<BoxCollider>(AddNode(parent, "Wall", {position}), size);
}

Image& AddFlash(Node& parent, float diameter) {
  Image& flash = kit::AddGlow(parent, {}, diameter, kit::kGoldLight);
  flash.SetEnabled(false);
  return flash;
}

void AddHole(Node& parent, BoardParts& board, int index) {
  constexpr kit::Place kArt{{0, -40}, {96, 176}};
  Node& hole = AddNode(parent, Format("Hole{}", index + 1), {{HoleX(index), kHoleY}});
  AddImage(hole, "Chute", Art("hole"), kArt);
  AddImage(hole, "Marker", kit::Art("circle"), {{}, Vec2(78)}, Color::Hex(0x4536C8)).node->SetActive(false);

  Image& highlight = AddImage(hole, "Highlight", Art("hole_lit"), kArt);
  highlight.node->SetActive(false);
  kit::AddGlow(*highlight.node, -kArt.position, 170, Color::White()).node->Add<TintFollower>(highlight, 0.35f);
  Text& number = kit::AddHeading(hole, std::to_string(index + 1), {{}, Vec2(64)}, 46);
  number.color = kit::kIce;

  // The tap area reaches well down into the pins, and far enough above the number for a finger that lands high.
  AddCollider<BoxCollider>(hole, Vec2(2 * kPitch, 460), true).offset = {0, -160};
  hole.layer = Layers::kHole;

  board.choosingHole.emplace_back(hole);
  board.pickingHole.emplace_back(highlight);
  board.txtHoleIndex.emplace_back(number);
  board.dropTrans.emplace_back(AddNode(hole, "DropPoint", {}));
}

void AddWalls(Node& parent) {
  constexpr float kThick = 200;
  constexpr float kChuteHeight = 400;
  for (const float side : {-1.f, 1.f}) AddWall(parent, {side * (kHalfWidth + kThick / 2), 0}, {kThick, 2000});
  AddWall(parent, {0, kSlotTop - kSlotSize.y - kThick / 2}, {2 * kHalfWidth, kThick});

  for (int gap = 0; gap <= BoardParts::kHoleCount; ++gap) {
    const float left = gap == 0 ? -kHalfWidth : HoleX(gap - 1) + kChuteWidth / 2;
    const float right = gap == BoardParts::kHoleCount ? kHalfWidth : HoleX(gap) - kChuteWidth / 2;
    AddWall(parent, {(left + right) / 2, kGateY + kChuteHeight / 2}, {right - left, kChuteHeight});
  }
  for (int slot = 1; slot < kSlotCount; ++slot) {
    constexpr float kHalf = kDividerWidth / 2;
    // Pointed, so that no ball can sit on it.
    const std::vector<Vec2> outline{{-kHalf, -kSlotSize.y}, {kHalf, -kSlotSize.y}, {kHalf, -6}, {0, 0}, {-kHalf, -6}};
    AddCollider<PolygonCollider>(AddNode(parent, "Divider", {{SlotX(slot - 0.5f), kSlotTop}}), outline);
  }
}

void AddPin(Node& parent, Vec2 position) {
  Node& pin = AddNode(parent, "Pin", {position});
  pin.tag = Tags::kPin;
  AddImage(pin, "Head", kit::Art("pin"), {{}, Vec2(2 * kPinRadius + 1)});
  pin.Add<CirclePin>().flash = AddFlash(pin, 64);
  AddCollider<CircleCollider>(pin, kPinRadius);
  AddCollider<CircleCollider>(pin, kPinRadius + 4, true);
}

/// Stands in for the pin that would be too close to the wall, and throws a ball back inwards: one from an edge hole
/// that only slid down the wall would land beside its hole.
void AddBumper(Node& parent, float y, int inwards) {
  const auto side = static_cast<float>(inwards);
  const Vec2 half = kBumperSize / 2.f;
  Node& bumper = AddNode(parent, "Bumper", {{-side * (kHalfWidth - half.x + 2), y}});
  AddImage(bumper, "Face", Art("bumper"), {{}, kBumperSize}).flipX = inwards < 0;
  AddCollider<PolygonCollider>(
      bumper, std::vector<Vec2>{{-side * half.x, half.y}, {side * half.x, 0}, {-side * half.x, -half.y}});
  AddCollider<CircleCollider>(bumper, half.x + 2, true);
  EdgeTrigger& edge = bumper.Add<EdgeTrigger>();
  edge.side = inwards;
  edge.flash = AddFlash(bumper, 150);
}

void AddPins(Node& parent) {
  for (int row = 0; row < kRowCount; ++row) {
    // Rows stand in turn over the slots and over the dividers.
    const bool overSlots = row % 2 == 0;
    for (int slot = 1; slot < kSlotCount - overSlots; ++slot)
      AddPin(parent, {SlotX(slot - (overSlots ? 0 : 0.5f)), RowY(row)});
    if (!overSlots) continue;
    for (const int inwards : {1, -1}) AddBumper(parent, RowY(row), inwards);
  }
}

Text& AddSlotText(Node& parent) {
  Text& text = kit::AddHeading(parent, "", {{0, 14}, {176, 56}}, 40);
  text.wrap = false;
  text.node->SetRotation(90);
  return text;
}

MoneySlot& AddSlot(Node& parent, int index) {
  Node& node = AddNode(parent, Format("Slot{}", index), {{SlotX(index), kSlotTop - kSlotSize.y / 2}, kSlotSize});
  MoneySlot& slot = node.Add<MoneySlot>();
  slot.moneySpriteOnBar = AddImage(node, "Face", {}, {{}, kSlotSize});
  slot.worth = AddSlotText(*slot.moneySpriteOnBar->node);
  slot.statusMask = AddImage(node, "Status", Art("status_green"), {{}, kSlotSize, Anchor::kBottom});
  slot.statusMask->node->SetPivot(Anchor::kBottom);
  slot.dropBottomMask = AddImage(node, "Landing", Art("slot_landing"), {{}, kSlotSize});
  slot.txtMoneyOnBar = AddSlotText(node);
  slot.sparks = kit::AddBurst(node, {0, kSlotSize.y / 2}, 150);
  slot.sparks->angle = {50, 130};

  // A ball that has come this far down cannot bounce over into another slot.
  Node& opening = AddNode(node, "Opening", {{0, -42}, {}, Anchor::kTop});
  AddCollider<BoxCollider>(opening, Vec2(24, 40), true);
  opening.Add<BottomTrigger>().indexHole = index;
  Node& ground = AddNode(node, "Ground", {{}, {}, Anchor::kBottom});
  AddCollider<BoxCollider>(ground, Vec2(24, 40), true);
  ground.Add<GroundTrigger>().indexHole = index;
  return slot;
}

LockCell& AddBlocker(Node& parent, int index) {
  constexpr float kHalf = kPitch / 2;
  // The outermost roofs slope away from their wall.
  const float peak = index == 0 ? -kHalf : index == kSlotCount - 1 ? kHalf : 0;
  Node& node = AddNode(parent, Format("Blocker{}", index), {{SlotX(index), kSlotTop}}).SetActive(false);
  const Vec2 size{kPitch, kSlotSize.y + kRoofHeight};
  AddImage(node, "Roof", Art(peak == 0 ? "blocker" : "blocker_edge"), {{0, kRoofHeight - size.y / 2}, size}).flipX =
      peak > 0;
  AddCollider<PolygonCollider>(
      node, std::vector<Vec2>{{-kHalf, -40}, {kHalf, -40}, {kHalf, 0}, {peak, kRoofHeight}, {-kHalf, 0}});

  const auto addLine = [&](float x) -> Node& {
    return AddImage(node, "RedLine", {}, {{x, -kSlotSize.y / 2}, {4, kSlotSize.y}}, kit::kLost).node->SetActive(false);
  };
  LockCell& cell = node.Add<LockCell>();
  cell.leftRedLine = addLine(-kHalf);
  cell.rightRedLine = addLine(kHalf);
  return cell;
}

}  // namespace

Sprite Art(std::string_view name) { return Sprite(Format("art/rounds/{}", name)); }

Sprite SlotFace(int round, int slot) {
  const auto& money = RoundRules::SlotMoneyIn(round);
  if (money[slot] == std::ranges::max(money)) return Art("slot_top");
  if (!RoundRules::HitsHighValue({&slot, 1})) return Art("slot_low");
  return Art(round == 1 ? "slot_high" : Format("slot_high_{}", round));
}

Node& AddBoardFrame(Node& parent) { return *AddImage(parent, "Frame", Art("board"), {{}, kBoardSize}).node; }

BoardParts AddBoard(Node& parent, int round, int ballCount) {
  BoardParts board;
  for (int hole = 0; hole < BoardParts::kHoleCount; ++hole) AddHole(parent, board, hole);
  board.gateObj = AddImage(parent, "Gate", Art("gate"), {{0, kGateY}, {2 * kHalfWidth, 12}}).node;
  AddCollider<BoxCollider>(*board.gateObj, board.gateObj->Size());
  AddWalls(parent.AddChild("Walls"));
  AddPins(parent.AddChild("Pins"));

  for (int i = 0; i < kSlotCount; ++i) {
    board.slots.emplace_back(AddSlot(parent, i));
    board.slots.back()->Dress(SlotFace(round, i), RoundRules::SlotTextsIn(round)[i]);
  }
  for (int i = 0; i < kSlotCount; ++i) board.listLockCell.emplace_back(AddBlocker(parent, i));
  board.oneMilPos = board.slots[RoundRules::kMillionSlot]->node;

  for (int i = 0; i < ballCount; ++i) {
    Ball& ball = AddBall(parent, {0, kHoleY}, kBallDiameter);
    ball.gate = board.gateObj;
    ball.oneMilPos = board.oneMilPos;
    ball.node->Add<BallRescue>().bounds = Rect::Around({0, 0}, kBoardSize + Vec2(0, 2 * kPitch));
    board.ballPools.emplace_back(ball);
  }
  return board;
}

Ball& AddBall(Node& parent, Vec2 position, float diameter) {
  const kit::Place place{{}, Vec2(diameter)};
  Node& node = AddNode(parent, "Ball", {position, place.size}).SetActive(false);
  node.tag = Tags::kBall;
  Ball& ball = node.Add<Ball>();
  ball.trail = node.AddChild("Trail").Add<TrailObj>();
  ball.glow = kit::AddGlow(node, {}, diameter * 3.4f, Color::White()).node->SetActive(false);
  ball.sprite = AddImage(node, "Face", kit::BallArt(kit::BallColor::White), place);
  ball.glow->Add<TintFollower>(ball.sprite, 0.7f);
  AddImage(node, "Gloss", Art("ball_gloss"), place).node->Add<TintFollower>(ball.sprite).onlyAlpha = true;

  ball.trail->mLeadingSprite = ball.sprite;
  ball.trail->mTrailObject = {"Segment", [size = place.size](Node& segment) {
                                segment.Add<TrailObjPooling>().mRenderer = segment.SetSize(size).Add<Image>();
                              }};

  // Without friction a ball cannot lean on a pin, and the spin from a bumper does not fling it.
  auto& collider = AddCollider<CircleCollider>(node, diameter / 2);
  collider.friction = 0;
  collider.bounciness = kBounciness;
  RigidBody& body = node.Add<RigidBody>();
  body.gravityScale = kGravityScale;
  body.linearDamping = kDrag;
  body.turnsNode = false;
  return ball;
}

}  // namespace rounds_scene
