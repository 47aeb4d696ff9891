/*
 * Describes the small objects that are made again and again during a game: the ball and its trail,
 * flying money, money labels and bursts of sparks. The builders are registered by name and work in
 * world units or in pixels, depending on where the object lives. The look of the ball holder is
 * here too, and the scene builder applies it to a holder it has made.
 */
#include "boardmode/scene/board_look.h"
#include "boardmode/scene/scene_parts.h"
#include "boardmode/widgets/money_tooltip.h"
#include "engine/physics/collider.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

using namespace kit;

/// In world units.
constexpr float kBallDiameter = 0.44f;
// The picture, the flash and the trail's ghosts share this place, so they cover one another
// exactly.
constexpr Place kOverBall{{}, Vec2(kBallDiameter)};

// The right side of an assignment is evaluated first, so the image is on the node before the ghost
// component is added.
void BuildGhost(Node& node) { node.SetSize(kOverBall.size).Add<BallTrailGhost>().spriteRenderer = node.Add<Image>(); }

void BuildBall(Node& node) {
  node.tag = Ball::kTag;
  node.sorting = kBallSorting;
  Ball& ball = node.Add<Ball>();
  ball.rigidbody = node.Add<RigidBody>();
  // The body may roll, but the node keeps its angle, and so do the halo and the pictures under it.
  ball.rigidbody->turnsNode = false;
  // A radius of 0.22 units makes the ball 44 pixels across, the size that the gaps between the
  // board's pins are tuned to. Changing the diameter means checking the board again.
  CircleCollider& shape = node.Add<CircleCollider>(kBallDiameter / 2);
  shape.friction = 0.1f;
  shape.bounciness = 0.2f;

  BallTrailController& trail = node.AddChild("Trail").Add<BallTrailController>();
  ball.halo = AddGlow(node, {}, kBallDiameter * 3, kIce);
  ball.ballSprite = AddImage(node, "Sprite", BallArt(BallColor::White), kOverBall);
  // A second picture right over the first. Drawn additively, it brightens the ball instead of
  // hiding it.
  ball.ballGlowSprite = AddImage(node, "Flash", BallArt(BallColor::White), kOverBall);
  ball.ballGlowSprite->additive = true;
  ball.ballGlowSprite->node->Add<Glow>();

  // The trail copies the look of this sprite's node, so the sprite has to be made first.
  trail.leadingSprite = ball.ballSprite;
  trail.trailTemplate = {"TrailGhost", BuildGhost};
  trail.trailTime = 0.24f;
  ball.trailController = trail;
}

void BuildMoneyEffect(Node& node) { node.SetSize(Vec2(84)).Add<Image>(Art("icon_cash")); }

void BuildMoneyTooltip(Node& node) {
  node.sorting = Sorting{SortingLayer::Views, 1};
  UIMoneyTooltip& label = node.SetSize({300, 70}).Add<UIMoneyTooltip>();
  // The picture brings a capsule with it, so that the label reads against the cabinet's lights.
  label.moneyImage = AddImage(node, "Capsule", Art("pill"), {{-36, 0}, {410, 88}});
  label.moneyImage->sliceScale = 0.85f;
  AddIcon(*label.moneyImage->node, "Icon", Art("icon_cash"), {{54, 0}, Vec2(60), Anchor::kLeft});
  label.amountText = AddNumber(node, "", {{}, node.Size()}, 46);
  label.amountText->outline = {4, kNight};
}

/// Brief enough to be over when it goes back to its pool.
Template Burst(std::string name, float radius, Color color) {
  // The radius and the colour are captured by copy, because the builder is called after this
  // function has returned.
  return {std::move(name), [=](Node& node) {
            node.sorting = kBurstSorting;
            ParticleEmitter& sparks = AddBurst(node, {}, radius, color);
            // Ten sparks that live for half a second at most, set over whatever AddBurst chose.
            sparks.burst = 10;
            sparks.life = {0.25f, 0.5f};
          }};
}

}  // namespace

void DressHolder(BallCountIngame& holder) {
  holder.node->sorting = kHolderSorting;
  // Sizes below are in pixels, 100 to the world unit, so the rim is one unit across.
  Node& look = AddPixelSpace(*holder.node, "Look", kPixelsPerUnit);
  holder.glow = AddGlow(look, {}, 170, GlowOf(BallColor::Green));
  // At 66 below the middle and 28 high, the arrow starts 2 pixels under the rim, whose radius is
  // 50.
  holder.arrow = AddImage(look, "Arrow", BoardArt("arrow"), {{0, -66}, {40, 28}}).node;
  AddImage(look, "Rim", BoardArt("drop_slot"), {{}, Vec2(100)});
  holder.ballCountImage = AddImage(look, "Ball", BallArt(BallColor::Green), {{}, Vec2(84)});
  holder.ballCountText = AddNumber(look, "0", {{}, {68, 60}}, 50);
  holder.ballCountText->color = Color::White();
  holder.ballCountText->shadow = {{0, -3}, kNight.WithAlpha(0.7f)};
  holder.ballCountText->outline = {1.5f, kNight.WithAlpha(0.6f)};
}

void RegisterBoardTemplates() {
  Template::Register({"BoardBall", BuildBall});
  Template::Register({"MoneyEffect", BuildMoneyEffect});
  Template::Register({"MoneyTooltip", BuildMoneyTooltip});
  // These radii are in world units, since the bursts stand in the world without a pixel space: 0.9
  // is 90 pixels.
  Template::Register(Burst("GroundHit", 0.9f, kGoldLight));
  Template::Register(Burst("TouchHit", 1.1f, kIce));
}

}  // namespace Brevano
