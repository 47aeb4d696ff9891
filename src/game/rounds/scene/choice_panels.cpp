/*
 * Builds the three panels on which the player makes a choice (how many balls to drop, which hole
 * to use, whether to take the deal) and stores the nodes and texts that change later in
 * `RoundsStage`. The panels start inactive, so showing them is left to whoever holds the stage.
 * The hole choice reads `stage.choosingHole`, so that list must be filled before its panel is
 * built. Sheets and buttons come from two shared helpers.
 */
#include "engine/physics/collider.h"
#include "game/rounds/board/tags.h"
#include "game/rounds/scene/stage_builder.h"
#include "ui/kit/effects.h"

namespace rounds_scene {
namespace {

using kit::AddImage;
using kit::AddNode;

constexpr float kSheetTop = -262;
constexpr Vec2 kButtonSize{760, 140};
constexpr float kHandHeight = 170;

/// A VIP's sheet is squashed and raised by `vipRise` world units. It is as high as keeps its top edge in place.
Node& AddSheet(Node& parent, float vipRise) {
  // Squashing about the centre by a scale s lowers the top edge by height * (1 - s) / 2, which
  // must equal the rise in pixels; solved for the height, that gives this line. With s at 0.8,
  // say, the sheet is ten times as high as the rise. The scale must stay below 1.
  const float height = vipRise * kPixelsPerUnit * 2 / (1 - RoundsStage::kVipPanelScale);
  return *AddImage(parent, "Sheet", Art("sheet"), {{0, kSheetTop - height / 2}, {1090, height}}).node;
}

/// Looks like any button, but its taps are the controller's.
Button& AddBoardButton(Node& parent, std::string name, kit::ButtonFace face, kit::Place place) {
  Button& button = kit::AddButton(parent, std::move(name), std::move(face), place);
  button.node->takesInput = false;
  button.node->layer = Layers::kButton;
  // The trigger spans the drawn size, so a physics query on the button layer can find the button
  // although its UI input is off.
  button.node->Add<BoxCollider>(place.size).isTrigger = true;
  return button;
}

}  // namespace

void AddBonusOffer(Node& parent, RoundsStage& stage) {
  Node& offer = parent.AddChild("BonusOffer").SetActive(false);
  stage.bonusBall = offer;
  stage.pnlBonusBall = AddSheet(offer, 1.3f);
  kit::AddTitle(offer, "HOW MANY BALLS?", {{0, -332}, {900, 80}}, 58);

  const Button& single = AddBoardButton(offer, "OneBall", {"Drop 1 Ball!", kit::Tone::Blue}, {{0, -462}, kButtonSize});
  stage.noBonusBallButton = single.node;
  stage.noBonusTxt = kit::LabelOf(single);
  const kit::ButtonFace face{"DOUBLE DROPS!!", kit::Tone::Gold, "Watch an ad", kit::Art("glyph_video")};
  const Button& bonus = AddBoardButton(offer, "BonusBalls", face, {{0, -624}, kButtonSize});
  bonus.node->Add<Shine>();
  stage.bonusBallButton = bonus.node;
  stage.bonusBallTxt = kit::LabelOf(bonus);
  stage.handPickUp = kit::AddHand(offer, kHandHeight).node->SetPosition({270, -480});
}

void AddHoleChoice(Node& parent, RoundsStage& stage) {
  stage.pnlChooseHoleDialog = AddSheet(parent.AddChild("HoleDialog").SetActive(false), 1.4f);

  // The holder also carries the advertisement, so the guide has a switch of its own and shows when
  // both nodes are active.
  Node& holder = parent.AddChild("HoleGuide").SetActive(false);
  Node& guide = holder.AddChild("Guide").SetActive(false);
  stage.pnlChooseHole = guide;
  stage.pickHoleImmersiveAds = AddImmersiveAd(holder);
  AddHost(guide, {-376, -450}, 230);
  stage.txtChooseHoleGuide = kit::AddHeading(guide, "", {{130, -414}, {600, 150}}, 58);
  kit::AddQuiet(guide, "Tap a number at the top of the board", {{130, -526}, {740, 50}}, 36);

  Node& arrows = guide.AddChild("Arrows");
  for (const Ref<Node>& hole : stage.choosingHole) {
    const kit::Place place{kBoardCentre + hole->Position() - Vec2(0, 186), Vec2(72)};
    kit::AddGlow(arrows, place.position, 130, kit::kNight);
    kit::AddIcon(arrows, "Arrow", Art("arrow_up"), place);
  }
  kit::Bob(arrows, 16, 0.5f);

  // Divided by the scale that is set below, so the hand ends up `kHandHeight` pixels high.
  stage.handPick = kit::AddHand(parent, kHandHeight / RoundsStage::kHandScale);
  stage.handPick->color.a = 0;
  // Integer division picks the middle of an odd count: index 2 of 5, say. The list must reach that
  // index.
  const Vec2 middleHole = kBoardCentre + stage.choosingHole[BoardParts::kHoleCount / 2]->Position();
  stage.handPick->node->SetPosition(middleHole - Vec2(0, 24)).SetScale(RoundsStage::kHandScale).SetActive(false);
}

void AddDeal(Node& parent, RoundsStage& stage) {
  constexpr Vec2 kSize{420, 140};
  Node& deal = parent.AddChild("Deal").SetActive(false);
  stage.dealGroup = deal;
  AddSheet(deal, 1.3f);
  kit::AddTitle(deal, "TAKE THE DEAL?", {{0, -318}, {900, 80}}, 58);
  stage.dealMoney = kit::AddTitle(deal, "", {{0, -410}, {900, 120}}, 100);
  stage.dealNote = kit::AddQuiet(deal, "", {{0, -490}, {960, 44}}, 32);
  stage.buttonDeal = AddBoardButton(deal, "deal", {"DEAL", kit::Tone::Gold}, {{-290, -612}, kSize}).node;
  stage.orText = kit::AddHeading(deal, "OR", {{0, -608}, {120, 70}}).node;
  stage.buttonContinue = AddBoardButton(deal, "continue", {"CONTINUE", kit::Tone::Blue}, {{290, -612}, kSize}).node;
}

}  // namespace rounds_scene
