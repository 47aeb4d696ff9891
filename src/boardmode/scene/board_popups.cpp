/*
 * Builds the node trees of the mode's popups and registers the builders by name. A builder adds
 * the popup's component to the root and then fills in the references that the component's methods
 * use without checking, so a new reference has to be set here too. Texts that depend on the show
 * are left empty, for OnShow or SetParams to write. The dressing of the loading screen is shared
 * with the black transition.
 */
#include "ads/widgets/ui_reward_ads_button.h"
#include "boardmode/popups/add_money_popup.h"
#include "boardmode/popups/confirmation_popup.h"
#include "boardmode/popups/end_game_popup.h"
#include "boardmode/popups/round_transition_popup.h"
#include "boardmode/popups/setting_popup.h"
#include "boardmode/scene/board_look.h"
#include "boardmode/scene/scene_parts.h"
#include "game/shell/scene/settings_panel.h"
#include "game/shell/scene/shell_parts.h"
#include "game/shell/scene/shell_scene.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

using namespace kit;

constexpr Vec2 kOfferSize{800, 170};
constexpr Vec2 kContinueSize{560, 140};

/// Returns a node around the button, since the button switches its own on and off with the advertisements.
Node& AddOffer(Node& root, std::string name, std::string label, float y, Callback<> onRewarded) {
  Node& offer = AddNode(root, "Offer", {{0, y}});
  const ButtonFace face{std::move(label), Tone::Gold, "Watch an ad", Art("glyph_video")};
  Node& button = *AddButton(offer, std::move(name), face, {{}, kOfferSize}).node;
  button.tag = "Ads";
  button.Add<Shine>();
  // Connected to the reward and not to the button's click, so a tap by itself doesn't change the
  // amount.
  button.Add<kivra::ads::UIRewardAdsButton>().onAdsRewarded.Connect(std::move(onRewarded));
  return offer;
}

// Sets three of the four references that MoneyCountPopup works with. The fourth, txtMoney, is for
// the builder to set.
void AddWaysOn(Node& root, MoneyCountPopup& popup, float offerY, float continueY) {
  // The method is virtual, so a call through this pointer reaches the override in EndGamePopup,
  // which notes the doubling first.
  popup.x2RewardBtn = AddOffer(root, "Double", "DOUBLE IT", offerY, {&popup, &MoneyCountPopup::OnX2Reward});
  Button& next = AddButton(root, "Continue", {"CONTINUE", Tone::Blue}, {{0, continueY}, kContinueSize});
  next.onClick.Connect(&popup, &MoneyCountPopup::OnContinue);
  popup.continueBtn = next.node;
  popup.nativeAds = AddNativeAd(root, "NativeAd");
}

// Returns the text and not the sign. A caller that wants to add to the sign gets it as the text's
// parent, as BuildEndgame does.
Text& AddLitAmount(Node& parent, Vec2 position) {
  Node& sign = *AddImage(parent, "Sign", BoardArt("marquee"), {position, {880, 260}}).node;
  AddMarqueeLights(sign, 19);
  Text& amount = AddNumber(sign, "", {{}, {740, 160}}, 128);
  amount.shadow = {{0, -7}, kNight};
  return amount;
}

Node& AddVerdict(Node& root, bool won) {
  const BallColor color = won ? BallColor::Green : BallColor::Red;
  Node& look = root.AddChild(won ? "Gain" : "Loss");
  if (won) AddRays(look, {0, 150}, 1060, kGoldLight.WithAlpha(0.4f));
  AddGlow(look, {0, 150}, 1060, GlowOf(color).WithAlpha(0.4f));
  // The outer balls bob in 0.95 and 1.25 seconds and the middle one in 1.1, so the three don't
  // move together.
  for (const float side : {-1.f, 1.f}) Bob(AddBall(look, {side * 130, 520}, 76, color), 14, 1.1f + side * 0.15f);
  Bob(AddBall(look, {0, 560}, 124, color), 18, 1.1f);
  if (won) {
    AddTitle(look, "YOU WON", {{0, 380}, {900, 140}}, 124);
  } else {
    AddHeading(look, "YOU LOST", {{0, 380}, {900, 140}}, 124).shadow = {{0, -8}, kNight};
  }
  return look;
}

void BuildAddMoney(Node& root) {
  // Both offers stand at this height, because CountUp takes a single offer to show.
  constexpr float kOfferY = -150;
  root.Add<Popup>().transition = Transition::Fade;
  AddDimmer(root, 0.9f);
  AddMoneyPopup& popup = root.Add<AddMoneyPopup>();
  // Both verdicts are built here, whatever the amount will be, and the popup holds a reference to
  // each.
  popup.gainLook = AddVerdict(root, true);
  popup.lossLook = AddVerdict(root, false);
  popup.colorPositive = kWon;
  popup.colorNegative = kLost;
  popup.txtMoney = AddLitAmount(root, {0, 150});
  popup.div2RewardBtn = AddOffer(root, "Halve", "HALVE THE LOSS", kOfferY, {&popup, &AddMoneyPopup::OnDiv2Reward});
  AddWaysOn(root, popup, kOfferY, -350);
}

void BuildEndgame(Node& root) {
  MakeStagePopup(root);
  EndGamePopup& popup = root.Add<EndGamePopup>();
  AddRays(root, {0, 260}, 1060, kGoldLight.WithAlpha(0.35f));
  // The node is kept so that OnShow can switch the confetti off and later on again.
  popup.endParticle = AddConfetti(root).node;
  AddTitle(root, "WHAT A GAME!", {{0, 745}, {900, 140}}, 116);
  popup.girl = AddHost(root, {0, 265}, 780);
  popup.txtMoney = AddLitAmount(root, {0, -130});
  // Moves the amount 24 pixels down its sign to make room for the caption, which sits at 62 above
  // the middle.
  popup.txtMoney->node->SetY(-24);
  AddHeading(*popup.txtMoney->node->Parent(), "YOU TAKE HOME", {{0, 62}, {700, 44}}, 36).color = kIce;
  AddWaysOn(root, popup, -400, -590);
}

void BuildRoundTransition(Node& root) {
  MakeStagePopup(root);
  RoundTransitionPopup& popup = root.Add<RoundTransitionPopup>();
  AddRays(root, {0, 90}, 1060, kGoldLight.WithAlpha(0.4f));
  AddTitle(root, "ROUND", {{0, 560}, {900, 220}}, 190).outline = {6, kGoldShadow};

  Node& sign = *AddImage(root, "Sign", BoardArt("marquee"), {{0, 90}, Vec2(520)}).node;
  AddMarqueeLights(sign, 19);
  // Empty until OnShow writes the number of the round.
  popup.roundText = AddTitle(sign, "", {{0, 10}, Vec2(420)}, 380);
  // Started by the builder and not by OnShow, so the sign springs in once for each time the
  // template is built. It runs on unscaled time.
  Tween::Scale(sign.SetScale(0.3f), 1, 0.6f).Ease(Ease::OutBack).Unscaled();
  AddBody(root, "Choose your case wisely", {{0, -290}, {900, 70}}, 48);
  popup.ads = AddNativeAd(root, "NativeAd");
}

void BuildSetting(Node& root) {
  root.tag = "GUI";
  SettingPopup& popup = root.Add<SettingPopup>();
  // This has to come before the lines below, which use the panel's rows and the popup's
  // adsContainer.
  const SettingsPanel panel = MakeSettingsPanel(root, popup);
  panel.close.onClick.Connect(&popup, &SettingPopup::Hide);
  const ButtonFace face{"QUIT TO HOME", Tone::Violet, {}, Art("glyph_home")};
  popup.buttonHome = AddButton(panel.rows, "Home", face, {{}, {kSettingWidth, 150}});
  popup.buttonHome->onClick.Connect(&popup, &SettingPopup::BackToHome);
  // The advertisement is on inside a container that is off. The container is then the one switch,
  // and it is the one that SettingPopup turns.
  AddNativeAd(popup.adsContainer->SetActive(false), "NativeAd", {{}, kSmallNativePlace.size}).SetActive(true);
}

void BuildConfirmation(Node& root) {
  constexpr Vec2 kButtonSize{370, 150};
  root.tag = "GUI";
  // This title and the YES and NO below are defaults. The ShowTwoBtn form that takes no texts
  // leaves the title as it is here.
  const Dialog dialog = MakeDialog(root, "ARE YOU SURE?", {900, 640});
  ConfirmationPopup& popup = root.Add<ConfirmationPopup>();
  popup.titleText = dialog.title;
  popup.descriptionText = AddBody(dialog.panel, "", {{0, 36}, {760, 220}}, 44);
  // Two buttons 370 wide, centred 205 to either side, leave a gap of 40 pixels between them.
  popup.cancelButton = AddButton(dialog.panel, "Cancel", {"NO", Tone::Dark}, {{-205, -195}, kButtonSize});
  popup.confirmButton = AddButton(dialog.panel, "Confirm", {"YES", Tone::Mint}, {{205, -195}, kButtonSize});
}

}  // namespace

// AddBlackTransition looks up the child named Studio that AddStudio makes here, so that name must
// stay.
void DressLoadingScreen(Node& screen) {
  AddStudio(screen);
  AddTorvaneSign(screen, kLoadingSignPosition);
  AddBody(screen, "Setting the stage", {{0, -130}, {900, 70}}, 44);
}

// The names are the same constants that the Show functions pass, so this must have run before the
// first of these popups is shown.
void RegisterBoardPopups() {
  RegisterFakeLoading(DressLoadingScreen);
  Popups::Register(AddMoneyPopup::kPopupName, BuildAddMoney);
  Popups::Register(EndGamePopup::kPopupName, BuildEndgame);
  Popups::Register(RoundTransitionPopup::kPopupName, BuildRoundTransition);
  Popups::Register(SettingPopup::kPopupName, BuildSetting);
  Popups::Register(ConfirmationPopup::kPopupName, BuildConfirmation);
}

}  // namespace Brevano
