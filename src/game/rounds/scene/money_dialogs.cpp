/*
 * Builds the two money popups: one after a drop, with a gain or a loss and a rewarded offer to
 * better it, and one at the end of a game, with the round totals and the wallet. A builder puts
 * the dialog component on the root, adds the pieces, hands the dialog references to those it will
 * change, and connects buttons and advertisements to its methods. The component must exist before
 * anything is connected to it.
 */
#include "ads/widgets/immersive_ad.h"
#include "ads/widgets/ui_native_ads.h"
#include "ads/widgets/ui_reward_ads_button.h"
#include "engine/render/mask.h"
#include "engine/widgets/layout_groups.h"
#include "game/rounds/dialogs/add_money_dialog.h"
#include "game/rounds/dialogs/glimmer_ui.h"
#include "game/rounds/dialogs/win_dialog.h"
#include "game/rounds/scene/screens.h"
#include "game/rounds/scene/tap_hint.h"
#include "game/shell/scene/shell_parts.h"
#include "ui/kit/effects.h"

using namespace kit;
using kivra::ads::UIRewardAdsButton;

namespace rounds_scene {
namespace {

/// The button switches its own node on and off with the advertisements, so a dialog shows and hides its parent.
UIRewardAdsButton& AddRewardButton(Node& parent, const std::string& name, ButtonFace face, Place place) {
  face.icon = kit::Art("glyph_video");
  // The outer node holds the position and the button sits at its centre, so `Parent()` of the
  // reward's node leads back to the outer one.
  Button& button = AddButton(AddNode(parent, name + "Offer", place), name, std::move(face), {{}, place.size});
  button.node->tag = "Ads";
  auto& reward = button.node->Add<UIRewardAdsButton>();
  reward.button = button;
  reward.action = name;
  return reward;
}

// The mask clips a light three times as high as the window, so its upper and lower ends stay out
// of sight. The window's size is read here, so it has to be stretched first.
void AddGlimmer(Node& frame) {
  Node& window = frame.AddChild("Glimmer").Stretch(Vec2(12));
  window.Add<Mask>();
  window.Add<GlimmerUI>().glimmer =
      AddImage(window, "Light", kit::Art("glow"), {{}, {220, window.Size().y * 3}}, Color::White().WithAlpha(0.3f))
          .node;
}

/// A gold frame round a large amount, which is returned.
Text& AddPrize(Node& parent, Place place) {
  Node& frame = *AddImage(parent, "Prize", kit::Art("panel_gold"), place).node;
  AddGlimmer(frame);
  return AddNumber(frame, "$ 0", {{}, {place.size.x - 90, 150}}, 124);
}

// The dialog after each drop

constexpr Vec2 kEmblemPosition{0, 545};
constexpr Vec2 kHeadlinePosition{0, 335};

// Shares its place with the loss decor and starts inactive, so the dialog can switch on the one
// that fits the result.
Node& AddGainDecor(Node& content) {
  Node& decor = content.AddChild("Gain").SetActive(false);
  AddGlow(decor, kEmblemPosition, 760, kGold.WithAlpha(0.45f));
  AddRays(decor, kEmblemPosition, 640);
  Bob(*AddIcon(decor, "Emblem", kit::Art("icon_cash"), {kEmblemPosition, Vec2(270)}).node, 14);
  ParticleEmitter& sparks = AddBurst(decor, kEmblemPosition, 420);
  // Ties the burst to activation: switching the decor on sets off the sparks without a call to the
  // emitter.
  sparks.playOnEnable = true;
  AddTitle(decor, "YOU WON!", {kHeadlinePosition, {800, 130}}, 108);
  return decor;
}

Node& AddLossDecor(Node& content) {
  Node& decor = content.AddChild("Loss").SetActive(false);
  AddGlow(decor, kEmblemPosition, 700, kLost.WithAlpha(0.3f));
  Bob(AddBall(decor, kEmblemPosition, 190, BallColor::Red), 14);
  AddHeading(decor, "YOU LOST", {kHeadlinePosition, {800, 130}}, 108).color = kIce;
  return decor;
}

// Holds references into the node tree, so it must not outlive the dialog's nodes.
struct Offer {
  UIRewardAdsButton& reward;
  Text& amount;
};

/// A rewarded button with a tag on it that says what it is worth.
Offer AddOffer(Node& content, AddMoneyDialog& dialog, const std::string& name, ButtonFace face, std::string worth) {
  // The place is fixed, so the doubling and the halving offer land on the same spot and would
  // cover each other if shown together.
  UIRewardAdsButton& reward = AddRewardButton(content, name, std::move(face), {{0, -225}, {680, 160}});
  reward.button->onClick.Connect(&dialog, &AddMoneyDialog::OnRewardAdsClick);
  reward.onAdsCanceled.Connect(&dialog, &AddMoneyDialog::OnRewardAdsCanceled);

  // A child of the button's node, so it comes and goes with the button.
  Image& tag = AddImage(*reward.node, "Worth", kit::Art("pill"), {{0, 140}, {680, 100}});
  tag.raycastTarget = true;
  tag.node->tag = "Ads";
  AlignLeft(AddQuiet(*tag.node, std::move(worth), {{-195, 0}, {200, 60}}, 38));
  Text& amount = AlignRight(AddNumber(*tag.node, "+$ 0", {{100, 0}, {390, 70}}, 58));
  amount.color = kWon;
  return {reward, amount};
}

kivra::ads::ImmersiveAd& AddTopAd(Node& content) {
  // Fully transparent but still a raycast target, so the area takes taps although this image draws
  // nothing visible.
  Image& area = AddImage(content, "ImmersiveAd", {}, {{0, 870}, {760, 120}}, Color::White().WithAlpha(0));
  area.raycastTarget = true;
  area.node->tag = "Ads";
  return area.node->Add<kivra::ads::ImmersiveAd>();
}

void BuildAddMoneyDialog(Node& root) {
  Popup& popup = root.Add<Popup>();
  Image& stage = AddStage(root);
  stage.raycastTarget = true;
  popup.backdrop = stage.node;
  Node& content = root.AddChild("Content").Stretch();
  popup.content = content;

  AddMoneyDialog& dialog = root.Add<AddMoneyDialog>();
  dialog.colorPositive = kWon;
  dialog.colorNegative = kLost;
  dialog.gainDecor = AddGainDecor(content);
  dialog.lossDecor = AddLossDecor(content);
  dialog.txtMoney = AddPrize(content, {{0, 130}, {860, 230}});
  dialog.continueBtn = AddTapHint(content, -390).node;

  const Offer doubling = AddOffer(content, dialog, "Double", {"DOUBLE IT", Tone::Gold, "Watch an ad"}, "You get");
  doubling.reward.onAdsRewarded.Connect(&dialog, &AddMoneyDialog::OnX2Reward);
  dialog.x2RewardBtn = doubling.reward.node->Parent();
  dialog.txtTotalAdsReward = doubling.amount;
  dialog.txtTotalAdsRewardContainer = doubling.amount.node->Parent();

  const Offer halving = AddOffer(content, dialog, "Halve", {"LOSE HALF", Tone::Blue, "Watch an ad"}, "You save");
  halving.reward.onAdsRewarded.Connect(&dialog, &AddMoneyDialog::OnDiv2Reward);
  dialog.div2RewardBtn = halving.reward.node->Parent();
  dialog.txtDivAdsReward = halving.amount;

  dialog.immersiveAds = AddTopAd(content);
  // Hangs on the root and not on `content`, so moving or scaling the content leaves the strip
  // where it is.
  dialog.nativeAds = AddNativeAd(root, "NativeAd", {{0, -600}, {1020, 220}}).Get<kivra::ads::UINativeAds>();
  // The strip below holds the one small advertisement that can show at a time.
  dialog.nativeAds->adsType = kivra::ads::NativeAdsType::MEDIUM;
}

// The dialog at the end of a game

Text& AddRoundRow(Node& panel, int round) {
  // Rows step down by 180 and are 156 high, which leaves 24 between them: round 1 sits at -40,
  // round 2 at -220 and round 3 at -400.
  Node& row = AddCard(panel, Format("Round{0}", round), {{0, 140.f - 180.f * static_cast<float>(round)}, {740, 156}});
  AddIcon(row, "Medal", Sprite(Format("art/rounds/title_round_{0}", round)), {{-285, 0}, Vec2(116)});
  AlignLeft(AddQuiet(row, Format("After round {0}", round), {{-135, 0}, {150, 100}}, 34));
  return AlignRight(AddNumber(row, "$ 0", {{140, 0}, {390, 90}}, 66));
}

void BuildWinDialog(Node& root) {
  const Dialog frame = MakeDialog(root, "YOUR WINNINGS", {920, 1320}, {0, 80});
  Node& panel = frame.panel;
  WinDialog& dialog = root.Add<WinDialog>();
  frame.popup.onShowStarted.Connect(&dialog, &WinDialog::ShowNative);

  AddGlow(panel, {0, 300}, 620, kGold.WithAlpha(0.4f));
  AddRays(panel, {0, 300}, 560);
  Bob(*AddIcon(panel, "Trophy", kit::Art("icon_trophy"), {{0, 290}, Vec2(320)}).node, 14);
  dialog.txtWin1 = AddRoundRow(panel, 1);
  dialog.txtWin2 = AddRoundRow(panel, 2);
  dialog.txtWin3 = AddRoundRow(panel, 3);
  dialog.txtDash = AddQuiet(panel, "", {{0, -540}, {740, 40}});

  dialog.txtWallet = AddPrize(panel, {{0, -60}, {760, 260}});
  // The amount moves down to make room for the caption above it. `SetY` gives back the text's
  // node, whose parent is the gold frame.
  AddQuiet(*dialog.txtWallet->node->SetY(-30).Parent(), "Into your wallet", {{0, 75}, {600, 50}}, 38);

  Node& buttons = AddNode(panel, "Buttons", {{0, -420}, {680, 340}});
  // The column places its children, so their own positions stay at zero. 160 + 26 + 150 = 336 fits
  // the node's height of 340.
  buttons.Add<ColumnLayout>(26.f);
  UIRewardAdsButton& doubling =
      AddRewardButton(buttons, "Double", {"DOUBLE IT", Tone::Gold, "Watch an ad"}, {{}, {680, 160}});
  doubling.onAdsRewarded.Connect(&dialog, &WinDialog::X2Reward);
  dialog.x2RewardBtn = doubling.node->Parent();
  Button& proceed = AddButton(buttons, "Continue", {"CONTINUE"}, {{}, {680, 150}});
  proceed.onClick.Connect(&dialog, &WinDialog::OnContinue);
  dialog.continueBtn = proceed.node;

  dialog.winFx = AddConfetti(root);
  // Inactive until the dialog wants it, so no confetti falls when the popup is built.
  dialog.winFx->node->SetActive(false);
}

}  // namespace

// Pairs each popup's name with the function that fills its root; a further money dialog needs its
// own line here.
void RegisterMoneyDialogs() {
  Popups::Register(AddMoneyDialog::kPopupName, BuildAddMoneyDialog);
  Popups::Register(WinDialog::kPopupName, BuildWinDialog);
}

}  // namespace rounds_scene
