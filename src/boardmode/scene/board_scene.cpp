/*
 * Assembles the mode: templates and popups are registered, then the canvases, the board and the
 * game controller are made and tied together. The controller is the hub, holding references to the
 * board, the holders, the tutorial hand and both screens. It is created before the home screen and
 * the HUD because their builders take it as an argument. The set starts on the home screen, with
 * the board and the HUD switched off.
 */
#include "boardmode/scene/board_scene.h"

#include "boardmode/cases/scene/install_cases.h"
#include "boardmode/flow/game_controller.h"
#include "boardmode/popups/black_transition_popup.h"
#include "boardmode/scene/board_look.h"
#include "boardmode/scene/scene_parts.h"
#include "boardmode/sound/mixer_controller.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/sound/vibrate_controller.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "game/shell/scene/shell_parts.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

using namespace kit;

void AddSoundAndHaptics(Node& node) {
  node.Add<SoundManager>();
  node.Add<MixerController>();
  node.Add<kivra::HapticSource>();
  node.Add<VibrateController>();
}

// Wires the display of the total and the controller to the same canvas. The controller's
// references to the display, the round text, the settings button and the advertisement are set
// here.
void BuildHud(Node& canvas, GameController& controller) {
  Text& total = AddCounter(canvas, "Total", Art("icon_cash"), {kCounterPosition, kCounterSize, Anchor::kTopLeft});
  MoneyDisplay& display = canvas.Add<MoneyDisplay>();
  display.totalMoneyText = total;
  display.moneyIngame = total.node;
  // Found by name beside the text, so this relies on AddCounter giving its parent a child called
  // Icon.
  display.moneyDes = total.node->Parent()->Find("Icon");
  controller.moneyDisplay = display;

  controller.roundText = AddHeading(canvas, "", {{-360, kCounterPosition.y}, {380, 60}, Anchor::kTopRight}, 44);
  controller.roundText->color = kIce;
  controller.settingButton = AddSettingsButton(canvas, controller);
  controller.nativeAds = AddNativeAd(canvas, "NativeAd");
  display.moneyEffectParent = canvas.AddChild("MoneyEffects");
}

// The type of the holder picks the DressHolder overload, so a new kind of holder needs an overload
// of its own.
template <class Holder>
Holder& AddHolder(Node& set, std::string name) {
  // At scale zero the holder is invisible until something scales it up.
  Holder& holder = set.AddChild(std::move(name)).SetScale(0).Add<Holder>();
  DressHolder(holder);
  return holder;
}

TutorialHand& AddTutorialHand(Node& set) {
  TutorialHand& hand = set.AddChild("TutorialHand").SetActive(false).Add<TutorialHand>();
  hand.node->sorting = kHandSorting;
  // The hand lives in world units. Under this node sizes are in pixels, 100 to the unit, so the
  // 200 pixel hand is two units high or wide.
  Node& look = AddPixelSpace(*hand.node, "Look", kPixelsPerUnit);
  hand.touchFx = AddBurst(look, {}, 120, kIce);
  hand.handSprite = AddHand(look, 200).node;
  return hand;
}

void AddTooltip(Node& canvas) {
  Node& box = *AddImage(canvas, "Tooltip", BoardArt("tooltip"), {}).node;
  Text& text = AddBody(box, "", {{}, {850, 176}}, 46);
  text.font = Font::BodyBold;
  box.Add<UITutorialTooltip>().textTut = text;
}

/// The loading screen stays up while the game is set behind it, so the player never sees a black screen.
void AddBlackTransition(Node& canvas) {
  // Starts faded out, so the loading screen doesn't cover the home screen at the start.
  canvas.alpha = 0;
  canvas.Add<Image>(Sprite(), Color::Black());
  DressLoadingScreen(canvas);
  // Only a look: while it is faded out, the screen under it takes the taps.
  canvas.Find("Studio")->Get<Image>()->raycastTarget = false;
  canvas.Add<BlackTransitionPopup>();
}

}  // namespace

// Holds the order that the parts need: registration first, then the controller, then the parts
// that are handed to it.
void BuildBoardScene(Node& set) {
  RegisterBoardTemplates();
  RegisterBoardPopups();
  InstallCases();

  AddSoundAndHaptics(set.AddChild("Sound"));
  AddStudio(Canvas::Create(set, "Backdrop", {SortingLayer::Background}));
  AddTooltip(Canvas::Create(set, "Hints", kTooltipSorting));
  AddBlackTransition(Canvas::Create(set, "BlackTransition", {SortingLayer::Overlay}));

  GameController& controller = set.AddChild("GameController").Add<GameController>();
  controller.board = AddDropBoard(set);
  // The board and the HUD start inactive, while the home canvas below is left on. To open on
  // another screen, change these states together.
  controller.board->node->SetActive(false);
  controller.ballCountIngame = AddHolder<BallCountIngame>(set, "Holder");
  controller.additionalBallCountIngame = AddHolder<AdditionalBallCountIngame>(set, "AdditionalHolder");
  controller.tutorialHand = AddTutorialHand(set);

  controller.menuUI = Canvas::Create(set, "Home", {SortingLayer::Views});
  BuildHomeScreen(*controller.menuUI, controller);
  controller.ingameUI = Canvas::Create(set, "Hud", {SortingLayer::Views}).SetActive(false);
  // Comes after ingameUI is assigned, since the canvas to fill is read back from the controller.
  BuildHud(*controller.ingameUI, controller);
}

}  // namespace Brevano
