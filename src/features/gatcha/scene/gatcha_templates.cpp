/*
 * Assembles the wheel screen, the boxes screen and the entry button out of nodes, and hands the
 * references to the components that run them. A builder adds its controller first and fills the
 * controller's fields while it creates the parts, so a part that is moved must still be assigned.
 * Milestones, boxes and prize views are put into their containers as one inactive instance, which
 * serves as the pattern for the real ones.
 */
#include "features/gatcha/scene/gatcha_templates.h"

#include "engine/tween/animator.h"
#include "engine/widgets/layout_groups.h"
#include "store/scene/store_templates.h"
#include "ui/kit/effects.h"
#include "ui/scene/widget_templates.h"

namespace kit {
namespace {

using namespace kivra;

/// As many as the disc's picture has.
constexpr int kSegmentCount = 8;
constexpr float kWheelSize = 820;
constexpr float kPrizeRadius = 262;
constexpr Vec2 kOfferSize{320, 150};
// Three offers of 320 with gaps of 20 run from -500 to 500, the full width of the screen.
constexpr float kOfferPitch = 340;
constexpr float kOfferY = -545;
constexpr Vec2 kBoxSize{296, 320};

Sprite GatchaArt(std::string_view name) { return Sprite(Format("art/gatcha/{0}", name)); }

/// A prize's pictures side by side, each over its amount. Unlike reward tiles they have no plate and take no taps.
UIRewardDetail& AddPrize(Node& parent, Vec2 position, float side) {
  const Template face("Reward", [side](Node& root) {
    const Place picture{{0, side * 0.14f}, Vec2(side * 0.7f)};
    // Keeps the amount readable on small prizes: a side of 150 gives 42, while 100 would give 28
    // and is raised to 30.
    const float fontSize = std::max(side * 0.28f, 30.f);
    auto& reward = root.SetSize(Vec2(side)).Add<UIReward>();
    reward.prefixX = true;
    reward.icon = AddIcon(root, "Icon", Art("icon_gift"), picture);
    reward.prefabContainer = AddNode(root, "View", picture);
    reward.amountText = AddHeading(root, "", {{0, side * -0.36f}, {side * 1.1f, fontSize * 1.25f}}, fontSize);
    reward.amountText->outline = {fontSize * 0.09f, kNight};
  });
  Node& list = AddNode(parent, "Prize", {position, Vec2(side)});
  list.Add<RowLayout>(0);
  face.Instantiate(list).SetActive(false);
  return list.Add<UIRewardDetail>();
}

Node& AddScreen(Node& parent, std::string name, Vec2 position, const Template::Builder& build) {
  return parent.Build(std::move(name),
                      [&](Node& root) { build(root.SetPosition(position).SetSize(kGatchaScreenSize)); });
}

// The wheel

void AddWheel(UISpin& screen, Vec2 position) {
  Node& wheel = AddNode(*screen.node, "Wheel", {position, Vec2(kWheelSize)});
  AddGlow(wheel, {}, kWheelSize * 1.5f, kViolet.WithAlpha(0.5f));
  // The disc alone is the rotator. Rim and cursor are its siblings, so they stand still while the
  // segments turn.
  screen.rotator = AddImage(wheel, "Disc", GatchaArt("wheel"), {{}, Vec2(kWheelSize * 0.92f)}).node;
  for (int i = 0; i < kSegmentCount; ++i) {
    // Segments are 45 degrees apart, so the third lies at -90. Turning the empty node about the
    // wheel's centre carries its prize round at `kPrizeRadius`.
    Node& segment = screen.rotator->AddChild("Segment").SetRotation(-360.f * i / kSegmentCount);
    auto& item = segment.Add<UISpinItem>();
    item.spinController = screen;
    item.reward = AddPrize(segment, {0, kPrizeRadius}, 150);
  }
  AddImage(wheel, "Rim", GatchaArt("rim"), {{}, Vec2(kWheelSize)});
  screen.cursor = AddIcon(wheel, "Cursor", GatchaArt("cursor"), {{0, -14}, Vec2(110), Anchor::kTop}).node;

  // The sparks belong to the still wheel and sit at its top, below the cursor, where the winning
  // segment comes to rest.
  ParticleEmitter& sparks = AddBurst(wheel, {0, kPrizeRadius}, 260);
  screen.onSpinStop.Connect(sparks, [&sparks](UISpinItem& won) {
    sparks.Play();
    Tween::PunchScale(won.reward->node, Vec2(0.3f), 0.6f, 4);
  });
}

void BuildMilestone(Node& root) {
  constexpr Vec2 kTile{124, 124};
  constexpr Place kCorner{{-6, -6}, Vec2(46), Anchor::kTopRight};
  auto& milestone = root.SetSize(kTile).Add<UISpinPointReward>();
  root.Add<Image>(Art("card")).sliceScale = 0.7f;
  milestone.button = root.Add<Button>();
  // A tile that cannot be tapped keeps its full colour; the lock and the dark cover tell its state
  // instead.
  milestone.button->disabledAlpha = 1;

  milestone.canClaimNode = AddImage(root, "CanClaim", Art("panel_gold"), {{}, kTile}).node;
  milestone.canClaimNode->Get<Image>()->sliceScale = 0.7f;
  AddBadgeDot(*milestone.canClaimNode);
  milestone.rewardView = AddPrize(root, {}, 100);
  milestone.lockNode = AddIcon(root, "Locked", Art("glyph_lock"), kCorner, kQuiet).node;
  milestone.claimedNode = AddImage(root, "Claimed", Art("rounded"), {{}, kTile}, kNight.WithAlpha(0.7f)).node;
  AddIcon(*milestone.claimedNode, "Check", Art("glyph_check"), {{}, Vec2(72)}, kMint);
  milestone.pointText = AddNumber(root, "", {{0, -26}, {kTile.x, 44}, Anchor::kBottom}, 36);
  milestone.SetState(/*unlocked=*/false, /*canClaimed=*/true);
}

UISpinPointProgress& AddPointTrack(Node& parent, Vec2 position) {
  constexpr Place kBar{{-10, 0}, {840, 44}};
  Node& track = AddNode(parent, "Points", {position});
  auto& progress = track.Add<UISpinPointProgress>();
  progress.progressor = AddProgressBar(track, "Bar", kBar);
  progress.progressor->duration = 0.4f;
  AddIcon(track, "Star", Art("icon_star"), {{-455, 4}, Vec2(90)});
  // Shares the bar's place, so that a position along the container is the same position along the
  // bar.
  progress.rewardContainer = AddNode(track, "Milestones", kBar);
  Template("Milestone", BuildMilestone).Instantiate(progress.rewardContainer).SetActive(false);
  return progress;
}

/// A button whose label has moved up, to leave room for a second line.
Button& AddOffer(Node& parent, std::string name, ButtonFace face, float x) {
  Button& button = AddButton(parent, std::move(name), std::move(face), {{x, kOfferY}, kOfferSize});
  LabelOf(button).fontSize = 50;
  // The button reaches 75 up and down from its centre; a label at 32 leaves the lower half to a
  // line centred at -26.
  LabelOf(button).node->SetY(32);
  return button;
}

UIPrice& AddOfferPrice(const Button& offer) { return AddPrice(*offer.node, {{0, -26}, {260, 52}}); }

void AddPaidOffers(UISpin& screen) {
  Node& root = *screen.node;
  screen.spinButton = AddOffer(root, "Spin", {"TXT_GATCHA_SPIN", Tone::Blue}, 0);
  screen.price = AddOfferPrice(*screen.spinButton);
  // Hangs at the button's lower edge, and is its child so that it disappears with it.
  screen.spinRemainText = AddQuiet(*screen.spinButton->node, "", {{0, -30}, {kOfferSize.x, 44}, Anchor::kBottom});

  screen.multiSpinButton = AddOffer(root, "MultiSpin", {"x", Tone::Violet}, kOfferPitch);
  screen.multiSpinText = LabelOf(*screen.multiSpinButton);
  screen.multiSpinPrice = AddOfferPrice(*screen.multiSpinButton);
}

void AddAdsOffer(UISpin& screen) {
  Node& root = *screen.node;
  Button& button = AddOffer(root, "AdSpin", {"TXT_GATCHA_WATCH", Tone::Dark}, -kOfferPitch);
  AddIcon(*button.node, "Video", Art("glyph_video"), {{-56, -26}, Vec2(56)}, kGoldLight);
  screen.spinWithAdsButton = button.node->Add<ads::UIRewardAdsButton>();
  screen.spinWithAdsButton->button = button;
  screen.spinWithAdsButton->action = "spin";
  screen.spinWithAdsRemainText = AddHeading(*button.node, "", {{36, -26}, {110, 52}}, 42);

  const float y = kOfferY - kOfferSize.y / 2 - 34;
  // Spans -500 to -364 and is aligned to the right, so that the words end beside the countdown,
  // which starts at -355.
  screen.spinWithAdsStatusText = AlignRight(AddQuiet(root, "", {{-432, y}, {136, 44}}, 30));
  screen.spinWithAdsStatusText->wrap = false;
  screen.uiSpinWithAdsCountdownTime = AddCountDownV2(root, "NextAd", {{-255, y}, {200, 52}});
}

SoundyPlayer& AddSound(Node& root, std::string name) {
  auto& player = root.Add<SoundyPlayer>();
  player.soundyData = {.databaseName = "Sfx", .soundName = std::move(name)};
  return player;
}

void BuildSpinScreen(Node& root) {
  auto& screen = root.Add<UISpin>();
  // Five whole rounds in four seconds, fast at first and slow near the end; the turns of a multi
  // spin are one second apart.
  screen.round = 5;
  screen.rotateDuration = 4;
  screen.rotationEase = Ease::OutQuart;
  screen.delayPerSpin = 1;
  screen.spinSfx = AddSound(root, "wheelSpin");
  screen.bigWinSfx = AddSound(root, "SuperDrop");

  // The wheel spans 610 to -210, the point bar is centred at -320 and the offers begin at -470, so
  // the three do not overlap.
  AddWheel(screen, {0, 200});
  screen.countDownTime = AddCountDown(root, "Period", {{-150, -40}, {300, 64}, Anchor::kTopRight});
  screen.progress = AddPointTrack(root, {0, -320});
  AddPaidOffers(screen);
  AddAdsOffer(screen);
}

// The boxes

void BuildBox(Node& root) {
  auto& box = root.SetSize(kBoxSize).Add<UILuckyBox>();
  Node& closed = AddCard(root, "Open", {{}, kBoxSize});
  box.closeNode = closed;
  // The button is part of the closed face, so it goes away with that face once the box is open.
  box.openButton = MakeButton(closed);
  AddGlow(closed, {}, kBoxSize.x, kViolet.WithAlpha(0.5f));
  AddIcon(closed, "Box", GatchaArt("box"), {{}, Vec2(220)});

  Node& opened = AddWell(root, "Opened", {{}, kBoxSize});
  box.openedNode = opened.SetActive(false);
  AddGlow(opened, {0, 20}, kBoxSize.x, kGold.WithAlpha(0.45f));
  box.reward = AddPrize(opened, {}, 210);
  ParticleEmitter& sparks = AddBurst(opened, {}, 220);
  Animator& reveal = opened.Add<Animator>();
  reveal.defaultState = "Reveal";
  // The prize is set to a fifth of its size before it grows, so each run starts small; `OutBack`
  // overshoots full size a little before it settles.
  reveal.AddState(reveal.defaultState, [&sparks, &prize = *box.reward->node] {
    sparks.Play();
    return Tween::Scale(prize.SetScale(0.2f), 1, 0.45f).Ease(Ease::OutBack);
  });
}

void BuildLuckyBoxesScreen(Node& root) {
  auto& screen = root.Add<UILuckyBoxesController>();
  AddBody(root, "TXT_GATCHA_PICK_A_BOX", {{0, -60}, {940, 70}, Anchor::kTop});

  Node& grid = AddPanel(root, "Boxes", {{0, 20}, {1000, 1070}});
  screen.boxContainer = grid;
  GridLayout& layout = grid.Add<GridLayout>();
  // Three columns need 3 * 296 + 2 * 20 = 928 of the panel's 1000, and a fourth would need 1244.
  // Three rows take 1000 of its 1070.
  layout.cellSize = kBoxSize;
  layout.spacing = Vec2(20);
  layout.alignment = Anchor::kCentre;
  Template("LuckyBox", BuildBox).Instantiate(grid).SetActive(false);

  Node& cost = AddWell(root, "Cost", {{250, 90}, {500, 100}, Anchor::kBottomLeft});
  AddHeading(cost, "TXT_GATCHA_EACH_BOX", {{-90, 0}, {260, 60}}, 44).color = kQuiet;
  screen.price = AddPrice(cost, {{130, 0}, {200, 64}});
  screen.countDownTime = AddCountDown(root, "Period", {{-190, 90}, {380, 80}, Anchor::kBottomRight});
}

void BuildGatchaButton(Node& root) {
  constexpr Place kPicture{{0, 34}, Vec2(160)};
  root.SetSize(Vec2(260)).Add<Image>(Art("card"));
  auto& entry = root.Add<UIGatchaButton>();
  entry.button = MakeButton(root);
  // Both pictures lie in the same place, as `UIGatchaButton::OnNotify` switches each on or off.
  // The rim is a child of the wheel, so that the two are shown together.
  entry.spinNode = AddIcon(root, "Wheel", GatchaArt("wheel"), kPicture).node;
  AddIcon(*entry.spinNode, "Rim", GatchaArt("rim"), {{}, kPicture.size * 1.08f});
  entry.luckyBoxesNode = AddIcon(root, "Box", GatchaArt("box"), kPicture).node;
  entry.countDownTime = AddCountDown(root, "Period", {{0, 44}, {240, 54}, Anchor::kBottom});
}

}  // namespace

UISpin& AddSpinScreen(Node& parent, Vec2 position) {
  return *AddScreen(parent, "SpinScreen", position, BuildSpinScreen).Get<UISpin>();
}

UILuckyBoxesController& AddLuckyBoxesScreen(Node& parent, Vec2 position) {
  return *AddScreen(parent, "LuckyBoxesScreen", position, BuildLuckyBoxesScreen).Get<UILuckyBoxesController>();
}

UIGatchaButton& AddGatchaButton(Node& parent, Vec2 position) {
  return *parent.Build("Gatcha", BuildGatchaButton).SetPosition(position).Get<UIGatchaButton>();
}

}  // namespace kit
