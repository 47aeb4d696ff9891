/*
 * Builds the decorative and animated parts of the stage: lights, pooled particle bursts, the
 * balance panel, the ball cut scene and the announcement of a round. The builders store what they
 * make in the RoundsStage and leave the showing to its users, so the larger pieces start inactive
 * or behind a closed mask. Animations are registered as animator states whose functions set the
 * starting values and return a new tween, so a state begins from the same look whenever its
 * function runs.
 */
#include "engine/physics/physics.h"
#include "game/rounds/board/tags.h"
#include "game/rounds/scene/stage_builder.h"
#include "ui/kit/effects.h"

namespace rounds_scene {
namespace {

using kit::AddImage;
using kit::AddNode;

constexpr kit::Place kPinField{kPinFieldCentre, kPinFieldSize};
/// Each burst is over before its turn comes again.
constexpr int kPooledEffects = 8;

/// Makes a light swell and fade for as long as its animator runs.
Animator& Breathe(Node& light, float seconds) {
  Animator& animator = light.Add<Animator>();
  animator.defaultState = "Breathe";
  return animator.AddState("Breathe", [&light, seconds] {
    // The tween starts from the current alpha, so it is set first. One swell and fade takes twice
    // `seconds`: 0.5 gives a cycle of one second.
    light.alpha = 0.35f;
    return Tween::Fade(Ref<Node>(light), 1, seconds).Ease(Ease::InOutSine).Loops(Tween::kForever, LoopType::Yoyo);
  });
}

ParticleEmitter& AddFlare(Node& parent, float diameter) {
  ParticleEmitter& flare = parent.AddChild("Flare").Add<ParticleEmitter>();
  flare.sprite = kit::Art("glow");
  flare.burst = 1;
  flare.life = {0.45f};
  flare.speed = {0};
  // Starts at half the diameter and doubles: a flare of 240 grows from 120 to 240 in 0.45 seconds,
  // without moving.
  flare.size = {diameter / 2};
  flare.endScale = 2;
  return flare;
}

Node& AddBigWin(Node& parent) {
  Node& win = AddNode(parent, "BigWin", {{}, Screen::kReferenceSize}).SetActive(false);
  kit::AddGlow(win, kPinFieldCentre, 1100, kit::kNight);
  kit::AddRays(win, kPinFieldCentre, 900);
  kit::Pulse(*kit::AddTitle(win, "ONE\nMILLION!", {kPinFieldCentre, {940, 420}}, 180).node, 0.08f, 0.35f);
  ParticleEmitter& fountain = kit::AddConfetti(win);
  fountain.node->SetAnchor(Anchor::kCentre).SetPosition(kPinFieldCentre);
  fountain.burst = 90;
  fountain.angle = {0, 360};
  fountain.gravity = {0, -500};
  return win;
}

}  // namespace

void AddBoardLights(Node& parent, RoundsStage& stage) {
  stage.decorMask = AddShutter(parent, "DecorMask", kPinField, RoundsStage::kDecorOpen);
  AddImage(stage.decorMask->node->Child(0), "Light", kit::Art("glow"), {{}, kPinFieldSize},
           Color::Hex(0x4536C8, 0.55f));

  stage.maskBG = AddShutter(parent, "OutcomeMask", kPinField, RoundsStage::kMaskOpen, Anchor::kTop);
  // Child 0 is the content node that AddShutter makes. Both washes cover the same area under the
  // one mask, so they start inactive.
  Node& outcome = stage.maskBG->node->Child(0);
  stage.bgRight = AddImage(outcome, "Right", Art("wash_green"), {{}, kPinFieldSize}).node->SetActive(false);
  stage.bgWrong = AddImage(outcome, "Wrong", Art("wash_red"), {{}, kPinFieldSize}).node->SetActive(false);

  // One animator on the parent fades both edges in step.
  Node& sides = AddNode(parent, "SideLights", kPinField);
  for (const Vec2 edge : {Anchor::kLeft, Anchor::kRight}) {
    AddImage(sides, "Light", kit::Art("glow"), {{}, {90, 1000}, edge}, kit::kGoldLight);
  }
  stage.lightSide = Breathe(sides, 0.5f);
}

void AddWelcomeLights(Node& welcomeView, RoundsStage& stage) {
  Node& lights = welcomeView.AddChild("Lights").Stretch();
  // Just in front of the view's backdrop.
  lights.SetSiblingIndex(1);
  const auto addLight = [&](Vec2 edge, Color color) -> Node& {
    return *AddImage(lights, "Light", kit::Art("glow"), {{}, {1080, 420}, edge}, color).node;
  };
  // The two lights breathe in cycles of 5.2 and 6.8 seconds, so they drift out of step.
  stage.topLight = Breathe(addLight(Anchor::kTop, kit::kViolet.WithAlpha(0.3f)), 2.6f);
  stage.bottomLight = Breathe(addLight(Anchor::kBottom, kit::kRim.WithAlpha(0.35f)), 3.4f);

  // Fades the parent node, while the breathing lights change the alpha of its children. Keeping
  // them on separate nodes stops the tweens from writing to the same value.
  stage.decorMaskAnim = lights.Add<Animator>();
  stage.decorMaskAnim->defaultState = "Rise";
  stage.decorMaskAnim->AddState("Rise", [&lights] {
    lights.alpha = 0;
    return Tween::Fade(Ref<Node>(lights), 1, 1);
  });
}

void AddEffects(Node& parent, RoundsStage& stage) {
  Node& effects = parent.AddChild("Effects");
  // Both pools grow together and have the same size. The flare hangs under its splash, so it goes
  // where the splash is moved.
  for (int i = 0; i < kPooledEffects; ++i) {
    stage.changeColorFxs.emplace_back(kit::AddBurst(effects, {}, 95));
    ParticleEmitter& splash = kit::AddBurst(effects, {}, 130);
    splash.angle = {35, 145};
    AddFlare(*splash.node, 240);
    stage.groundHitFx.emplace_back(splash);
  }

  stage.dropFx = kit::AddBurst(effects, kPinFieldCentre, 200);
  stage.dropFx->node->SetSize(kPinFieldSize * 0.7f);
  stage.dropFx->burst = 60;
  stage.dropFx->life = {0.5f, 1.1f};
  stage.bigWinFx = AddBigWin(effects);
}

void AddBalance(Node& parent, RoundsStage& stage) {
  Node& panel = *AddImage(parent, "Balance", kit::Art("panel_gold"), {kPinFieldCentre, {800, 330}}).node;
  stage.moneyBalanceGroup = panel.SetActive(false);
  kit::AddHeading(panel, "YOUR TOTAL", {{0, 95}, {600, 60}}, 48).color = kit::kQuiet;
  stage.moneyBalance = kit::AddTitle(panel, "$ 0", {{0, -14}, {720, 150}}, 124);
  stage.moneyBalance->wrap = false;

  // The panel's lower edge is at -165. The label, 76 high and centred at -162, reaches down to
  // -200 and so hangs 35 below it.
  stage.moneyReceiptSprite = AddDropLabel(panel, {0, -162});
  stage.moneyReceiptSprite->node->SetSize({400, 76}).Child(0).SetSize({350, 60});
}

void AddDropCutScene(Node& parent, RoundsStage& stage) {
  // The first two, the first four and all seven each stand evenly about the middle.
  constexpr std::array kColumns{-1, 1, -3, 3, 0, -2, 2};
  constexpr float kSpacing = 128;
  constexpr float kLedgeY = -250;

  Node& node = AddNode(parent, "DropCutScene", kPinField).SetActive(false);
  DropCutScene& scene = node.Add<DropCutScene>();
  scene.main = AddImage(node, "Backdrop", {}, {{}, kPinFieldSize}, kit::kNight.WithAlpha(0.88f));

  // The balls and the ledge share a layer of their own that ignores the board, or they would
  // bounce off what lies behind the cut scene.
  Physics::IgnoreContacts(Layers::kCutScene, Layers::kBoard);
  // The box is 100 high, so its centre goes 50 below kLedgeY to put the top surface at kLedgeY.
  Node& ledge = AddNode(node, "Ledge", {{0, kLedgeY - 50}});
  ledge.layer = Layers::kCutScene;
  ledge.Add<BoxCollider>(Vec2(kPinFieldSize.x, 100)).bounciness = 0.85f;
  for (const int column : kColumns) {
    // Outer balls start lower: the middle one at -20, the outermost at -80.
    Ball& ball = AddBall(node, {column * kSpacing, -20 - std::abs(column) * 20}, 84);
    ball.node->layer = Layers::kCutScene;
    ball.node->Get<RigidBody>()->gravityScale = 0.7f;
    scene.balls.emplace_back(ball);
  }

  Node& titles = AddNode(node, "Titles", {{0, 90}});
  // Added before the main text, which has the same box, so that this fainter copy stays behind it.
  scene.txtSubTxt = kit::AddHeading(titles, "", {{}, {700, 180}}, 124);
  scene.txtMainTxt = kit::AddHeading(titles, "", {{}, {700, 180}}, 124);
  scene.txtMainTxt->outline = {7, kit::kNight};
  scene.txtSubTxt->node->alpha = 0.6f;
  scene.txtMainTxt->wrap = scene.txtSubTxt->wrap = false;
  stage.dropCutScene = scene;
}

void AddRoundTransition(Node& canvas, RoundsStage& stage) {
  constexpr Vec2 kMedal{0, 270};
  Node& screen = canvas.AddChild("RoundTransition").Stretch().SetActive(false);
  // Catches taps, so that they don't reach what is under the screen.
  kit::AddStage(screen).raycastTarget = true;
  kit::AddRays(screen, kMedal, 1000, kit::kGoldLight.WithAlpha(0.3f));
  const Ref<Node> title = kit::AddTitle(screen, "ROUND", {{0, 690}, {900, 220}}, 184).node;
  stage.roundTransitionText = AddImage(screen, "Medal", {}, {kMedal, Vec2(520)});
  stage.roundTransitionHint = kit::AddBody(screen, "", {{0, -125}, {860, 140}}, 50);
  stage.roundTransitionHint->font = Font::BodyBold;
  stage.loadingImmersiveAds = AddImmersiveAd(screen, {{0, -308}, {kBigNativePlace.size.x, kSmallNativePlace.size.y}});
  stage.round1Transtion = Art("title_round_1");
  stage.round2Transtion = Art("title_round_2");
  stage.roung3Transition = Art("title_round_3");

  // The state's function runs after this one has returned, so it captures these references by
  // value.
  const Ref<Node> medal = stage.roundTransitionText->node;
  const Ref<Node> hint = stage.roundTransitionHint->node;
  const Ref<ParticleEmitter> sparks = kit::AddBurst(screen, kMedal, 480);
  stage.roundTransition = screen.Add<Animator>().AddState("Reset", [=] {
    hint->alpha = 0;
    // Both SetScale(0) calls run while the sequence is being put together, so the medal is already
    // gone before its own growth starts at 0.15. The title grows until 0.35, when the sparks play,
    // the medal until 0.6, and the hint fades in from 0.4 to 0.7.
    return Tween::Sequence(medal)
        .Append(Tween::Scale(title->SetScale(0), 1, 0.35f).Ease(Ease::OutBack))
        .Insert(0.15f, Tween::Scale(medal->SetScale(0), 1, 0.45f).Ease(Ease::OutBack))
        .InsertCallback(0.35f, [sparks] { sparks->Play(); })
        .Insert(0.4f, Tween::Fade(hint, 1, 0.3f));
  });
}

}  // namespace rounds_scene
