/*
 * Builds the node trees for a group of rewarded advertisement offers and wires the widgets into
 * the components that drive them. The group gets a title and a column for its offers, with one
 * inactive row inside. Texts and counts in a row start blank or at zero, as they belong to the
 * offer shown later.
 */
#include "features/rewardedads/scene/rewarded_ad_templates.h"

#include "engine/widgets/layout_groups.h"
#include "ui/scene/reward_templates.h"

namespace kit {
namespace {

using namespace kivra;

constexpr Vec2 kRowSize{900, 210};
constexpr Vec2 kWatchSize{230, 130};

void BuildRow(Node& root) {
  auto& row = root.SetSize(kRowSize).Add<UIRewardedAd>();
  AddCard(root, "Card", {{}, kRowSize});
  row.icon = AddIcon(root, "Icon", Art("icon_gift"), {{100, 0}, Vec2(120), Anchor::kLeft});
  row.nameText = AlignLeft(AddHeading(root, "", {{350, 50}, {330, 60}, Anchor::kLeft}, 46));
  row.displayNameText = AlignLeft(AddQuiet(root, "", {{350, 0}, {330, 44}, Anchor::kLeft}, 32));

  Node& count = AddNode(root, "Count", {{350, -52}, {330, 50}, Anchor::kLeft});
  // The layout places children in the order they are added, so the icon, the count, the slash and
  // the requirement must be created in this sequence.
  count.Add<RowLayout>(6).alignment = Anchor::kLeft;
  AddIcon(count, "Video", Art("glyph_video"), {{}, Vec2(40)}, kQuiet);
  row.watchCountText = AddNumber(count, "0", {{}, {60, 50}}, 40);
  AddNumber(count, "/", {{}, {24, 50}}, 40).color = kQuiet;
  row.watchRequireText = AddNumber(count, "0", {{}, {60, 50}}, 40);

  row.rewards = AddRewardList(root, {{-360, 0}, {150, 150}, Anchor::kRight});

  // The centre lies 30 + 230 / 2 = 145 left of the right edge, which leaves a margin of 30 beside
  // the button.
  Button& watch = AddButton(root, "Watch", {"TXT_REWARDED_WATCH", Tone::Mint, "", Art("glyph_video")},
                            {{-30 - kWatchSize.x / 2, 0}, kWatchSize, Anchor::kRight});
  row.uIRewardAdsButton = watch.node->Add<ads::UIRewardAdsButton>();
  row.uIRewardAdsButton->button = watch;
}

void BuildGroup(Node& root, RewardedAdGroupId groupId, Vec2 size) {
  auto& group = root.SetSize(size).Add<UIRewardedAdGroup>();
  group.groupId = groupId;
  // An unknown group gets an empty title instead of stopping the build.
  const auto detail = RewardedAdAsset::Require().FindGroup(groupId);
  const std::string title = detail ? detail->name : "";
  root.name = "UIRewardedAdGroup - " + title;
  group.textTitleGroup = AddTitle(root, title, {{0, -55}, {size.x, 90}, Anchor::kTop}, 60);

  // The top 120 are kept for the title. At a height of 1000 the column is 880 high with its centre
  // at -560, so it reaches from -120 to -1000.
  Node& rows = AddNode(root, "Offers", {{0, -120 - (size.y - 120) / 2}, {kRowSize.x, size.y - 120}, Anchor::kTop});
  group.containerItem = rows;
  rows.Add<ColumnLayout>(24);
  // Left inactive so that a row without an offer is not seen.
  Template("Offer", BuildRow).Instantiate(rows).SetActive(false);
}

}  // namespace

UIRewardedAdGroup& AddRewardedAdGroup(Node& parent, RewardedAdGroupId groupId, Place place) {
  Node& root = parent.Build("RewardedAdGroup", [&](Node& node) { BuildGroup(node, groupId, place.size); });
  // The size is needed during the build, to lay out the title and column; the position can wait
  // until the root exists.
  return *root.SetPosition(place.position).Get<UIRewardedAdGroup>();
}

}  // namespace kit
