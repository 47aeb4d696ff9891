/*
 * Builds the booster buttons and their tutorial from one table of faces, and stores the results in
 * the popup that drives them. The buttons are made first, then the tutorial, whose overlay starts
 * inactive. A click goes straight to the popup method in the button's table row. The tutorial
 * component sits on the popup's own node, outside the overlay it refers to.
 */
#include "boardmode/cases/choose_case_popup.h"
#include "boardmode/cases/scene/case_templates.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

constexpr int kButtonPitch = 324;
constexpr int kPanelPitch = 290;

struct BoosterFace {
  const char* buttonName;
  const char* icon;
  const char* label;
  const char* explanation;
  // A member pointer, so the table needs no popup; one is supplied when the click is connected.
  void (ChooseCasePopup::*action)();
};

// Indexed by `Booster`, so the rows must follow the order of that enum.
constexpr std::array<BoosterFace, kBoosterCount> kFaces{{
    {"BoosterX2", "booster_x2", "X2 CASE", "Pick two cases instead of one.", &ChooseCasePopup::OnUseBoosterChooseCase},
    {"BoosterHighest", "booster_highest", "2 HIGHEST", "Lights up the two fullest cases, green or red.",
     &ChooseCasePopup::OnUseBoosterHighestCase},
    {"BoosterShuffle", "booster_shuffle", "SHUFFLE", "Deals the board again, with fresh green cases.",
     &ChooseCasePopup::OnUseBoosterShuffleCase},
}};

Node& AddBoosterButton(ChooseCasePopup& popup, Booster booster) {
  const BoosterFace& face = kFaces[booster];
  // The middle booster stands at x = 0 and the others at -324 and 324, which leaves 28 between
  // buttons 296 wide.
  const kit::Place place{{(booster - 1) * kButtonPitch, -570}, {296, 204}};
  Node& button = *kit::AddImage(*popup.node, face.buttonName, kit::Art("button_violet"), place).node;
  kit::AddIcon(button, "Icon", CaseArt(face.icon), {{0, 34}, {144, 108}});
  kit::AddHeading(button, face.label, {{0, -52}, {260, 56}}, 42);
  kit::MakeButton(button).onClick.Connect(&popup, face.action);
  return button;
}

BoosterTutorial::Panel AddIntroduction(Node& overlay, Booster booster) {
  const BoosterFace& face = kFaces[booster];
  // Stacks the panels downwards at 340, 50 and -240, which leaves 40 between cards 250 high.
  Node& panel = kit::AddNode(overlay, "Booster", {{0, 340 - booster * kPanelPitch}});
  Node& card = kit::AddPanel(panel, "Text", {{}, {940, 250}});
  kit::AddGlow(card, {-320, 0}, 240, kit::kViolet.WithAlpha(0.8f));
  // The name comes from `BoosterName`, which can be longer than the label on the button.
  kit::AlignLeft(kit::AddNumber(card, std::string(BoosterName(booster)), {{130, 56}, {600, 70}}, 58));
  kit::AlignLeft(kit::AddBody(card, face.explanation, {{130, -38}, {600, 110}}, 40));
  // The icon is a sibling of the card, not its child, so the two can be animated separately.
  return {panel, kit::AddIcon(panel, "Icon", CaseArt(face.icon), {{-320, 0}, {208, 156}}).node, card};
}

BoosterTutorial& AddTutorial(Node& root) {
  auto& tutorial = root.Add<BoosterTutorial>();
  Node& overlay = root.AddChild("BoosterTutorial").Stretch().SetActive(false);
  tutorial.boosterTutorialBoosterGO = overlay;
  kit::AddDimmer(overlay, 0.94f);

  Node& title = kit::AddNode(overlay, "Title", {{0, 620}});
  kit::AddTitle(title, "BOOSTERS", {{0, 30}, {900, 140}}, 116);
  kit::AddQuiet(title, "Use each of them once in a game", {{0, -72}, {900, 60}}, 42);
  tutorial.boosterTitleGO = title;
  for (int i = 0; i < kBoosterCount; ++i) tutorial.panels[i] = AddIntroduction(overlay, static_cast<Booster>(i));

  Node& prompt = *kit::AddHeading(overlay, "TAP TO CONTINUE", {{0, -520}, {800, 90}}, 56).node;
  kit::Pulse(prompt);
  tutorial.boosterTutTapToContinue = prompt;
  return tutorial;
}

}  // namespace

void AddBoosters(ChooseCasePopup& popup) {
  for (int i = 0; i < kBoosterCount; ++i) popup.boosterButtons[i] = AddBoosterButton(popup, static_cast<Booster>(i));
  popup.boosterTutorial = AddTutorial(*popup.node);
}

}  // namespace Brevano
