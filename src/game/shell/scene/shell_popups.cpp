/*
 * Builds the shell's popups and registers a builder for each under its popup's name. A builder
 * receives a root node, lays out the screen or dialog under it, adds the component that runs the
 * popup and hands that component the nodes and buttons it works with. RegisterShellPopups covers
 * them all and gives the loading popup the splash as its look, while RegisterFakeLoading registers
 * that popup alone with a look of the caller's choice.
 */
#include "game/shell/data/player_save_data.h"
#include "game/shell/dialogs/avatar_choose_dialog.h"
#include "game/shell/dialogs/fake_loading_popup.h"
#include "game/shell/dialogs/iap_loading_popup.h"
#include "game/shell/dialogs/no_internet_popup.h"
#include "game/shell/dialogs/rating_dialog.h"
#include "game/shell/dialogs/storage_notice_popup.h"
#include "game/shell/dialogs/vip_dialog.h"
#include "game/shell/scene/shell_parts.h"
#include "game/shell/scene/shell_scene.h"
#include "store/widgets/ui_iap_button.h"
#include "store/widgets/ui_iap_restore.h"
#include "ui/kit/effects.h"
#include "ui/scene/widget_templates.h"

using namespace kit;

namespace {

// The VIP package in GameAssets/IAPPackageAsset.json.
constexpr int kVipGroup = 301;
constexpr int kVipPackage = 3001;

// Places a dim star with a hidden filled one on it. Five stars are centred on index 2: index 0
// lies at (0 - 2) * 150 = -300 and index 4 at 300. Buttons join buttonList in the order of the
// calls, so the list runs from the lowest star to the highest.
void AddStar(RatingDialog& rating, Node& panel, int index) {
  constexpr float kPitch = 150;
  const Place place{{(index - 2) * kPitch, -10}, Vec2(136)};
  Node& node = *AddIcon(panel, Format("Star{0}", index + 1), Art("glyph_star"), place, kRim.WithAlpha(0.45f)).node;
  Node& filled = AddIcon(node, "Filled", Art("icon_star"), {{}, Vec2(148)}).node->SetActive(false);

  Button& button = MakeButton(node);
  rating.buttonList.push_back(button);
  button.onClick.Connect(rating, [&rating, &button, &filled] {
    rating.OnClickStar(button);
    // Finishes a punch that is still running, so that quick taps do not start the next one from a
    // scale in between.
    Tween::KillAll(filled, /*complete=*/true);
    Tween::PunchScale(filled, Vec2(0.3f), 0.35f).Unscaled();
  });
}

void BuildRatingDialog(Node& root) {
  Node& panel = MakeDialog(root, "HAVING FUN?", {900, 760}).panel;
  RatingDialog& rating = root.Add<RatingDialog>();
  AddBody(panel, "Tell us how you like Quendel.", {{0, 155}, {760, 70}});
  for (int i = 0; i < 5; ++i) AddStar(rating, panel, i);
  AddButton(panel, "Submit", {"SUBMIT"}, {{0, -230}, {560, 150}}).onClick.Connect(&rating, &RatingDialog::OnSubmitRate);
  AddCloseButton(panel).onClick.Connect(&rating, &RatingDialog::Hide);
}

void AddAvatarChoice(AvatarChooseDialog& picker, Node& panel, int index) {
  constexpr int kColumns = 3;
  constexpr Vec2 kPitch{250, 226};
  constexpr float kDiameter = 196;
  // The integer division comes first and gives the row. Index 4 is in column 1 of row 1, so x is 0
  // and y is 385 - 226 = 159.
  const Vec2 position{(index % kColumns - 1) * kPitch.x, 385 - index / kColumns * kPitch.y};
  // Read once while the popup is built, so the marks below show the choice as it was at that
  // moment.
  const bool chosen = index == PlayerSaveData::Ins()->randomAvatar;

  Node& cell = AddNode(panel, Format("Avatar{0}", index), {position, Vec2(kDiameter)});
  if (chosen) {
    AddGlow(cell, {}, kDiameter * 1.9f, kGold);
    // The ring is 22 wider than the picture, which leaves a gold edge of 11 all round. It is added
    // before the picture so as to lie behind it; the tick comes after, to lie on top.
    AddImage(cell, "Ring", Art("circle"), {{}, Vec2(kDiameter + 22)}, kGold);
  }
  Image& face = AddAvatar(cell, "Picture", index, {}, kDiameter);
  if (chosen) {
    Node& tick = *AddImage(cell, "Chosen", Art("circle"), {{74, -70}, Vec2(66)}, kGold).node;
    AddIcon(tick, "Tick", Art("glyph_check"), {{}, Vec2(44)}, kGoldShadow);
  }
  // The caller counts up from 0, so a face's position in this list is its avatar index.
  picker.avatarList.push_back(face);
  MakeButton(cell).onClick.Connect(picker, [&picker, &face] { picker.OnChooseAvatar(face); });
}

void BuildAvatarChooseDialog(Node& root) {
  Node& panel = MakeDialog(root, "PICK YOUR FACE", {900, 1380}).panel;
  AvatarChooseDialog& picker = root.Add<AvatarChooseDialog>();
  for (int i = 0; i < PlayerSaveData::kAvatarCount; ++i) AddAvatarChoice(picker, panel, i);
  picker.adsContainer = AddNode(root, "AdsArea", kSmallNativePlace);
  AddCloseButton(panel).onClick.Connect(&picker, &AvatarChooseDialog::Close);
}

void AddPerk(Node& panel, float y, const char* glyph, std::string heading, std::string detail) {
  Node& card = AddCard(panel, "Perk", {{0, y}, {780, 140}});
  AddIcon(card, "Icon", Art(glyph), {{-310, 0}, Vec2(76)}, kGoldLight);
  AlignLeft(AddHeading(card, std::move(heading), {{60, 26}, {600, 54}}, 44));
  AlignLeft(AddQuiet(card, std::move(detail), {{60, -28}, {600, 44}}, 32));
}

void BuildVipDialog(Node& root) {
  Node& panel = MakeDialog(root, "BECOME A VIP", {900, 1280}).panel;
  VipDialog& offer = root.Add<VipDialog>();
  AddRays(panel, {0, 310}, 520);
  Bob(*AddIcon(panel, "Crown", Art("icon_crown"), {{0, 305}, Vec2(260)}).node, 14);
  // Cards are 140 high and 156 apart, which leaves 16 between them.
  AddPerk(panel, 60, "glyph_crown", "VIP GAMES", "A longer game with more to win");
  AddPerk(panel, -96, "glyph_shield", "NO INTERRUPTIONS", "Only the ads you choose to watch");
  AddPerk(panel, -252, "glyph_speed", "FASTER ROUNDS", "Shorter waits between rounds");

  Button& buy = AddButton(panel, "BuyVip", {"BUY", Tone::Gold, "Pay once, keep it for good"}, {{0, -470}, {640, 170}});
  buy.node->Add<Shine>();
  buy.onClick.Connect(&offer, &VipDialog::OnBuyVip);
  auto& package = buy.node->Add<kivra::UIIAPButton>();
  package.packageId = {kVipGroup, kVipPackage};
  package.priceText = LabelOf(buy);

  offer.restoreBtn = AddButton(root, "Restore", {"RESTORE", Tone::Dark}, {{0, -680}, {400, 120}}).node;
  offer.restoreBtn->Add<kivra::UIIAPRestore>();
  AddCloseButton(panel).onClick.Connect(&offer, &VipDialog::Hide);
}

// The dialog gets no button, so nothing in this layout lets the player close it.
void BuildIAPLoading(Node& root) {
  Node& panel = MakeDialog(root, "ONE MOMENT", {760, 560}).panel;
  root.Add<IAPLoadingPopup>();
  AddSpinner(panel, {0, -10}, 150);
  AddQuiet(panel, "Waiting for the store", {{0, -175}, {640, 60}}, 40);
}

void BuildFakeLoading(Node& root, const Template::Builder& dress) {
  // It fades in but leaves at a stroke: what is behind it changes only once it has hidden, and must not show before.
  Popup& popup = root.Add<Popup>();
  // An empty node stands in as the popup's content, so the real screen is faded by the tween below
  // and not as content.
  popup.content = root.AddChild("Nothing");
  popup.hideSeconds = 0;
  Node& screen = root.AddChild("Screen").Stretch();
  screen.alpha = 0;
  Tween::Fade(screen, 1, popup.showSeconds).Unscaled();

  auto& loading = root.Add<Brevano::FakeLoadingPopup>();
  // The look goes in before the bar, so that the bar lies over it.
  dress(screen);
  loading.progressor = AddPercentBar(screen, "Progress", kSplashBarPlace);
  // A child of the root, so the screen's alpha does not apply to it.
  loading.nativeAds = AddNativeAd(root, "NativeAd", kBigNativePlace);
}

void BuildNoInternet(Node& root) {
  root.tag = "GUI";  // Or taps on it would reach the drop board.
  Node& panel = MakeDialog(root, "NO CONNECTION", {880, 860}).panel;
  AddGlow(panel, {0, 115}, 460, kRim.WithAlpha(0.7f));
  Pulse(*AddIcon(panel, "Icon", Art("glyph_offline"), {{0, 115}, Vec2(230)}, kIce).node);
  AddBody(panel, "Check your internet connection. The game goes on as soon as it is back.", {{0, -100}, {720, 130}});
  root.Add<Brevano::NoInternetPopup>().CloseButton =
      AddButton(panel, "Close", {"TRY AGAIN", Tone::Blue}, {{0, -290}, {560, 150}});
}

void BuildStorageNotice(Node& root) {
  root.tag = "GUI";  // Or taps on it would reach the drop board.
  Node& panel = MakeDialog(root, "SAVED PROGRESS", {880, 860}).panel;
  AddGlow(panel, {0, 165}, 360, kRim.WithAlpha(0.7f));
  AddIcon(panel, "Icon", Art("glyph_shield"), {{0, 165}, Vec2(170)}, kIce);
  auto& notice = root.Add<StorageNoticePopup>();
  // Starts empty because the text differs each time: StorageNoticeHandler puts it together and
  // passes it to StorageNoticePopup::Show.
  notice.message = AddBody(panel, "", {{0, -60}, {740, 250}}, 38);
  notice.CloseButton = AddButton(panel, "Close", {"OK", Tone::Blue}, {{0, -290}, {560, 150}});
}

}  // namespace

void RegisterFakeLoading(Template::Builder dress) {
  // `dress` is captured by copy because the builder can run long after this call has returned.
  Popups::Register(Brevano::FakeLoadingPopup::kPopupName, [dress](Node& root) { BuildFakeLoading(root, dress); });
}

void RegisterShellPopups() {
  RegisterFakeLoading(AddSplash);
  Popups::Register(RatingDialog::kPopupName, BuildRatingDialog);
  Popups::Register(AvatarChooseDialog::kPopupName, BuildAvatarChooseDialog);
  Popups::Register(VipDialog::kPopupName, BuildVipDialog);
  Popups::Register(IAPLoadingPopup::kPopupName, BuildIAPLoading);
  Popups::Register(Brevano::NoInternetPopup::kPopupName, BuildNoInternet);
  Popups::Register(StorageNoticePopup::kPopupName, BuildStorageNotice);
}
