/*
 * Builds the node trees of the season pass screen and of the battle pass tile. The builders lay
 * out images, labels and buttons, then hand the nodes to widget components, which are left to fill
 * and switch them. The screen stacks three header blocks above a recycling list, whose rows come
 * from `BuildLevelCell` and `BuildFinalCell` through templates. Positions are centres relative to
 * the parent, or to its top edge under `Anchor::kTop`, with y growing upwards.
 */
#include "features/seasonpass/scene/season_templates.h"

#include "core/sound/soundy_player.h"
#include "engine/tween/animator.h"
#include "engine/widgets/localized_text.h"
#include "features/collect/scene/collect_templates.h"
#include "features/seasonpass/widgets/ui_battle_pass_cells.h"
#include "features/seasonpass/widgets/ui_battle_pass_progress.h"
#include "features/seasonpass/widgets/ui_battle_pass_reward.h"
#include "ui/kit/effects.h"
#include "ui/scene/reward_templates.h"
#include "ui/scene/widget_templates.h"

namespace kit {
namespace {

using namespace kivra;

// The row heights also go to the scroller as its cell sizes, so that the list's steps match the
// rows the builders make.
constexpr float kRowHeight = 210;
constexpr float kFinalRowHeight = 300;
// Fits a row 1000 wide: a node centred 290 from the middle spans 100 to 480, clear of the level
// disc of 116 and 20 short of the edge.
constexpr Vec2 kNodeSize{380, 184};
constexpr float kNodeX = 290;
// Inside a node, the tile of 140 spans -158 to -18 and the button of 170 spans 11 to 181, both
// within the half width of 190.
constexpr float kTileX = -88;
constexpr float kStateX = 96;
/// Above the list.
constexpr float kHeaderHeight = 440;

/// A label whose text is a term with parameters.
LocalizedText& Localize(Text& label, std::string term) { return label.node->Add<LocalizedText>(std::move(term)); }

/// Grows into place the first time its row comes into sight.
TweenPlayer& AddShowAnimation(Node& node) {
  // The first function sets the start state and returns the tween: the scale overshoots 1 and
  // settles at 0.35 s, after the fade has ended at 0.25 s. The second puts the node straight into
  // the end state. Both hold the node by reference, which works because the player sits on that
  // same node.
  return node.Add<TweenPlayer>().Add(
      "Show",
      [&node] {
        node.SetScale(0.82f).alpha = 0;
        return Tween::Sequence(node)
            .Join(Tween::Scale(node, 1, 0.35f).Ease(Ease::OutBack))
            .Join(Tween::Fade(node, 1, 0.25f));
      },
      [&node] { node.SetScale(1).alpha = 1; });
}

// A reward of a level: its tile on the left, its state on the right.

template <class Kind>
Kind& AddRewardNode(Node& parent, std::string name, float x, bool premium) {
  // `premium` picks only the plate; the two sides share the rest. `Kind` must have the fields
  // filled below.
  Node& root = AddNode(parent, std::move(name), {{x, 0}, kNodeSize});
  AddImage(root, "Plate", Art(premium ? "panel" : "card"), {{}, kNodeSize});
  return root.AddWith<Kind>([&](Kind& node) {
    // The waiting, locked and claimed nodes each hold the look of one state. All three are left
    // active here and handed to the component to switch.
    Node& waiting = AddNode(root, "Waiting", {{}, kNodeSize});
    AddGlow(waiting, {kTileX, 0}, 250, kGoldLight.WithAlpha(0.55f));
    AddImage(waiting, "Rim", Art("rounded_outline"), {{}, kNodeSize - Vec2(6)}, kGold);
    node.claimNode = waiting;
    node.claimButton = AddButton(waiting, "Claim", {"TXT_SEASON_CLAIM", Tone::Gold}, {{kStateX, 0}, {170, 120}});
    node.claimButton->disabledAlpha = 0.4f;

    node.reward = AddRewardList(root, {{kTileX, 0}, Vec2(140)});

    Node& locked = AddNode(root, "Locked", {{}, kNodeSize});
    // Covers the tile with 3 to spare on each side, and takes no input, so that it does not keep
    // touches from the tile beneath.
    AddImage(locked, "Shade", Art("rounded"), {{kTileX, 0}, Vec2(146)}, kNight.WithAlpha(0.55f)).node->takesInput =
        false;
    AddIcon(locked, "Lock", Art("glyph_lock"), {{kStateX, 0}, Vec2(64)}, kQuiet);
    node.lockedNode = locked;

    Node& claimed = AddNode(root, "Claimed", {{kStateX, 0}, {170, 120}});
    AddIcon(claimed, "Check", Art("glyph_check"), {{0, 18}, Vec2(64)}, kMint);
    AddQuiet(claimed, "TXT_SEASON_CLAIMED", {{0, -38}, {170, 40}}, 30);
    node.claimedNode = claimed;
  });
}

void BuildLevelCell(Node& root) {
  root.SetSize({1000, kRowHeight});
  auto& cell = root.Add<UIBattlePassCell>();
  // As high as the row, so that the tracks of neighbouring rows join into one line.
  AddImage(root, "Track", Art("pill"), {{}, {18, kRowHeight}}, kRim.WithAlpha(0.45f));
  Node& latest = AddNode(root, "Latest", {{}, Vec2(0)});
  AddGlow(latest, {}, 280, kGoldLight.WithAlpha(0.8f));
  cell.lastestUnlockNode = latest.SetActive(false);
  AddImage(root, "Stop", Art("circle"), {{}, Vec2(116)}, kPanel);
  AddImage(root, "Ring", Art("ring"), {{}, Vec2(116)}, kRim);

  // Repeats the track, stop and ring in gold over the dim ones, so that switching on this one node
  // recolours the row's whole stretch.
  Node& passed = AddNode(root, "Passed", {{}, {116, kRowHeight}});
  AddImage(passed, "Track", Art("pill"), {{}, {18, kRowHeight}}, kGold);
  AddImage(passed, "Stop", Art("circle"), {{}, Vec2(116)}, kGold);
  AddImage(passed, "Ring", Art("ring"), {{}, Vec2(116)}, kGoldLight);
  cell.unlockNode = passed.SetActive(false);

  // Added after both sets, so that the number stays on top of either.
  cell.levelText = AddHeading(root, "", {{0, 2}, {90, 60}}, 52);
  cell.levelText->outline = {5, kNight};
  cell.reward = AddRewardNode<UIBattlePassReward>(root, "Free", -kNodeX, false);
  cell.premiumReward = AddRewardNode<UIBattlePassReward>(root, "Premium", kNodeX, true);
  cell.showAnimations = {AddShowAnimation(root)};
}

void BuildFinalCell(Node& root) {
  constexpr Vec2 kCard{960, 260};
  root.SetSize({1000, kFinalRowHeight});
  auto& cell = root.Add<UIBattlePassFinalCell>();
  Node& glow = AddNode(root, "Due", {{}, kCard});
  // Centred on the reward tile, which has the same x of -330 in the card.
  AddRays(glow, {-330, 0}, 420);
  cell.highlightNode = glow.SetActive(false);

  Node& card = AddNode(root, "Final", {{}, kCard});
  AddImage(card, "Plate", Art("panel"), {{}, kCard});
  AddImage(card, "Rim", Art("rounded_outline"), {{}, kCard - Vec2(8)}, kGold);
  cell.reward = card.AddWith<UIBattlePassFinalReward>([&](UIBattlePassFinalReward& node) {
    node.reward = AddRewardList(card, {{-330, 0}, Vec2(180)});
    // Title and hint share a left edge at -170, from 110 - 280 and 15 - 185. The hint is narrower
    // and ends at 200, before the button that begins at 235.
    AlignLeft(AddTitle(card, "TXT_SEASON_FINAL", {{110, 60}, {560, 80}}, 60));
    Text& hint = AlignLeft(AddQuiet(card, "", {{15, -50}, {370, 110}}, 32));
    // Read once, as the row is built. Without a final level the hint gets 0.
    const auto& finalLevel = ArenaAsset::Require().finalLevel;
    Localize(hint, "TXT_SEASON_FINAL_HINT")
        .SetParameter("exp", std::to_string(finalLevel ? finalLevel->requireValue : 0));

    // Holds the button, so that hiding this node hides the claim too. The cell's own
    // `highlightNode` is another one, the rays behind the card.
    Node& due = AddNode(card, "ClaimNode", {{335, -62}, {200, 120}});
    node.claimButton = AddButton(due, "ClaimFinal", {"TXT_SEASON_CLAIM", Tone::Mint}, {{}, {200, 120}});
    node.highlightNode = due.SetActive(false);
  });
  cell.showAnimations = {AddShowAnimation(root)};
}

// The top of the screen

void AddSeason(Node& root) {
  Node& top = AddNode(root, "Season", {{0, -70}, {1000, 140}, Anchor::kTop});
  auto& season = top.Add<UIBattlePassSeason>();
  season.seasonText = AddTitle(top, "", {{0, 18}, {900, 96}}, 84);
  Localize(*season.seasonText, "TXT_SEASON_NUMBER");
  AddQuiet(top, "TXT_SEASON_ENDS_IN", {{-120, -62}, {240, 50}}, 34).color = kQuiet;
  season.countDownTime = AddCountDown(top, "Clock", {{140, -62}, {300, 60}});
}

void AddLevelBar(Node& root) {
  Node& panel = AddPanel(root, std::string(UIBattlePassProgress::kName), {{0, -250}, {1000, 190}, Anchor::kTop});
  auto& progress = panel.Add<UIBattlePassProgress>();
  Node& badge = AddNode(panel, "Level", {{-390, 0}, Vec2(150)});
  AddGlow(badge, {}, 240, kGold.WithAlpha(0.45f));
  AddIcon(badge, "Star", Art("icon_star"), {{}, Vec2(150)});
  progress.levelText = AddHeading(badge, "", {{0, -4}, {80, 56}}, 50);
  progress.levelText->outline = {5, kGoldShadow};

  // The heading, the bar and the text under it share x and width, so their left edges line up at
  // -270, right of the badge that ends at -315.
  AlignLeft(AddHeading(panel, "TXT_SEASON_LEVEL_UP", {{80, 46}, {700, 52}}, 40));
  progress.progress = AddProgress(panel, "Bar", {{80, -8}, {700, 56}});
  progress.requireText = AlignLeft(AddQuiet(panel, "", {{80, -62}, {700, 44}}, 32));
  Localize(*progress.requireText, "TXT_SEASON_TO_GO");
}

void AddColumnHeads(Node& root) {
  // `kNodeX` centres the free head over the rows' free column. The strip ends at -425, 15 above
  // the list.
  Node& heads = AddNode(root, "Sides", {{0, -390}, {1000, 70}, Anchor::kTop});
  AddHeading(heads, "TXT_SEASON_FREE", {{-kNodeX, 0}, {300, 56}}, 44).color = kQuiet;
  AddIcon(heads, "Crown", Art("icon_crown"), {{kNodeX - 130, 0}, Vec2(60)});
  AddHeading(heads, "TXT_SEASON_PREMIUM", {{kNodeX + 30, 0}, {300, 56}}, 44).color = kGoldLight;
}

void BuildSeasonPassScreen(Node& root) {
  AddSeason(root);
  AddLevelBar(root);
  AddColumnHeads(root);

  // The root needs its size before this point. For 1000 x 1340 the list gets 1340 - 440 = 900,
  // centred at -890, and so reaches the screen's lower edge.
  const Vec2 size = root.Size();
  const float height = size.y - kHeaderHeight;
  Node& well = AddWell(root, "Levels", {{0, -kHeaderHeight - height / 2}, {size.x, height}, Anchor::kTop});
  Node& viewport = AddNode(well, "List", {{}, well.Size() - Vec2(0, 24)});
  auto& list = viewport.Add<RecyclingList>();
  list.paddingStart = list.paddingEnd = 12;
  viewport.AddWith<UIBattlePassScroller>([](UIBattlePassScroller& scroller) {
    scroller.cell = Template("Level", BuildLevelCell);
    scroller.finalCell = Template("FinalReward", BuildFinalCell);
    scroller.cellSize = kRowHeight;
    scroller.finalCellSize = kFinalRowHeight;
  });
}

void BuildBattlePassButton(Node& root, Node& source) {
  constexpr Vec2 kSize{440, 220};
  root.SetSize(kSize);
  // Added before the plate, which covers its middle: the glow of 456 x 236 shows only as a rim of
  // 8 around 440 x 220.
  Node& highlight = AddNode(root, "Waiting", {{}, kSize});
  AddRays(highlight, {-130, 0}, 360);
  AddImage(highlight, "Glow", Art("panel_gold"), {{}, kSize + Vec2(16)});
  AddImage(root, "Plate", Art("card"), {{}, kSize});

  auto& button = root.Add<UIBattlePassButton>();
  button.highlightNode = highlight.SetActive(false);
  button.icon = AddIcon(root, "Icon", Art("icon_ticket"), {{-140, 6}, Vec2(124)});
  // The labels and the bar all start at -50, right of the icon that ends at -78.
  AlignLeft(AddQuiet(root, "TXT_SEASON_PASS", {{75, 60}, {250, 44}}, 32));
  AlignLeft(AddHeading(root, "TXT_SEASON_LEVEL", {{15, 8}, {130, 52}}, 40));
  button.levelText = AlignLeft(AddNumber(root, "", {{150, 8}, {100, 60}}, 52));
  button.progress = AddProgress(root, "Bar", {{75, -56}, {250, 48}});
  button.animSfx = AddSound(root, "TinkSound");
  button.tokenCollect = root.AddWith<CollectStatHandler>([&](CollectStatHandler& handler) {
    // The same stat that `UserArena` turns into experience.
    handler.statId = ArenaAsset::Require().requireStatId;
    SetUpCollecting(handler, source, CollectShape::Burst);
  });
  MakeButton(root);
  AddBadge(root, NotifyType::BattlePass);
}

}  // namespace

Node& AddSeasonPassScreen(Node& parent, Vec2 position) {
  return parent.Build("SeasonPass", [&](Node& screen) {
    // Position and size are set first, since the builder reads the size to lay out the list.
    BuildSeasonPassScreen(screen.SetPosition(position).SetSize(kSeasonScreenSize));
  });
}

UIBattlePassButton& AddBattlePassButton(Node& parent, Vec2 position, Node& source) {
  Node& root =
      parent.Build("BattlePass", [&](Node& tile) { BuildBattlePassButton(tile.SetPosition(position), source); });
  // The builder has added the component to this node, so `Get` has one to find.
  return *root.Get<UIBattlePassButton>();
}

}  // namespace kit
