/*
 * Builds the menu of the rounds mode: a canvas, a view that waits for the boot's event, and the
 * first screen inside it. Showing the view leads MainMenuView to lift the loading cover, and the
 * buttons call the WelcomeView that is created along the way. All that the player reads or presses
 * hangs from one content node, which is handed, with the band for the banner, to the component
 * that makes room for advertising.
 */
#include "engine/screens/messages.h"
#include "game/shell/ads/mod_size_screen_for_ads.h"
#include "game/shell/find_camera.h"
#include "game/shell/menu/loading_fade_control.h"
#include "game/shell/menu/main_menu_view.h"
#include "game/shell/menu/menu_labels.h"
#include "game/shell/menu/profile_badge.h"
#include "game/shell/menu/welcome_view.h"
#include "game/shell/scene/shell_parts.h"
#include "game/shell/scene/shell_scene.h"
#include "ui/kit/effects.h"

using namespace kit;

namespace {

/// Over everything of the rounds mode but its popups.
constexpr Sorting kMenuSorting{SortingLayer::Views, 50};
constexpr float kTopBarY = -96;
constexpr float kTopBarHeight = 100;

// The member pointer lets each entry carry its own action, so that one loop can build and connect
// every button.
struct ModeButton {
  const char* name;
  void (WelcomeView::*play)();
  const char* label;
  const char* caption;
  const char* icon;
  Tone tone;
};
// In the order on the screen, from the top down. Whichever entry comes first also gets the shine.
constexpr std::array kModeButtons{
    ModeButton{"Playiq85", &WelcomeView::Playiq85, "PLAY", "3 opening questions", "glyph_play", Tone::Mint},
    ModeButton{"Playiq110", &WelcomeView::Playiq110, "PLAY HARDER", "Watch an ad to start", "glyph_video", Tone::Blue},
    ModeButton{"PlayiqVIP", &WelcomeView::PlayiqVIP, "VIP", "5 opening questions", "glyph_crown", Tone::Gold},
    ModeButton{"PlayBrevano", &WelcomeView::PlayBrevano, "TORVANE", "Pick a case, drop the balls", "glyph_case",
               Tone::Violet},
};

/// Springs its node in each time the view appears.
class Entrance final : public Component {
 public:
  explicit Entrance(float delay) : delay(delay) {}

  void OnEnable() override {
    // If the view is hidden and shown again during the spring, the earlier tweens would otherwise
    // work against the reset below.
    Tween::KillAll(node);
    node->SetScale(0.8f).alpha = 0;
    // Unscaled, as the node is at alpha 0 by now and would stay invisible while the time scale is
    // 0.
    Tween::Scale(node, 1, 0.45f).Ease(Ease::OutBack).Delay(delay).Unscaled();
    Tween::Fade(node, 1, 0.2f).Delay(delay).Unscaled();
  }

 private:
  float delay;
};

void AddProfile(Node& parent) {
  const Place place{{244, kTopBarY}, {400, kTopBarHeight}, Anchor::kTopLeft};
  Node& pill = *AddImage(parent, "Profile", Art("pill"), place).node;
  ProfileBadge& badge = pill.Add<ProfileBadge>();
  badge.avatar = AddAvatar(pill, "Avatar", 0, {-152, 0}, 124);
  badge.crown = AddIcon(pill, "Crown", Art("icon_crown"), {{-190, 54}, Vec2(62)}).node->SetRotation(28);
  Text& name = AlignLeft(AddHeading(pill, "", {{50, 0}, {252, 64}}, 44));
  // A stored name is shown as it is: tags in it are not interpreted, and a long one stays on one
  // line.
  name.richText = name.wrap = false;
  badge.nameLabel = name;
  MakeButton(pill).onClick.Connect(&badge, &ProfileBadge::ChooseAvatar);
}

void AddTopBar(Node& parent, WelcomeView& view) {
  AddProfile(parent);
  Text& wallet =
      AddCounter(parent, "Wallet", Art("icon_cash"), {{-393, kTopBarY}, {430, kTopBarHeight}, Anchor::kTopRight});
  wallet.node->Add<UIMoneyMenu>().txtMoneyMenu = wallet;
  AddRoundButton(parent, "Settings", Art("glyph_gear"), {{-94, kTopBarY}, Vec2(kTopBarHeight + 8), Anchor::kTopRight})
      .onClick.Connect(&view, &WelcomeView::OpenSettings);
}

void AddMatchCount(Node& logo) {
  Text& label = AddBody(AddWell(logo, "Matches", {{0, -178}, {460, 76}}), "", {{}, {400, 56}}, 38);
  label.font = Font::BodyBold;
  label.wrap = false;
  label.node->Add<UIMatchPlayed>().txtMatchPlayed = label;
}

void AddModeButtons(Node& parent, WelcomeView& view) {
  constexpr Vec2 kSize{820, 164};
  constexpr float kPitch = 184;
  constexpr float kFirstY = 738;
  constexpr float kStagger = 0.07f;

  for (int i = 0; i < std::ssize(kModeButtons); ++i) {
    const ModeButton& mode = kModeButtons[i];
    // Measured up from the bottom edge: 738, 554, 370 and 186. The pitch leaves 20 between buttons
    // that are 164 high.
    Node& row = AddNode(parent, "Mode", {{0, kFirstY - i * kPitch}, kSize, Anchor::kBottom});
    // The entrance sits on a wrapper, so its scaling and its KillAll do not touch the button's own
    // node. The last of the four rows starts 0.21 seconds after the first.
    row.Add<Entrance>(i * kStagger);
    Button& button = AddButton(row, mode.name, {mode.label, mode.tone, mode.caption, Art(mode.icon)}, {{}, kSize});
    button.onClick.Connect(&view, mode.play);
    if (i == 0) button.node->Add<Shine>().pauseSeconds = 2.4f;
  }
}

void BuildWelcomeView(Node& node, ModSizeScreenForAds& bannerRoom) {
  WelcomeView& view = node.Stretch().Add<WelcomeView>();
  AddStage(node).raycastTarget = true;

  Node& band = node.AddChild("BannerArea").SetAnchors(Anchor::kBottomLeft, Anchor::kBottomRight);
  // With its pivot at the bottom, the band grows upwards from the screen's edge.
  band.SetPivot(Anchor::kBottom).Add<Image>(Sprite(), kNight);
  Node& content = node.AddChild("Content").Stretch();
  bannerRoom.adsRect = band;
  bannerRoom.viewRect = content;

  AddMatchCount(AddLogo(content, {0, -715}, Anchor::kTop));
  AddTopBar(content, view);
  AddModeButtons(content, view);
  AddVersion(content, 56);
}

}  // namespace

void BuildMainMenu(Node& roundsSet) {
  Node& canvas = Canvas::Create(roundsSet, "MenuCanvas", kMenuSorting);
  canvas.Add<FindCamera>().cameraName = kRoundsCamera;
  auto& bannerRoom = canvas.Add<ModSizeScreenForAds>();
  bannerRoom.isHideAdsBegin = true;
  bannerRoom.bannerHeight = kBannerHeight;

  Node& menu = canvas.AddChild("MainMenu").Stretch();
  View& view = menu.Add<View>();
  // The loading cover does the fading, so the view can appear at once behind it.
  view.transition = Transition::None;
  // Shown any earlier, it would ask the cover to lift before the cover is up.
  view.showAtStart = false;
  // The cover goes up on this same event. Whichever listener runs first, the quarter second that
  // MainMenuView waits lets the cover be up before it is asked to lift.
  GameEvents::Named(LoadingFadeControl::kGoToMain).Connect(view, [&view](const std::string&) { view.Show(); });
  menu.Add<MainMenuView>();

  BuildWelcomeView(menu.AddChild("WelcomeView"), bannerRoom);
}
