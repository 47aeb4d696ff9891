/*
 * Builds the node trees of the leaderboard views and wires their components together: the paged
 * lists, the rows near the player, the player's own row, the climb animation and the test tab that
 * combines several of them. A view's builder creates its root inactive, fills in the id, the list
 * and the texts, and activates the root last, because the lists and the player's row ask for
 * scores by `leaderboardId` once they start. The tab calls the other builders and lays their views
 * out inside its own place.
 */
#include "social/leaderboard/scene/leaderboard_templates.h"

#include "engine/tween/animator.h"
#include "features/collect/scene/collect_templates.h"
#include "ui/kit/effects.h"

namespace kit {
namespace {

using namespace kivra;

// Distance from the top of one row to the top of the next: 120 + 14 = 134.
constexpr float kPitch = kLeaderboardRowHeight + kLeaderboardRowSpacing;

// Lays out one row and hands its texts to the record, which fills them later. Boxes are placed by
// their centres: the badge covers 24 to 148 from the left edge, the name 180 to 600, and the score
// 270 to 30 from the right edge. Name and score therefore stay apart only in rows at least 600 +
// 270 = 870 wide.
void BuildRow(Node& root, bool mine) {
  root.Add<Image>(Art(mine ? "panel_gold" : "card"));
  auto& record = root.Add<UILeaderboardRecord>();
  Node& badge = AddWell(root, "Rank", {{86, 0}, {124, 84}, Anchor::kLeft});
  record.rankText = AddNumber(badge, "", {{}, {110, 64}}, 46);
  record.nameText = AlignLeft(AddHeading(root, "", {{390, 0}, {420, 60}, Anchor::kLeft}, 42));
  record.scoreText = AlignRight(AddNumber(root, "", {{-150, 0}, {240, 60}, Anchor::kRight}, 46));
}

/// Built inactive, so that components start once they are wired: `Activate` it at the end.
Node& AddInactive(Node& parent, std::string name, Place place) {
  Node& root = AddNode(parent, std::move(name), place);
  root.SetActive(false);
  return root;
}

template <class T>
T& Activate(T& component) {
  component.node->SetActive(true);
  return component;
}

// Returns the list with its node still inactive, so that the caller can add the component that
// feeds it before anything starts. `rowSize` and `spacing` must agree with the constants behind
// `kPitch`.
RecyclingList& AddList(Node& parent, std::string name, Place place, bool mine = false) {
  auto& list = AddInactive(parent, std::move(name), place).Add<RecyclingList>();
  list.rowTemplate = LeaderboardRow(mine);
  list.rowSize = kLeaderboardRowHeight;
  list.spacing = kLeaderboardRowSpacing;
  return list;
}

/// A short pulse when the row starts to climb, and a pop when it arrives; the pop tells the controller it has ended.
void AddMyRowTweens(RankUpAnimController& controller, Node& row) {
  auto& tweens = row.Add<TweenPlayer>();
  // Two yoyo loops of 0.25 seconds take the scale from 1 to 1.03 and back, half a second in all.
  tweens.Add(
      controller.animationStartKey, [&row] { return Tween::Scale(row, 1.03f, 0.25f).Loops(2, LoopType::Yoyo); },
      [&row] { row.SetScale(1); });
  tweens.Add(
      controller.animationEndKey, [&row] { return Tween::PunchScale(row, Vec2(0.04f), 0.5f, 6); },
      [&row] { row.SetScale(1); });
  // Both tweens report here, so the id is checked: passing on the start pulse too would announce
  // the end while the row is still to climb.
  tweens.onComplete.Connect(controller, [&controller](const std::string& id) {
    if (id == controller.animationEndKey) controller.NotifyOnEnded();
  });
  controller.myScoreAnimation = tweens;
}

Button& AddSmallButton(Node& parent, std::string name, std::string label, Tone tone, Place place) {
  return AddButton(parent, std::move(name), {std::move(label), tone}, place);
}

// The button first shows the label of the first value, so `values` must not be empty. That label
// is read before the vector is moved into the radio.
UIRadioButton& AddRadio(Node& parent, std::string name, std::vector<RadioNode> values, Place place) {
  auto& radio =
      AddSmallButton(parent, std::move(name), values.front().name, Tone::Violet, place).node->Add<UIRadioButton>();
  radio.nodes = std::move(values);
  return radio;
}

}  // namespace

Template LeaderboardRow(bool mine, Vec2 size) {
  // The row is built when the template is used, after this call has returned, so `mine` and `size`
  // are captured by value.
  return Template(mine ? "MyLeaderboardRow" : "LeaderboardRow", [mine, size](Node& root) {
    if (size != Vec2(0)) root.SetSize(size);
    BuildRow(root, mine);
  });
}

// Puts the paging component on the list's own node, so that one activation starts both.
// `PagedList` needs a `list` and a `leaderboardId`, as the top and range lists have.
template <class PagedList>
PagedList& AddPagedLeaderboard(Node& parent, std::string name, std::string leaderboardId, Place place) {
  RecyclingList& list = AddList(parent, std::move(name), place);
  auto& paged = list.node->Add<PagedList>();
  paged.list = list;
  paged.leaderboardId = std::move(leaderboardId);
  return Activate(paged);
}

UITopLeaderboardOSA& AddTopLeaderboard(Node& parent, std::string leaderboardId, Place place) {
  return AddPagedLeaderboard<UITopLeaderboardOSA>(parent, "UITopLeaderboardOSA", std::move(leaderboardId), place);
}

UIRangeLeaderboardOSA& AddRangeLeaderboard(Node& parent, std::string leaderboardId, Place place) {
  return AddPagedLeaderboard<UIRangeLeaderboardOSA>(parent, "UIRangeLeaderboardOSA", std::move(leaderboardId), place);
}

UICenterLeaderboard& AddCenterLeaderboard(Node& parent, std::string leaderboardId, Place place) {
  Node& root = AddInactive(parent, "UICenterLeaderboard", place);
  auto& center = root.Add<UICenterLeaderboard>();
  center.leaderboardId = std::move(leaderboardId);
  // The scroll column gets rows of a fixed size, as wide as the view. Nine of them take 9 * 120 +
  // 8 * 14 = 1192 in height and scroll in a lower place.
  center.prefab = LeaderboardRow(false, {place.size.x, kLeaderboardRowHeight});
  center.container = AddScrollColumn(root, "Rows", {{}, place.size}, kLeaderboardRowSpacing).content;
  return Activate(center);
}

UIMyLeaderboardRecord& AddMyLeaderboardRecord(Node& parent, std::string leaderboardId, Vec2 position, float width) {
  Node& row = AddInactive(parent, "MyLeaderboardRecord", {position, {width, kLeaderboardRowHeight}});
  row.Add<Image>(Art("panel_gold"));
  auto& mine = row.Add<UIMyLeaderboardRecord>();
  mine.leaderboardId = std::move(leaderboardId);
  // The same layout as in `BuildRow`, repeated because that one adds a plain
  // `UILeaderboardRecord`, while here the record is the `UIMyLeaderboardRecord` itself. A change
  // to one layout has to be made in the other to keep the rows aligned.
  Node& badge = AddWell(row, "Rank", {{86, 0}, {124, 84}, Anchor::kLeft});
  mine.rankText = AddNumber(badge, "", {{}, {110, 64}}, 46);
  mine.nameText = AlignLeft(AddHeading(row, "", {{390, 0}, {420, 60}, Anchor::kLeft}, 42));
  mine.scoreText = AlignRight(AddNumber(row, "", {{-150, 0}, {240, 60}, Anchor::kRight}, 46));
  return Activate(mine);
}

RankUpAnimController& AddRankUp(Node& parent, std::string leaderboardId, Place place) {
  Node& root = AddInactive(parent, "RankUp", place);
  auto& controller = root.Add<RankUpAnimController>();
  controller.leaderboardId = std::move(leaderboardId);
  // A climb of up to five rows plays without scrolling.
  controller.maxVisibleRow = 5;

  RecyclingList& list =
      AddList(root, "UILeaderboardRankUpOSA",
              {{0, -(kPitch * 4 - kLeaderboardRowSpacing) / 2}, {place.size.x, kPitch * 4}, Anchor::kTop});
  // With anchor and pivot both at the top, position 0 holds the upper edge in place, and a change
  // of height moves only the lower edge.
  list.node->SetPivot(Anchor::kTop);
  list.node->SetPosition({0, 0});
  auto& rankUp = list.node->Add<UILeaderboardRankUpOSA>();
  rankUp.list = list;
  // Read back from the controller, since the parameter has been moved from.
  rankUp.leaderboardId = controller.leaderboardId;
  controller.rankUpOSA = rankUp;

  // Over the list's bottom row, which stays put while the list's height follows its rows.
  Node& mine = list.node->AddChild("MyScore");
  mine.SetAnchor(Anchor::kBottom).SetPivot(Anchor::kBottom).SetSize({place.size.x, kLeaderboardRowHeight});
  BuildRow(mine, true);
  controller.myScore = mine.Get<UILeaderboardRecord>();
  AddMyRowTweens(controller, mine);
  controller.rankStepSfx = AddSound(root, "TinkSound");
  // Switches on the root only; the list's node, with the player's row under it, stays as `AddList`
  // left it.
  return Activate(controller);
}

Brevano::LeaderboardTab& AddLeaderboardTab(Node& parent, std::string leaderboardId, Place place) {
  Node& root = AddInactive(parent, "LeaderboardTab", place);
  auto& tab = root.Add<Brevano::LeaderboardTab>();
  tab.leaderboardId = leaderboardId;
  const float top = place.size.y / 2;
  const float width = place.size.x;

  Node& scoreCard = AddCard(root, "Score", {{0, top - 80}, {width, 140}});
  AlignLeft(AddQuiet(scoreCard, "Practice score", {{200, 0}, {320, 50}, Anchor::kLeft}));
  tab.scoreText = AddNumber(scoreCard, "10", {{60, 0}, {200, 70}}, 60);
  tab.addScoreButton =
      AddSmallButton(scoreCard, "AddScore", "+10", Tone::Blue, {{-290, 0}, {170, 120}, Anchor::kRight});
  tab.submitButton = AddSmallButton(scoreCard, "Submit", "SUBMIT", Tone::Mint, {{-110, 0}, {190, 120}, Anchor::kRight});

  const float controlsY = top - 240;
  // Four controls share the width, centred at -1.5, -0.5, 0.5 and 1.5 quarters. At a width of 1000
  // they are 234 wide, centred at -375, -125, 125 and 375, with gaps of 16.
  const float quarter = width / 4;
  tab.topLeaderboardButton =
      AddSmallButton(root, "Top", "TOP", Tone::Gold, {{-1.5f * quarter, controlsY}, {quarter - 16, 120}});
  tab.centerLeaderboardButton =
      AddSmallButton(root, "Near", "NEAR ME", Tone::Gold, {{-0.5f * quarter, controlsY}, {quarter - 16, 120}});
  tab.periodTypeButton = AddRadio(root, "Period", {{"DAILY", 0}, {"MONTHLY", 1}, {"WEEKLY", 2}, {"ALL TIME", 3}},
                                  {{0.5f * quarter, controlsY}, {quarter - 16, 120}});
  tab.timeTypeButton =
      AddRadio(root, "Form", {{"THIS TIME", 0}, {"LAST TIME", 1}}, {{1.5f * quarter, controlsY}, {quarter - 16, 120}});

  const float listTop = controlsY - 90;
  // Leaves the player's row at the bottom and a gap of 40 above it. For a height of 1600, `top` is
  // 800, `controlsY` 560 and `listTop` 470, so the list is 1110 high and ends at -640; the
  // player's row reaches from -680 down to -800.
  const float listHeight = listTop + top - kLeaderboardRowHeight - 40;
  const Place lists{{0, listTop - listHeight / 2}, {width, listHeight}};
  // Until a list is first shown; the rows are translucent, so it would show through them.
  Node& hint = *AddQuiet(root, "Pick TOP or NEAR ME to see the board", {lists.position, {width - 120, 60}}).node;
  // Either button hides the hint, and nothing here shows it again.
  for (Button* button : {&*tab.topLeaderboardButton, &*tab.centerLeaderboardButton})
    button->onClick.Connect(&hint, [&hint] { hint.SetActive(false); });
  tab.topLeaderboard = AddTopLeaderboard(root, leaderboardId, lists);
  tab.centerLeaderboard = AddCenterLeaderboard(root, leaderboardId, lists);
  tab.centerLeaderboard->maxRow = 9;
  tab.myLeaderboard = AddMyLeaderboardRecord(root, leaderboardId, {0, -top + kLeaderboardRowHeight / 2}, width);
  return Activate(tab);
}

}  // namespace kit
