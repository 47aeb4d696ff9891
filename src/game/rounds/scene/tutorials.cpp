/*
 * Builds the tutorials for the game's rounds: one stage panel with a group of pages and progress
 * dots per round, and a popup dialog that is registered by name and has its own build function.
 * Panel, groups and pages all start inactive. A page builds its demonstration when it is enabled
 * and destroys it when it is disabled, and the manager keeps the references to the groups, pages
 * and dots.
 */
#include "engine/widgets/layout_groups.h"
#include "game/rounds/scene/board_builder.h"
#include "game/rounds/scene/screens.h"
#include "game/rounds/scene/tutorial_pages.h"
#include "game/rounds/tutorial/ingame_tutorial_manger.h"
#include "game/rounds/tutorial/tutorial_dialog.h"
#include "ui/kit/effects.h"

namespace rounds_scene {
namespace {

using kit::AddNode;

/// A miniature board is hundreds of nodes, which a player sees once. So a page holds its demonstration only while it
/// is open.
class DemoWhileOpen final : public Component {
 public:
  explicit DemoWhileOpen(PageBuilder build) : build(build) {}

  // Every opening builds afresh, so a demonstration never carries state over from an earlier
  // visit.
  void OnEnable() override { demo = node->Build("Demo", build); }
  void OnDisable() override {
    if (demo) demo->Destroy();
  }

 private:
  PageBuilder build;
  Ref<Node> demo;
};

IngameTutorialManger::Tutorial AddTutorial(Node& panel, int round) {
  Node& group = panel.AddChild(Format("Round{0}", round)).SetActive(false);
  kit::AddTitle(group, Format("HOW TO PLAY ROUND {0}", round), {{0, 886}, {980, 90}}, 72);
  Node& dots = AddNode(group, "Dots", {{0, -318}, {600, 30}});
  dots.Add<RowLayout>(22.f);

  IngameTutorialManger::Tutorial tutorial{.group = group};
  for (const PageBuilder build : TutorialPagesOf(round)) {
    Node& page = AddNode(group, "Page", {{0, 276}, kDemoSize}).SetActive(false);
    page.Add<DemoWhileOpen>(build);
    // Page and dot are appended in the same pass, so they share an index: the third dot belongs to
    // the third page.
    tutorial.pages.emplace_back(page);
    tutorial.dots.emplace_back(kit::AddImage(dots, "Dot", kit::Art("circle"), {{}, Vec2(26)}));
  }
  return tutorial;
}

void BuildTutorialDialog(Node& root) {
  constexpr float kButtonsY = -760;
  root.Add<Popup>().transition = Transition::Fade;
  TutorialDialog& dialog = root.Add<TutorialDialog>();
  dialog.highLightDot = kit::kGoldLight;

  Node& talk = kit::AddPanel(root, "Talk", {{0, -512}, {1020, 324}});
  kit::Bob(AddHost(talk, {-392, -3}, 186), 6);
  dialog.txtMc = kit::AlignLeft(kit::AddBody(talk, "", {{100, 0}, {756, 272}}, 42));

  Button& skip = kit::AddButton(root, "Skip", {"Skip", kit::Tone::Dark}, {{-340, kButtonsY}, {340, 140}});
  skip.onClick.Connect(&dialog, &TutorialDialog::OnSkipTutorial);
  Button& next = kit::AddButton(root, "Next", {"Next"}, {{190, kButtonsY}, {640, 140}});
  next.onClick.Connect(&dialog, &TutorialDialog::NextTut);
  dialog.txtButtonNext = kit::LabelOf(next);
}

}  // namespace

void AddTutorials(Node& parent) {
  IngameTutorialManger& tutorials = parent.AddChild("Tutorials").Add<IngameTutorialManger>();
  Node& panel = Canvas::Create(*tutorials.node, "Panel", {SortingLayer::Effects, 30}).SetActive(false);
  tutorials.tutPnl = panel;
  kit::AddStage(panel).raycastTarget = true;
  // The array counts from 0 and the rounds from 1, so entry 0 gets round 1 and entry 2 gets round
  // 3.
  for (int i = 0; i < std::ssize(tutorials.rounds); ++i) tutorials.rounds[i] = AddTutorial(panel, i + 1);
  Popups::Register(TutorialDialog::kPopupName, BuildTutorialDialog);
}

}  // namespace rounds_scene
