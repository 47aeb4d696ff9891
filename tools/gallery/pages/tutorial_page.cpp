/*
 * Plays two sample tutorials over a small game screen with a wallet, a chest, a win button and a
 * row of prizes. Triggers on the page start the tutorials, focus marks tie steps to nodes, and the
 * swipe tip is led by handlers written here. When a tutorial ends, its progress is cleared and the
 * triggers are asked again, which lets the next one start and makes replays possible. The manager
 * has to exist before the page is built, because the handlers refer to it.
 */
#include "app/cheat_controls.h"
#include "core/core_events.h"
#include "engine/render/camera.h"
#include "engine/render/mask.h"
#include "engine/widgets/scroll_view.h"
#include "features/tutorial/scene/tutorial_templates.h"
#include "features/tutorial/user_tutorial.h"
#include "gallery/sample_actions.h"
#include "ui/kit/effects.h"
#include "ui/scene/dropdown_template.h"
#include "ui/scene/widget_templates.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;
using namespace sample;

constexpr int kFirstSteps = 2501, kSwipeTip = 2502;
// These must match the steps in the tutorial content. The first two just mark a node to focus,
// while `kSwipeStep` has its behaviour in `TeachSwipe`.
constexpr int kWalletStep = 2512, kChestStep = 2513, kSwipeStep = 2521;
constexpr int kWinAction = 51;

void AddChest(Node& body) {
  Node& chest = AddCard(body, "Chest", {{-290, 480}, {420, 380}});
  AddGlow(chest, {}, 380, kGold.WithAlpha(0.5f));
  Node& picture = *AddIcon(chest, "Picture", Art("icon_chest"), {{}, Vec2(270)}).node;
  ParticleEmitter& sparks = AddBurst(chest, {}, 240);
  MakeButton(chest).onClick.Connect(chest, [&picture, &sparks] {
    // Runs the effect of the sample action at once; its label is of no use here.
    ChangeCurrency(kCoin, 50).run();
    sparks.Play();
    // A second tap within 0.4 seconds finds the picture still turning. Completing the old tween
    // first brings it to its end pose, so that quick taps do not add up to a lasting tilt.
    Tween::KillAll(picture, /*complete=*/true);
    Tween::PunchRotation(picture, 12, 0.4f);
  });
  MakeStepFocus(chest, {kChestStep});
}

void AddGame(Node& body) {
  Node& card = AddCard(body, "Game", {{220, 480}, {560, 380}});
  AddIcon(card, "Trophy", Art("icon_trophy"), {{0, 80}, Vec2(160)});
  AddButton(card, "Win", {"WIN A GAME"}, {{0, -95}, {480, 130}}).onClick.Connect(card, [] {
    CoreEvents::DoAction({kWinAction}, 1);
  });
}

Node& AddPrizeRow(Node& body) {
  constexpr std::array kPrizes{"icon_gem", "icon_crown", "icon_key", "icon_star", "icon_ticket", "icon_bolt"};
  // Tiles of 230 at a pitch of 250 leave gaps of 20. Six of them make the content 1500 wide in a
  // row of 1000, so there are 500 to scroll.
  constexpr float kSide = 230, kPitch = 250;
  Node& row = AddNode(body, "Prizes", {{0, 130}, {1000, kSide}});
  // Cuts off the tiles that reach past the row; without it the prizes further along would be drawn
  // over the page's edge.
  row.Add<Mask>();
  // Anchor and pivot are both on the left, so at offset 0 the content begins at the row's left
  // edge with the first prize.
  Node& content =
      AddNode(row, "Content", {{}, {kPitch * kPrizes.size(), kSide}, Anchor::kLeft}).SetPivot(Anchor::kLeft);
  // Centres are measured from the content's left edge: 115, 365 and so on to 1365.
  for (float x = kSide / 2; const char* prize : kPrizes) {
    Node& tile = AddWell(content, "Prize", {{std::exchange(x, x + kPitch), 0}, Vec2(kSide), Anchor::kLeft});
    AddIcon(tile, "Icon", Art(prize), {{}, Vec2(150)});
  }
  auto& scroll = row.Add<ScrollView>();
  scroll.content = content;
  scroll.horizontal = true;
  scroll.vertical = false;
  return row;
}

/// The swipe tip is led by the scene: it shows the gesture, and moves on when the player makes it.
void TeachSwipe(Node& row, TutorialManager& manager) {
  const auto handler = std::make_shared<TutorialStepHandler>();
  handler->tutorialStep = {kSwipeTip, kSwipeStep};
  handler->onEnter.Connect(row, [&row, &manager](const TutorialStep&) {
    // Worked out when the step begins and not when the page is built, so it uses the place where
    // the row really is by then.
    const Vec2 centre = Camera::Main().WorldToScreen(row.WorldPosition());
    const Vec2 reach{300, 0};
    manager.FocusToPosition(centre, row.Size() + Vec2(40));
    // The hand moves from 300 right of the centre to 300 left of it, the direction that brings the
    // hidden prizes in.
    manager.PlayHandDrag(centre + reach, centre - reach, 1, /*allowTouch=*/false);
    // A tap must not skip this step: the end of a drag moves it on, through the connection below.
    manager.ShowInstructionTapToContinue(false);
  });
  row.Add<TutorialHandler>().stepHandlers = {handler};
  // Needs the `ScrollView` that `AddPrizeRow` has put on the row. The direction and length of the
  // drag are not checked.
  row.Get<ScrollView>()->onDragEnded.Connect(manager, [&manager] { manager.ProcessNextStep(kSwipeTip); });
}

void AddCheats(Node& body) {
  Node& section = AddSection(body, "For testers", 880, 400);
  auto& cheat = section.AddChild("CheatTutorial").Add<CheatTutorial>();
  // The dropdown spans -470 to 130 and the replay button 160 to 470, so together they are as wide
  // as the 940 of the button below them.
  cheat.dropdown = AddDropdown(*cheat.node, "Tutorials", {{-170, 75}, {600, 120}});
  cheat.replayButton = AddButton(*cheat.node, "Replay", {"REPLAY", Tone::Blue}, {{315, 75}, {310, 120}});
  AddButton(section, "Finish", {"FINISH THE TUTORIAL", Tone::Violet}, {{0, -70}, {940, 120}})
      .node->Add<CheatSkipButton>();
}

// Only asks the triggers to look again; whether a tutorial starts is up to each trigger.
void StartUnplayedTutorials() {
  for (const auto& trigger : Scene::FindComponents<UITutorialTrigger>()) trigger->TriggerUpdate();
}

/// Cheats hide themselves when they are created. Here they show, and a replay starts at once and from the beginning.
void RevealCheats(Node& body, TutorialManager& manager) {
  // Inactive nodes have to be included, since the cheats to be found here are the hidden ones.
  for (const auto& cheat : body.GetAllInChildren<CheatButton>(Inactive::Include)) cheat->node->SetActive(true);
  body.GetInChildren<CheatTutorial>()->replayButton->onClick.Connect(manager, [&manager] {
    // While a tutorial is playing nothing is started here. The handler below asks the triggers
    // again when it ends.
    if (!manager.IsTutorialPlaying()) StartUnplayedTutorials();
  });
  manager.OnTutorialEnd.Connect(manager, [](const TutorialDetail& ended) {
    // The step is cleared before the triggers are asked, so that a tutorial which runs again
    // begins at its first step and not where it ended.
    UserTutorial::Ins()->SetCurrentStep(ended.id, kNoId);
    StartUnplayedTutorials();
  });
}

void Build(Node& body) {
  TutorialManager& manager = AddTutorialManager(Scene::Root());
  Node& page = body.Build("Page", [&manager](Node& root) {
    root.Stretch();
    MakeStepFocus(*AddCurrencyCounter(root, kCoin, {{-290, 760}, {420, 92}}).node, {kWalletStep});
    AddChest(root);
    AddGame(root);
    TeachSwipe(AddPrizeRow(root), manager);
    AddCheats(root);
    MakeTutorialTrigger(root, kFirstSteps);
    MakeTutorialTrigger(root, kSwipeTip);
  });
  // Put off with a delay of 0 so that the cheats have been created and have hidden themselves
  // first. A direct call could show them too early and be undone.
  Tween::DelayedCall(page, 0, [&page, &manager] { RevealCheats(page, manager); });
  AddActions(body, {ChangeCurrency(kCoin, 500), NextDay()});
}

void Play(const Tour& tour) {
  tour.ExpectText("WELCOME");
  tour.StepSeconds(0.5);
  tour.TapButton("GotIt");
  tour.ExpectText("Tap to continue");
  tour.Shoot("instruction");
  tour.TapButton("GuideInstruction");

  tour.StepSeconds(3);
  tour.Shoot("focus");
  // Each knock pays 50 coins, 150 in all, and the next instruction is expected after the third.
  for (int knock = 0; knock < 3; ++knock) tour.TapButton("Chest");
  tour.ExpectText("Tap to continue");
  tour.Shoot("overlay");
  tour.TapButton("GuideInstruction");
  tour.TapButton("Win");
  tour.ExpectText("WELL DONE");

  tour.ExpectText("One more tip");
  tour.StepSeconds(2.6);
  tour.Shoot("drag");
  const Vec2 row = Tour::CentreOf(*Scene::Find("Prizes"));
  // A drag of 400 to the left, the way the hand has just shown. Its end is what finishes the step.
  tour.Drag(row + Vec2(200, 0), row - Vec2(200, 0));
  tour.TapButton("Choice");
  tour.StepSeconds(1);
  tour.Shoot("cheats");
  tour.TapButton("First Steps");
  tour.TapButton("Replay");
  tour.ExpectText("WELCOME");
}

const Entry kPage({"tutorial", "Tutorials", Build, Play});

}  // namespace
}  // namespace gallery
