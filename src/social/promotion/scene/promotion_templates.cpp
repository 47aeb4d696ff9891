/*
 * Builds the node trees of two cross-promotion screens in code and hands the finished widgets to
 * the components that run them. Each builder lays out the visible parts first and adds the
 * component last, filling its references in the callback given to AddWith. Those references must
 * be in place by the time OnCreate runs, since UIGameSelectionInfo::OnCreate uses its two buttons
 * without a check. The promotion panel also connects its buttons to the manager, which therefore
 * has to exist before them.
 */
#include "social/promotion/scene/promotion_templates.h"

#include "engine/storage/resources.h"
#include "ui/kit/effects.h"

namespace kit {
namespace {

using namespace kivra;

constexpr int kStars = 5;
constexpr Vec2 kCardSize{960, 720};
constexpr Vec2 kImageSize{640, 360};
constexpr Vec2 kVideoSize{900, 506};
constexpr float kEntranceSeconds = 0.25f;

/// The panel scales in each time it is shown, as the dialogs do.
class PanelEntrance final : public Component {
 public:
  void OnEnable() override {
    // Going back to 0.85 gives every showing the same distance to grow; otherwise a second one
    // would start at full size and not move.
    node->SetScale(0.85f);
    Tween::Scale(Ref<Node>(node), 1.f, kEntranceSeconds).Ease(Ease::OutBack).Unscaled().Link(this);
  }
};

UIGameRankPoint& AddStars(Node& parent, Place place) {
  Node& row = AddNode(parent, "Stars", place);
  // A row 240 wide gives a step of 48: the stars sit at -96, -48, 0, 48 and 96, each 43.2 wide.
  const float step = place.size.x / kStars;
  std::vector<Ref<Image>> stars;
  for (int i = 0; i < kStars; ++i) {
    const Place star{{(i - (kStars - 1) / 2.f) * step, 0}, Vec2(step * 0.9f)};
    // The dim star shares its place with the bright one added after it, and shows where the bright
    // one is not filled.
    AddIcon(row, "Empty", Art("icon_star"), star, kNight.WithAlpha(0.55f));
    stars.emplace_back(AddIcon(row, "Star", Art("icon_star"), star));
  }
  return row.AddWith<UIGameRankPoint>([&](UIGameRankPoint& rank) {
    rank.stars = std::move(stars);
    // UIGameRankPoint::OnCreate returns early when the list is already set, so the fill method has
    // to be set here.
    for (const Ref<Image>& star : rank.stars) star->fillMethod = FillMethod::Horizontal;
  });
}

UIGameSelectionInfo& AddGameCard(Node& parent, std::string name, Vec2 position) {
  Node& card = AddCard(parent, std::move(name), {position, kCardSize});
  // Places the picture 24 below the card's top edge: 360 - 24 - 180 = 156. The frame is 16 larger,
  // a border of 8 on each side.
  constexpr float kImageY = kCardSize.y / 2 - 24 - kImageSize.y / 2;
  AddWell(card, "Frame", {{0, kImageY}, kImageSize + Vec2(16)});
  Image& image = AddImage(card, "Image", {}, {{0, kImageY}, kImageSize});
  image.preserveAspect = true;

  // Comes to 156 - 180 - 90 = -114, the middle of the icon; the title goes 30 above it and the
  // stars 36 below.
  constexpr float kRowY = kImageY - kImageSize.y / 2 - 90;
  AddGlow(card, {-370, kRowY}, 230, kGoldLight.WithAlpha(0.18f));
  Image& icon = AddIcon(card, "Icon", {}, {{-370, kRowY}, Vec2(136)});
  Text& title = AlignLeft(AddHeading(card, "", {{40, kRowY + 30}, {620, 64}}, 52));
  // Centred at -150 and 240 wide, the stars begin at -270, which is also the left edge of the
  // title.
  UIGameRankPoint& stars = AddStars(card, {{-150, kRowY - 36}, {240, 50}});

  constexpr float kButtonY = -kCardSize.y / 2 + 90;
  Button& policy = AddButton(card, "Policy", {"PRIVACY", Tone::Dark}, {{-300, kButtonY}, {300, 124}});
  Button& store =
      AddButton(card, "Store", {"Google Play", Tone::Mint, "", Art("glyph_play")}, {{150, kButtonY}, {520, 136}});
  // The two platform nodes stay unset, which UIGameSelectionInfo::OnCreate allows for.
  return card.AddWith<UIGameSelectionInfo>([&](UIGameSelectionInfo& info) {
    info.nameText = title;
    info.storeText = LabelOf(store);
    info.gameIcon = icon;
    info.gameImage = image;
    info.openButton = store;
    info.policyButton = policy;
    info.rankPoint = stars;
  });
}

}  // namespace

UIGameSelection& AddGameSelection(Node& parent, Place place) {
  Node& screen = AddNode(parent, "GameSelection", place);
  // Shares the spare height equally above, between and below the cards. A height of 1480 leaves
  // 40, so each gap is about 13.3 and the cards sit at about 366.7 and -366.7. A place too low for
  // both gives a gap of 0 and the cards touch.
  const float gap = std::max(place.size.y - 2 * kCardSize.y, 0.f) / 3;
  UIGameSelectionInfo& first = AddGameCard(screen, "Game1", {0, kCardSize.y / 2 + gap / 2});
  UIGameSelectionInfo& second = AddGameCard(screen, "Game2", {0, -kCardSize.y / 2 - gap / 2});
  return screen.AddWith<UIGameSelection>([&](UIGameSelection& selection) {
    selection.game1 = first;
    selection.game2 = second;
  });
}

IGPManager& AddCrossPromotion(Node& canvas) {
  Node& root = AddNode(canvas, "CrossPromotion", {});
  root.Stretch();
  // The player's node sits beside the panel, not under it.
  Node& player = root.AddChild("VideoPlayer");

  Node& panel = root.AddChild("PnlCrossPromote");
  panel.Stretch();
  AddDimmer(panel);
  Node& dialog = AddPanel(panel, "Panel", {{0, 60}, {1000, 1180}});
  dialog.Get<Image>()->raycastTarget = true;
  dialog.Add<PanelEntrance>();
  AddTitle(dialog, "NEW FROM OUR STUDIO", {{0, -92}, {820, 90}, Anchor::kTop}, 64);
  AddWell(dialog, "Screen", {{0, 150}, kVideoSize + Vec2(24)});
  Image& video = AddImage(dialog, "Video", {}, {{0, 150}, kVideoSize});
  video.preserveAspect = true;
  Text& name = AddHeading(dialog, "", {{0, -175}, {860, 90}}, 64);
  Text& slogan = AddBody(dialog, "", {{0, -265}, {860, 110}});
  slogan.color = kQuiet;
  Button& play = AddButton(dialog, "PlayPromoted", {"PLAY FREE", Tone::Gold, "", Art("glyph_play")},
                           {{0, 135}, {560, 150}, Anchor::kBottom});
  Button& close = AddCloseButton(dialog);

  VideoPlayer& videoPlayer = player.AddWith<VideoPlayer>([&](VideoPlayer& each) {
    each.target = video;
    each.loop = true;
  });
  IGPManager& manager = root.AddWith<IGPManager>([&](IGPManager& each) {
    // Loaded before the references are assigned, so that the settings cannot replace the widgets
    // built here.
    Resources::Load(kCrossPromotionSettings, each);
    each.pnlCrossPromote = panel;
    each.videoPlayer = videoPlayer;
    each.txtGameName = name;
    each.txtGamePromotion = slogan;
  });
  play.onClick.Connect(&manager, &IGPManager::GoToStore);
  close.onClick.Connect(&manager, &IGPManager::Hide);
  return manager;
}

}  // namespace kit
