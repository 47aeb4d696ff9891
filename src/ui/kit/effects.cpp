#include "ui/kit/effects.h"

namespace kit {
namespace {

Image& KeepTurning(Image& image, float secondsPerTurn) {
  Tween::Rotate(image.node, -360, secondsPerTurn).Ease(Ease::Linear).Loops(Tween::kForever).Unscaled();
  return image;
}

Tween BackAndForth(Tween tween) {
  return tween.Ease(Ease::InOutSine).Loops(Tween::kForever, LoopType::Yoyo).Unscaled();
}

}  // namespace

Image& AddGlow(Node& parent, Vec2 position, float diameter, Color color) {
  return AddImage(parent, "Glow", Art("glow"), {position, Vec2(diameter)}, color);
}

Sprite BallArt(BallColor color) {
  constexpr std::array kNames{"ball_white", "ball_green", "ball_red", "ball_gold"};
  return Art(kNames[static_cast<int>(color)]);
}

Color GlowOf(BallColor color) {
  constexpr std::array kColors{kIce, kWon, kLost, kGoldLight};
  return kColors[static_cast<int>(color)].WithAlpha(0.7f);
}

Node& AddBall(Node& parent, Vec2 position, float diameter, BallColor color) {
  Node& ball = AddNode(parent, "Ball", {position, Vec2(diameter)});
  AddGlow(ball, {}, diameter * 3, GlowOf(color));
  AddImage(ball, "Ball", BallArt(color), {{}, Vec2(diameter)});
  return ball;
}

Image& AddRays(Node& parent, Vec2 position, float diameter, Color color) {
  return KeepTurning(AddImage(parent, "Rays", Art("rays"), {position, Vec2(diameter)}, color), 24);
}

Image& AddSpinner(Node& parent, Vec2 position, float diameter) {
  return KeepTurning(AddImage(parent, "Spinner", Art("spinner"), {position, Vec2(diameter)}), 0.9f);
}

Image& AddHand(Node& parent, float height) {
  constexpr Vec2 kFingertip{0.4f, 0.97f};
  Image& hand = AddImage(parent, "Hand", Art("hand"), {{}, {height * 0.8f, height}});
  hand.node->SetPivot(kFingertip);
  return hand;
}

ParticleEmitter& AddBurst(Node& parent, Vec2 position, float radius, Color color) {
  return AddNode(parent, "Burst", {position}).AddWith<ParticleEmitter>([&](ParticleEmitter& sparks) {
    sparks.sprite = Art("spark");
    sparks.burst = 18;
    sparks.life = {0.35f, 0.7f};
    sparks.speed = {radius * 1.5f, radius * 4.5f};
    sparks.drag = 4;
    sparks.size = {radius * 0.14f, radius * 0.3f};
    sparks.endScale = 0.3f;
    sparks.startColor = color;
  });
}

ParticleEmitter& AddConfetti(Node& parent) {
  Node& sky = parent.AddChild("Confetti").SetAnchors(Anchor::kTopLeft, Anchor::kTopRight).SetY(30);
  return sky.AddWith<ParticleEmitter>([](ParticleEmitter& confetti) {
    confetti.rate = 26;
    confetti.playOnEnable = confetti.unscaledTime = true;
    confetti.life = {3, 4.5f};
    confetti.speed = {260, 620};
    confetti.angle = {245, 295};
    confetti.size = {14, 26};
    confetti.spin = {-320, 320};
    confetti.palette = {kGoldLight, kGold, kBlue, kViolet, kMint, kIce};
  });
}

Tween Pulse(Node& node, float growth, float seconds) {
  return BackAndForth(Tween::Scale(node, node.Scale() * (1 + growth), seconds));
}

Tween Bob(Node& node, float height, float seconds) {
  return BackAndForth(Tween::LocalMoveY(node, node.Position().y + height, seconds));
}

}  // namespace kit
