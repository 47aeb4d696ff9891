/*
 * Builds the node trees of the milestone widgets and hands their parts to the components that
 * drive them. The two cell builders share the reward node, the badge and the fade, and are wrapped
 * as templates that the track and row lists repeat. Both lists pair a RecyclingList with a
 * separate bar and cursor, which the list component receives by reference. Positions are offsets
 * from the parent's centre with y pointing up, so the sizes in one builder depend on each other.
 */
#include "features/progress/scene/progress_templates.h"

#include "engine/widgets/localized_text.h"
#include "features/progress/ui_user_stat.h"
#include "ui/kit/effects.h"
#include "ui/scene/reward_templates.h"

namespace kit {
namespace {

using namespace kivra;

// Shared by the cards' bars and the tracks, whose slice scales and fill insets are worked out from
// it.
constexpr float kBarHeight = 44;
constexpr Vec2 kNodeSize{210, 220};

/// A reward with its claim button, a check once claimed and a lock while out of reach.
UIProgressReward& AddRewardNode(Node& cell, std::string name, Vec2 position, bool premium) {
  Node& root = AddNode(cell, std::move(name), {position, kNodeSize});
  Image& plate = AddImage(root, "Plate", Art(premium ? "panel_gold" : "card"), {{}, kNodeSize});
  plate.sliceScale = 0.6f;
  if (premium) AddIcon(root, "Crown", Art("icon_crown"), {{-76, 82}, Vec2(52)});
  return root.AddWith<UIProgressReward>([&](UIProgressReward& node) {
    node.reward = AddRewardList(root, {{0, 34}, {170, 110}});
    Button& claim = AddButton(root, "Claim", {"Claim", Tone::Mint}, {{0, -58}, {180, 84}});
    claim.disabledAlpha = 0.42f;
    node.claimButton = claim;
    node.claimNode = claim.node;

    // Takes the same place and size as the claim button, since the check stands where the button
    // was.
    Node& claimed = AddNode(root, "Claimed", {{0, -58}, {180, 84}});
    AddIcon(claimed, "Check", Art("glyph_check"), {{-62, 0}, Vec2(44)}, kMint);
    AddQuiet(claimed, "Claimed", {{20, 0}, {124, 44}}, 30);
    node.claimedNode = &claimed;

    // Covers the whole node, so its shade dims the plate and the reward as well as the button.
    Node& locked = AddNode(root, "Locked", {{}, kNodeSize});
    AddImage(locked, "Shade", Art("rounded"), {{}, kNodeSize}, kNight.WithAlpha(0.55f));
    AddIcon(locked, "Lock", Art("glyph_lock"), {{0, -58}, Vec2(60)}, kQuiet);
    node.lockedNode = &locked;
  });
}

/// A fade, for the bars measure their fill through the cells' transforms.
void AddShowAnimation(UIStatProgress& cell) {
  TweenPlayer& show = cell.node->Add<TweenPlayer>();
  // The alpha drops to 0 when the tween is made, not when the cell is built, so a replay starts
  // from invisible again. The lambda holds a Ref because it outlives this function.
  show.Add("Show", [node = Ref<Node>(cell.node)] {
    node->alpha = 0;
    return Tween::Fade(node, 1.f, 0.35f);
  });
  cell.showAnimations.push_back(show);
}

Text& AddRequireBadge(Node& cell, Vec2 position) {
  Image& badge = AddImage(cell, "Badge", Art("circle"), {position, Vec2(86)}, kPanel);
  AddImage(*badge.node, "Rim", Art("ring"), {{}, Vec2(86)}, kRim);
  return AddNumber(*badge.node, "", {{}, {76, 44}}, 34);
}

void BuildCell(Node& root) {
  root.SetSize(kMilestoneCellSize);
  auto& cell = root.Add<UIStatProgress>();
  // At 220 high and centred on 150, the free node spans 40 to 260. The name above it takes 264 to
  // 300, which is exactly the upper edge of the 600-high cell.
  cell.reward = AddRewardNode(root, "Free", {0, 150}, /*premium=*/false);
  cell.premiumReward = AddRewardNode(root, "Premium", {0, -150}, /*premium=*/true);

  cell.requireValueText = AddRequireBadge(root, {});
  cell.nameText = AddQuiet(root, "", {{0, 282}, {240, 36}}, 30);
  cell.nameText->node->GetOrAdd<LocalizedText>();
  AddShowAnimation(cell);
}

constexpr float kLineX = -400;

void BuildRow(Node& root) {
  root.SetSize(kMilestoneRowSize);
  auto& cell = root.Add<UIStatProgress>();
  cell.requireValueText = AddRequireBadge(root, {kLineX, 0});
  cell.nameText = AlignLeft(AddQuiet(root, "", {{-190, 0}, {240, 80}}, 32));
  cell.nameText->node->GetOrAdd<LocalizedText>();
  // The nodes are 210 wide: free spans 25 to 235 and premium 255 to 465, inside the row's half
  // width of 480. The name ends at -70, so a wider reward node has little room to grow.
  cell.reward = AddRewardNode(root, "Free", {130, 0}, /*premium=*/false);
  cell.premiumReward = AddRewardNode(root, "Premium", {360, 0}, /*premium=*/true);
  AddShowAnimation(cell);
}

}  // namespace

UIUserProgressor& AddLevelBar(Node& parent, int stat, std::string prefix, Place place) {
  Node& card = AddCard(parent, "Level Bar", place);
  const float width = place.size.x;
  return card.AddWith<UIUserProgressor>([&](UIUserProgressor& bar) {
    bar.stat = stat;
    bar.prefix = std::move(prefix);
    bar.autoUpdate = true;
    Text& heading = AlignLeft(AddHeading(card, "", {{-width / 2 + 330, 40}, {420, 60}}, 48));
    heading.node->AddWith<UIUserStat>([&](UIUserStat& level) {
      level.stat = stat;
      // Read back from the bar, because the parameter `prefix` has already been moved from.
      level.prefix = bar.prefix;
      level.target = heading;
    });
    AddIcon(card, "Star", Art("icon_star"), {{-width / 2 + 60, 40}, Vec2(64)});
    // For a card 900 wide the bar runs from -400 to 180 and the rewards start at 230. The gap of
    // 50 holds at other widths too, but the card must be wider than 320 for the bar to have any
    // length.
    bar.progressor = AddProgressBar(card, "Bar", {{-110, -34}, {width - 320, kBarHeight}});
    bar.progressor->duration = 0.4f;
    bar.progressor->labels.push_back({AddNumber(*bar.progressor->node, "", {{}, {300, 36}}, 30), {}});
    // Both numbers are cut to whole ones, so while the bar moves, 12.7 of 50 reads "12 / 50".
    bar.progressor->labels.back().format = [](const ProgressBar& shown) {
      return Format("{0} / {1}", static_cast<int>(shown.Value()), static_cast<int>(shown.Max()));
    };
    AddQuiet(card, "Next", {{width / 2 - 120, 60}, {200, 36}}, 30);
    bar.rewards = AddRewardList(card, {{width / 2 - 120, -20}, {200, 110}});
  });
}

UIHiddenRewardProgressor& AddLoopBar(Node& parent, int stat, Place place) {
  Node& card = AddCard(parent, "Loop Bar", place);
  return card.AddWith<UIHiddenRewardProgressor>([&](UIHiddenRewardProgressor& bar) {
    bar.stat = stat;
    bar.autoClaim = true;
    bar.useRatioDisplay = true;
    AddIcon(card, "Spark", Art("spark"), {{-place.size.x / 2 + 60, 0}, Vec2(64)}, kGoldLight);
    // On a card 900 wide the bar ends at 270 and the count begins at 280, so the bar can't grow
    // without running into it.
    bar.progressor = AddProgressBar(card, "Bar", {{-20, 0}, {place.size.x - 320, kBarHeight}});
    bar.progressText = AddNumber(card, "", {{place.size.x / 2 - 90, 0}, {160, 50}}, 40);
  });
}

Template MilestoneCell() { return Template("Milestone Cell", BuildCell); }

Template MilestoneRow() { return Template("Milestone Row", BuildRow); }

UIUserProgressorScroller& AddProgressTrack(Node& parent, int trackId, Place place) {
  Node& root = AddNode(parent, "Track", place);
  const float width = place.size.x;

  // The line is added before the list, as a sibling behind it, so that the cells' badges lie over
  // the bar.
  Image& line = AddImage(root, "Line", Art("bar_track"), {{}, {width, kBarHeight}});
  line.sliceScale = kBarHeight / 48;
  // Twelve units smaller each way, which leaves a rim of 6 around the fill: 32 high inside a line
  // of 44.
  Image& fill = AddImage(*line.node, "Fill", Art("bar_fill"), {{}, {width - 12, kBarHeight - 12}});
  fill.sliceScale = (kBarHeight - 12) / 36;
  // DrawProgressFill throws for a method other than Horizontal or Vertical.
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0;

  Node& viewport = AddNode(root, "List", {{}, place.size});
  RecyclingList& list = viewport.AddWith<RecyclingList>([](RecyclingList& rows) {
    rows.direction = RecyclingList::Direction::LeftToRight;
    rows.rowTemplate = MilestoneCell();
    // The list runs sideways, so the size of a row is the cell's width; it has to follow
    // kMilestoneCellSize.
    rows.rowSize = kMilestoneCellSize.x;
    rows.paddingStart = rows.paddingEnd = 40;
  });
  (void)list;

  // A child of the fill, centred on it. DrawProgressFill moves it only along the bar, so the
  // height set here is the one it keeps.
  Node& cursor = AddNode(*fill.node, "Cursor", {{}, Vec2(60)});
  AddGlow(cursor, {}, 110, kGoldLight.WithAlpha(0.6f));
  AddIcon(cursor, "Dot", Art("circle"), {{}, Vec2(34)}, kGoldLight);
  // Keeps the cursor from catching presses meant for what lies around it.
  cursor.takesInput = false;

  // Sits on the same node as the RecyclingList, while the bar and the focus button belong to the
  // parent and do not scroll with the cells.
  return viewport.AddWith<UIUserProgressorScroller>([&](UIUserProgressorScroller& track) {
    track.stat = trackId;
    track.fillBar = fill;
    track.cursor = &cursor;
    track.focusButton = AddRoundButton(root, "Focus", Art("glyph_next"), {{width / 2 - 70, 0}, Vec2(96)});
  });
}

kivra::UIUserProgressorOSA& AddProgressRows(Node& parent, int trackId, Place place) {
  Node& root = AddNode(parent, "Rows", place);
  const float height = place.size.y;
  const float lineX = kLineX + (place.size.x - kMilestoneRowSize.x) / 2;

  Image& line = AddImage(root, "Line", Art("bar_track"), {{lineX, 0}, {kBarHeight, height}});
  line.sliceScale = kBarHeight / 48;
  Image& fill = AddImage(*line.node, "Fill", Art("bar_fill"), {{}, {kBarHeight - 12, height - 12}});
  fill.sliceScale = (kBarHeight - 12) / 36;
  fill.fillMethod = FillMethod::Vertical;
  // Makes the bar grow downwards, in the order of the rows; DrawProgressFill reverses its offset
  // and its measure for this origin.
  fill.fillOrigin = FillOrigin::Top;
  fill.fillAmount = 0;

  Node& viewport = AddNode(root, "List", {{}, place.size});
  viewport.AddWith<RecyclingList>([](RecyclingList& rows) {
    rows.direction = RecyclingList::Direction::TopToBottom;
    rows.paddingStart = rows.paddingEnd = 30;
    rows.spacing = 10;
  });

  Node& cursor = AddNode(*fill.node, "Cursor", {{}, Vec2(60)});
  AddGlow(cursor, {}, 110, kGoldLight.WithAlpha(0.6f));
  AddIcon(cursor, "Dot", Art("circle"), {{}, Vec2(34)}, kGoldLight);
  cursor.takesInput = false;

  return viewport.AddWith<UIUserProgressorOSA>([&](UIUserProgressorOSA& rows) {
    rows.stat = trackId;
    // The row template goes to this component and not to the list, unlike in AddProgressTrack.
    rows.statProgress = MilestoneRow();
    rows.parameters.defaultItemSize = kMilestoneRowSize.y;
    rows.fillBar = fill;
    rows.cursor = &cursor;
    rows.focusButton =
        AddRoundButton(root, "Focus", Art("glyph_next"), {{place.size.x / 2 - 70, -height / 2 + 70}, Vec2(96)});
    rows.focusButton->node->SetRotation(90);
  });
}

}  // namespace kit
