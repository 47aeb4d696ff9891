#include "boardmode/cases/scene/case_templates.h"
#include "boardmode/cases/ui_ball_effect.h"
#include "boardmode/cases/ui_case.h"
#include "boardmode/widgets/case_animator_event_callback.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

/// With the handle. The body below it is what the lid covers.
constexpr Vec2 kCaseSize{260, 194};
constexpr Vec2 kBodyCentre{0, -14};
constexpr Vec2 kLidSize{252, 150};
constexpr Vec2 kHinge = kBodyCentre + Vec2(0, kLidSize.y / 2);
constexpr Vec2 kRaisedLidSize{270, 60};

constexpr float kLidSeconds = 0.16f;
constexpr float kLidSettleSeconds = 0.3f;

/// A flying ball's picture is as large as a holder's, and scaled down until it flies there.
constexpr float kHolderBallSize = 150;
constexpr float kLooseBallScale = 0.52f;
/// Any brighter, and a red ball in flight would turn pink.
constexpr Color kBallLight = Color::Hex(0x606060);

struct Look {
  Image& shell;
  Image& lid;
  Animator& animator;
};

/// The lid swings up about its top edge: its face narrows to nothing, then its lining rises above the case.
Animator& AnimateLid(Ref<Node> face, Ref<Node> lining) {
  Animator& animator = face->Add<Animator>();
  animator.AddState("Open", [=] {
    return Tween::Sequence(face)
        .Append(Tween::ScaleY(face, 0, kLidSeconds).Ease(Ease::InQuad))
        .Append(Tween::ScaleY(lining, 1, kLidSettleSeconds).Ease(Ease::OutBack));
  });
  animator.AddState("Close", [=] {
    return Tween::Sequence(face)
        .Append(Tween::ScaleY(lining, 0, kLidSeconds).Ease(Ease::InQuad))
        .Append(Tween::ScaleY(face, 1, kLidSettleSeconds).Ease(Ease::OutBounce));
  });
  face->Add<UICaseAnimatorEventCallback>();
  return animator;
}

Look AddLook(Node& shells, Node& lids, const std::string& metal) {
  Image& shell = kit::AddImage(shells, "Shell", CaseArt(metal + "_shell"), {{}, kCaseSize});
  Image& lining =
      kit::AddImage(*shell.node, "Lining", CaseArt(metal + "_lining"), {kHinge - Vec2(0, 5), kRaisedLidSize});
  lining.node->SetPivot(Anchor::kBottom).SetScale({1, 0});
  Image& lid = kit::AddImage(lids, "Lid", CaseArt(metal + "_lid"), {kHinge, kLidSize});
  lid.node->SetPivot(Anchor::kTop);
  return {shell, lid, AnimateLid(lid.node, lining.node)};
}

void AddContents(UICase& valiCase) {
  constexpr Vec2 kBall{-56, 0};
  Node& contents = kit::AddNode(*valiCase.node, "Contents", {kBodyCentre});
  valiCase.container = contents;
  // No wider than the lid, which has to hide its colour.
  valiCase.ballGlow = kit::AddGlow(contents, kBall, 140, Color::White());
  valiCase.ballImage = kit::AddImage(contents, "Ball", {}, {kBall, Vec2(78)});
  valiCase.ballSign = kit::AddHeading(contents, "", {kBall}, 68);
  valiCase.ballSign->outline = {3, kit::kNight.WithAlpha(0.6f)};
  valiCase.ballCountText = kit::AddHeading(contents, "", {{48, 0}, {112, 100}}, 92);
  valiCase.ballCountText->wrap = false;
}

void AddSparks(UICase& valiCase) {
  ParticleEmitter& glitter = kit::AddBurst(*valiCase.node, kBodyCentre, 170);
  // Every lid that closes makes every case glitter, and a whole board closes at once.
  glitter.burst = glitter.maxParticles = 8;
  glitter.size = {14, 30};
  valiCase.openCaseParticles = {glitter};

  ParticleEmitter& fountain = kit::AddBurst(*valiCase.node, kBodyCentre, 300);
  fountain.burst = 40;
  fountain.rate = 130;
  fountain.duration = 0.7f;
  fountain.life = {0.5f, 1.1f};
  fountain.size = {18, 52};
  fountain.palette = {Color::White(), kit::kGoldLight, kit::kGold};
  valiCase.goldenCaseParticles = fountain;
}

/// Looks the same whether or not it can be tapped.
Button& MakeUndimmedButton(Node& node) {
  Button& button = kit::MakeButton(node);
  button.disabledAlpha = 1;
  return button;
}

}  // namespace

Sprite CaseArt(std::string_view name) { return Sprite(Format("art/cases/{}", name)); }

void BuildCase(Node& root) {
  auto& valiCase = root.SetSize(kCaseSize).Add<UICase>();
  valiCase.uiButton = MakeUndimmedButton(root);
  valiCase.uiButton->onClick.Connect(&valiCase, &UICase::OnSelectCase);

  Node& shells = root.AddChild("Shells");
  AddContents(valiCase);
  Node& lids = root.AddChild("Lids");
  const Look silver = AddLook(shells, lids, "silver");
  valiCase.caseBackgroundImage = silver.shell;
  valiCase.caseImage = silver.lid;
  valiCase.animator = silver.animator;
  const Look golden = AddLook(shells, lids, "golden");
  valiCase.goldenCaseBackgroundImage = golden.shell;
  valiCase.goldenCaseImage = golden.lid;
  valiCase.goldenCaseAnimator = golden.animator;
  golden.lid.node->Add<Shine>();

  valiCase.highlightOverlayImage =
      kit::AddImage(root, "Highlight", CaseArt("highlight"), {kBodyCentre, {304, 202}}, Color::White().WithAlpha(0));
  AddSparks(valiCase);
}

void BuildBallEffect(Node& root) {
  auto& ball = root.SetSize(Vec2(kit::kSmallestTouchTarget)).Add<UIBallEffect>();
  ball.uiButton = MakeUndimmedButton(root);
  ball.halo = kit::AddGlow(root, {}, 200, Color::White());
  ball.ballImage = kit::AddImage(root, "Ball", {}, {{}, Vec2(kHolderBallSize)});
  ball.ballImage->node->SetScale(kLooseBallScale);
  ball.ballGlowImage = kit::AddImage(*ball.ballImage->node, "Light", {}, {{}, Vec2(kHolderBallSize)}, kBallLight);
  ball.ballGlowImage->additive = true;
}

}  // namespace Brevano
