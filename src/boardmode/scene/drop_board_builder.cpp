/*
 * Builds the board that balls fall through: walls, floor, rows of pins, dividers and the money
 * slots at the bottom. Most of it hangs under a field node measured in pixels, while the drop
 * slots hang on the board itself in world units. The positions derive from a few constants, so
 * that the slots, the dividers and the pins stay in line with one another. AddDropBoard puts it
 * together and hands the references to the DropBoard component.
 */
#include "boardmode/scene/board_look.h"
#include "boardmode/scene/scene_parts.h"
#include "engine/physics/collider.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

using namespace kit;

// In pixels from the middle of the screen. The gaps are tuned to the ball, 44 across, and any change here wants the
// board's soak test run in full.
constexpr Vec2 kCabinetCentre{0, 46};
constexpr Vec2 kCabinetSize{1048, 1500};
constexpr float kPitch = 108;
// The inner faces of the walls. The money slots fill the width between them exactly, so pitch and
// slot count set the width of the field.
constexpr float kHalfWidth = kPitch * kMoneySlotCount / 2;

constexpr float kHolderY = 690;
constexpr int kDropSlots = 7;
constexpr float kDropSlotPitch = 128;
constexpr float kDropSlotY = 556;

// Ten rows going down by 82 from 432 put the last one at -306, which is 86 above the tops of the
// dividers. An even number of rows matters: the last row then stands over the middles of the
// slots, and the pins on the dividers carry on the alternation.
constexpr int kPinRows = 10;
constexpr float kTopRowY = 432;
constexpr float kRowPitch = 82;
constexpr float kPinRadius = 9;
constexpr float kPinBounciness = 0.45f;
/// The wedge on each wall that turns a ball back to the pins: its reach from the wall, and its height.
constexpr Vec2 kWedgeSize{44, 96};

constexpr float kDividerTopY = -392;
constexpr float kDividerWidth = 6;
constexpr float kFloorY = -582;
constexpr float kPlateHeight = 82;
/// A ball counts once all of it is between two dividers.
constexpr float kTriggerTopY = kDividerTopY - 44;
constexpr float kWallThickness = 200;

Glow& AddPinGlow(Node& pin, Color color) { return AddGlow(pin, {}, 104, color).node->Add<Glow>(); }

// The shape is named by the caller and the outline is deduced, so this takes a radius for a circle
// or a list of corners for a polygon. Pins and wedges share the same bounce this way.
template <class Shape, class Outline>
void MakeBouncy(Node& node, Outline outline) {
  Shape& shape = node.Add<Shape>(std::move(outline));
  shape.friction = 0;
  shape.bounciness = kPinBounciness;
}

void AddPin(Node& field, Vec2 position) {
  Node& node = AddNode(field, "Pin", {position});
  Pin& pin = node.Add<Pin>();
  // Two glows lie on the same spot, one for each outcome, so a pin can light up in either colour.
  pin.greenPinGlowSprite = AddPinGlow(node, kWon);
  pin.redPinGlowSprite = AddPinGlow(node, kLost);
  // The head is drawn 20 pixels across over a collider of 18, so a ball seems to touch the pin and
  // not to stop short of it.
  AddImage(node, "Head", BoardArt("pin"), {{}, Vec2(2 * kPinRadius + 2)});
  MakeBouncy<CircleCollider>(node, kPinRadius);
}

void AddWedge(Node& field, float side, float y) {
  // Half the wedge's width in from the wall, which puts its flat side right on the wall. The side
  // is -1 for the left and 1 for the right.
  Image& wedge = AddImage(field, "Wedge", BoardArt("wedge"), {{side * (kHalfWidth - kWedgeSize.x / 2), y}, kWedgeSize});
  wedge.flipX = side > 0;
  // Multiplying by the side mirrors the triangle. On the right its corners are (22, 48), (-22, 0)
  // and (22, -48), so the point faces the field.
  const Vec2 half{side * kWedgeSize.x / 2, kWedgeSize.y / 2};
  MakeBouncy<PolygonCollider>(*wedge.node, std::vector<Vec2>{half, {-half.x, 0}, {half.x, -half.y}});
}

/// The rows alternate between the lines of the dividers and the middles of the slots. In the latter a pin beside the
/// wall would trap the ball, so a wedge stands there.
void AddPinField(Node& field) {
  for (int row = 0; row < kPinRows; ++row) {
    const float y = kTopRowY - row * kRowPitch;
    const bool hasWedges = row % 2 == 1;
    // There is one divider line fewer than there are slots. In the other rows the two outermost
    // middles go to the wedges, which leaves two fewer.
    const int count = kMoneySlotCount - (hasWedges ? 2 : 1);
    // Centres the row for odd and even counts alike, and the float division keeps the half: four
    // pins stand at -162, -54, 54 and 162.
    for (int i = 0; i < count; ++i) AddPin(field, {(i - (count - 1) / 2.f) * kPitch, y});
    if (!hasWedges) continue;
    for (const float side : {-1.f, 1.f}) AddWedge(field, side, y);
  }
}

void AddWallsAndFloor(Node& field) {
  for (const float side : {-1.f, 1.f}) {
    // Moved out by half the thickness, so the inner face lies on the edge of the field. The floor
    // below is lowered in the same way, to have its top at kFloorY.
    Node& wall = AddNode(field, "Wall", {{side * (kHalfWidth + kWallThickness / 2), kCabinetCentre.y}});
    wall.Add<BoxCollider>(Vec2(kWallThickness, kCabinetSize.y)).friction = 0;
  }
  Node& floor = AddNode(field, "Ground", {{0, kFloorY - kWallThickness / 2}});
  floor.Add<BoxCollider>(Vec2(kCabinetSize.x, kWallThickness));
  floor.Add<Ground>();
}

void AddDividers(Node& field) {
  const Vec2 size{kDividerWidth, kDividerTopY - kFloorY};
  // Starts at 1 and stops short of the count, since the walls close off the two outer slots.
  for (int i = 1; i < kMoneySlotCount; ++i) {
    const float x = i * kPitch - kHalfWidth;
    Node& divider = *AddImage(field, "Divider", BoardArt("divider"), {{x, kFloorY + size.y / 2}, size}).node;
    divider.Add<BoxCollider>(size).friction = 0;
    // A pin caps the divider. With a radius of 9 it covers the 6 pixel width, so a ball meets a
    // round top and not a flat edge where it could come to rest.
    AddPin(field, {x, kDividerTopY});
  }
}

ParticleEmitter& AddCoinFountain(Node& slot) {
  ParticleEmitter& coins = slot.AddChild("Coins").Add<ParticleEmitter>();
  coins.sprite = Art("icon_coin");
  coins.burst = 14;
  // Room for three bursts of 14 at once.
  coins.maxParticles = 42;
  coins.life = {0.8f, 1.3f};
  coins.speed = {650, 1250};
  coins.angle = {68, 112};
  coins.gravity = {0, -1700};
  coins.size = {34, 56};
  coins.endColor = Color::White();
  coins.endScale = 0.35f;
  return coins;
}

/// A glass tube for the balls, standing on a plate with the amount.
MoneyBoard& AddMoneyBoard(Node& field, int index) {
  constexpr Vec2 kTube{kPitch - kDividerWidth, kDividerTopY - kFloorY};
  // From -582 up to -436, so 146 high. When a ball 44 across first touches the top of this area,
  // its own top is level with the dividers at -392.
  const float triggerHeight = kTriggerTopY - kFloorY;
  // The node sits in the middle of its trigger, not of the tube, because the collider is centred
  // on it. The first slot is half a pitch in from the left wall.
  Node& node = AddNode(field, "MoneyBoard", {{(index + 0.5f) * kPitch - kHalfWidth, kFloorY + triggerHeight / 2}});
  node.Add<BoxCollider>(Vec2(kPitch, triggerHeight)).isTrigger = true;

  MoneyBoard& slot = node.Add<MoneyBoard>();
  // Brings the origin back down to the floor, so the pictures below are measured from there.
  Node& foot = node.AddChild("Foot").SetY(-triggerHeight / 2);
  // Covers the tube and the plate in one picture: 190 + 82 = 272 high and centred at 54, it runs
  // from 82 below the floor to 190 above it.
  const Place body{{0, (kTube.y - kPlateHeight) / 2}, {kTube.x, kTube.y + kPlateHeight}};
  // The configuration must hold at least one colour, since the first one is used as the starting
  // look.
  slot.moneyColorSprite = AddImage(foot, "Color", GameConfigSO::Require().moneyColorConfigs.at(0).colorSprite, body);
  slot.correctSprite = BoardArt("marker_won");
  slot.incorrectSprite = BoardArt("marker_lost");
  slot.moneyCorrectSprite = AddImage(foot, "Marker", slot.correctSprite, {{}, kTube});
  // Flattened at first. With its pivot at the bottom, the marker rises from the floor as its
  // height is scaled up.
  slot.moneyCorrectSprite->node->SetPivot(Anchor::kBottom).SetScale({1, 0});
  slot.moneyText = AddHeading(foot, "", {{0, -kPlateHeight / 2 + 2}, {kTube.x - 6, 60}}, 38);
  slot.moneyText->wrap = false;

  Node& effects = node.AddChild("Effects");
  effects.sorting = Sorting{SortingLayer::Effects};
  // At half the trigger's height above the node, which is the mouth of the counting area.
  slot.moneyParticle = AddBurst(effects, {0, triggerHeight / 2}, 130, kMint);
  slot.moneyHighParticle = AddCoinFountain(effects);
  return slot;
}

Slot& AddDropSlot(Node& parent, int index) {
  const Vec2 position{(index - (kDropSlots - 1) / 2.f) * kDropSlotPitch, kDropSlotY};
  // The slot's parent is in world units, so the pixels are converted: slot 0 at (-384, 556) goes
  // to (-3.84, 5.56). Its picture gets a pixel space of its own below.
  Slot& slot = AddNode(parent, "Slot", {position / kPixelsPerUnit}).Add<Slot>();
  slot.slotSprite = AddPixelSpace(*slot.node, "Sprite", kPixelsPerUnit);
  AddImage(*slot.slotSprite, "Ring", BoardArt("drop_slot"), {{}, Vec2(92)});
  return slot;
}

}  // namespace

DropBoard& AddDropBoard(Node& parent) {
  DropBoard& board = AddNode(parent, "Board", {{}, Screen::kReferenceSize / kPixelsPerUnit}).Add<DropBoard>();

  Node& field = AddPixelSpace(*board.node, "Field", kPixelsPerUnit);
  AddMarqueeLights(*AddImage(field, "Cabinet", BoardArt("cabinet"), {kCabinetCentre, kCabinetSize}).node, 19);
  // Added from left to right, so an index into moneyBoards is also the position of the slot on the
  // board.
  for (int i = 0; i < kMoneySlotCount; ++i) board.moneyBoards.emplace_back(AddMoneyBoard(field, i));
  AddDividers(field);
  AddPinField(field);
  AddWallsAndFloor(field);

  // The distance from the middle to the outermost drop slots, 128 * 6 / 2 = 384. The left and
  // right marks therefore stand straight above the first and last slots.
  const float reach = kDropSlotPitch * (kDropSlots - 1) / 2;
  board.dropBallLeft = AddNode(field, "DropBallLeft", {{-reach, kHolderY}});
  board.dropBallRight = AddNode(field, "DropBallRight", {{reach, kHolderY}});
  board.dropBallParent = AddNode(field, "DropBallParent", {{0, kHolderY}});
  for (int i = 0; i < kDropSlots; ++i) board.slots.AddSlot(AddDropSlot(*board.node, i));
  return board;
}

}  // namespace Brevano
