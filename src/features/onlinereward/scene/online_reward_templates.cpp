/*
 * Builds the ladder screen and the home tile from kit parts and hands the parts that change to the
 * fields of their components, which do the showing, hiding and counting. Prize faces and ladder
 * rows are each made once from a template and left inactive under their lists. The tile opens the
 * screen, and a click on a row ends in UserOnlineReward's ClaimReward.
 */
#include "features/onlinereward/scene/online_reward_templates.h"

#include "engine/widgets/layout_groups.h"
#include "features/onlinereward/user_online_reward.h"
#include "ui/kit/effects.h"
#include "ui/scene/widget_templates.h"

namespace kit {
namespace {

using namespace kivra;

constexpr Vec2 kSlotSize{900, 180};
// Four rows take 4 * 180 + 3 * 20 = 780 of the ladder's height of 880; a fifth would need 980.
constexpr float kSlotSpacing = 20;

/// Opens the ladder from the home screen.
class UIOnlineRewardScreenButton final : public UIOnlineRewardButton {
 public:
  Ref<Node> screen;

 protected:
  // Without a screen the press has no effect.
  void HandleOnClick() override {
    if (screen) screen->SetActive(true);
  }
};

/// The reward's picture over its amount, without a plate.
UIRewardDetail& AddPrize(Node& parent, Place place) {
  // The face is a square scaled from the height alone. For a side of 150 the picture is 105 wide
  // and sits 18 above the middle, and the amount is centred 54 below it.
  const float side = place.size.y;
  const Template face("Reward", [side](Node& root) {
    const Place picture{{0, side * 0.12f}, Vec2(side * 0.7f)};
    auto& reward = root.SetSize(Vec2(side)).Add<UIReward>();
    reward.prefixX = true;
    reward.icon = AddIcon(root, "Icon", Art("icon_gift"), picture);
    reward.prefabContainer = AddNode(root, "View", picture);
    reward.amountText = AddHeading(root, "", {{0, side * -0.36f}, {side * 1.3f, 44}}, 40);
    reward.amountText->outline = {4, kNight};
  });
  Node& list = AddNode(parent, "Prize", place);
  list.Add<RowLayout>(0);
  face.Instantiate(list).SetActive(false);
  return list.Add<UIRewardDetail>();
}

void BuildSlot(Node& root) {
  constexpr Place kPrize{{20, 4}, {156, 156}};
  auto& slot = root.SetSize(kSlotSize).Add<UIOnlineReward>();
  Node& card = AddCard(root, "Card", {{}, kSlotSize});
  slot.button = MakeButton(card);
  // Rows that cannot be claimed have their button disabled; full alpha keeps them from fading.
  slot.button->disabledAlpha = 1;
  slot.highlightNode = AddImage(root, "Current", Art("panel_gold"), {{}, kSlotSize}).node;
  // A child of the highlight, so it appears and disappears with it.
  AddGlow(*slot.highlightNode, {20, 0}, 300, kGoldLight.WithAlpha(0.4f));

  slot.minuteText = AlignLeft(AddHeading(root, "TXT_ONLINE_MINUTES", {{200, 26}, {300, 66}, Anchor::kLeft}, 56));
  AlignLeft(AddQuiet(root, "TXT_ONLINE_OF_PLAY", {{200, -34}, {300, 44}, Anchor::kLeft}));
  slot.reward = AddPrize(root, kPrize);
  slot.countDownTime = AddCountDown(root, "Wait", {{-170, 0}, {260, 64}, Anchor::kRight});

  // The veil is 20 larger than the prize, 10 past each edge, and carries the check mark, so one
  // switch marks the rung as received.
  slot.receivedNode =
      AddImage(root, "Received", Art("rounded"), {kPrize.position, {176, 176}}, kNight.WithAlpha(0.7f)).node;
  AddIcon(*slot.receivedNode, "Check", Art("glyph_check"), {{}, Vec2(90)}, kMint);
}

void BuildScreen(Node& root) {
  auto& screen = root.SetSize(kOnlineRewardScreenSize).Add<UIOnlineRewardController>();
  AddPanel(root, "Panel", {{}, kOnlineRewardScreenSize});
  AddTitle(root, "TXT_ONLINE_TITLE", {{0, -60}, {900, 100}, Anchor::kTop}, 72);
  AddBody(root, "TXT_ONLINE_HINT", {{0, -150}, {880, 90}, Anchor::kTop}, 36).color = kQuiet;

  Node& ladder = AddNode(root, "Ladder", {{0, -680}, {kSlotSize.x, 880}, Anchor::kTop});
  screen.rect = ladder;
  ladder.Add<ColumnLayout>(kSlotSpacing);
  Template("Slot", BuildSlot).Instantiate(ladder).SetActive(false);
  // ClaimReward takes no slot: the clicked row is ignored, and the document decides which rung is
  // claimed.
  screen.OnOnlineRewardClicked.Connect(screen, [](UIOnlineReward&) { UserOnlineReward::Ins()->ClaimReward(); });

  Node& renewal = AddWell(root, "Renewal", {{0, 90}, {760, 100}, Anchor::kBottom});
  AlignRight(AddHeading(renewal, "TXT_ONLINE_NEW_IN", {{-150, 0}, {360, 60}}, 40)).color = kQuiet;
  screen.refreshTime = AddCountDown(renewal, "Refresh", {{190, 0}, {280, 64}});
}

void BuildButton(Node& root, Ref<Node> screen) {
  constexpr Vec2 kTile{280, 300};
  root.SetSize(kTile).Add<Image>(Art("card"));
  auto& entry = root.Add<UIOnlineRewardScreenButton>();
  entry.screen = std::move(screen);
  entry.button = MakeButton(root);

  // Holds what belongs to the ready state alone: rays, claim text and badge. The prize is added to
  // the root instead, so it stays visible during the count-down.
  entry.highlightNode = AddNode(root, "Ready", {{}, kTile});
  AddRays(*entry.highlightNode, {0, 30}, 300);
  entry.reward = AddPrize(root, {{0, 40}, {150, 150}});
  entry.countDownTime = AddCountDown(root, "Next", {{0, 40}, {240, 60}, Anchor::kBottom});
  // Shares the count-down's place and size, which works because ShowReady shows one or the other.
  AddHeading(*entry.highlightNode, "TXT_ONLINE_CLAIM", {{0, 40}, {240, 60}, Anchor::kBottom}, 48).color = kGoldLight;
  AddBadgeDot(*entry.highlightNode);
}

}  // namespace

UIOnlineRewardController& AddOnlineRewardScreen(Node& parent, Vec2 position) {
  return *parent.Build("OnlineRewardScreen", BuildScreen).SetPosition(position).Get<UIOnlineRewardController>();
}

UIOnlineRewardButton& AddOnlineRewardButton(Node& parent, Vec2 position, Ref<Node> screen) {
  // The lambda passes `screen` along, since a builder receives just the root node.
  return *parent.Build("OnlineReward", [&](Node& root) { BuildButton(root, screen); })
              .SetPosition(position)
              .Get<UIOnlineRewardButton>();
}

}  // namespace kit
