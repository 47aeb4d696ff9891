/*
 * Builds the quest and achievement widgets in code: nodes are created and sized, then handed to
 * the widget's fields. Quest cards and achievement cards share MakeGoalCard and differ in what
 * they add to it and how they show a claim. A quest panel stacks an optional clock, an optional
 * points bar and a scrolling list from the top down. The small subclasses at the start extend the
 * base widgets' updates with pictures and with the choice between the two card buttons.
 */
#include "features/quests/scene/quest_templates.h"

#include "core/sound/soundy_player.h"
#include "engine/tween/animator.h"
#include "engine/widgets/layout_groups.h"
#include "engine/widgets/scroll_view.h"
#include "features/collect/scene/collect_templates.h"
#include "features/quests/quest.h"
#include "ui/kit/effects.h"
#include "ui/scene/reward_templates.h"

namespace kit {
namespace {

using namespace kivra;

constexpr float kGap = 16;
constexpr float kClockHeight = 64;
constexpr float kPointsHeight = 220;

// The four columns of a card.
constexpr float kPictureX = -408;
constexpr float kDetailsX = -112;
// Centred on kDetailsX, the texts run from -322 to 98. That clears the picture, which ends at
// -350, and the reward, which starts at 117.
constexpr float kDetailsWidth = 420;
constexpr float kRewardX = 182;
// Runs from 266 to 478, within the card's right edge at 500. The claim button, the navigation
// button and the claimed mark all use this place, so they must not show together.
constexpr Place kCardButton{{372, 0}, {212, 124}};

/// Adds the quest's picture, and shows one of the two buttons at a time.
class KitQuestCard final : public UIQuest {
 public:
  Ref<Image> icon;

 private:
  // The base update runs first, so that hiding the claim button here has the last word.
  void UpdateUI() override {
    UIQuest::UpdateUI();
    icon->sprite = Quest()->Detail()->icon;
    // The label's parent is the capsule made by AddPointTag, so the star and the number disappear
    // together.
    pointRewardText->node->Parent()->SetActive(Quest()->Detail()->pointEnabled);
    navigationButton->node->SetActive(navigationButton->interactable);
    if (navigationButton->interactable) claimButton->node->SetActive(false);
  }
};

/// Adds the picture of the milestone's first reward.
class KitMilestone final : public UIQuestPointReward {
 public:
  Ref<Image> icon;

  void SetData(const std::shared_ptr<PointReward>& data) override {
    UIQuestPointReward::SetData(data);
    const auto& rewards = data->reward->Rewards();
    // A milestone without rewards keeps the picture it already has, which is the gift set by
    // BuildMilestone.
    if (!rewards.empty()) icon->sprite = rewards.front().Icon();
  }
};

/// Adds the quest's picture.
class KitQuestDrawer final : public QuestProgressDrawer {
 public:
  Ref<Image> icon;

 private:
  void UpdateUI(const std::shared_ptr<Quest>& quest) override {
    QuestProgressDrawer::UpdateUI(quest);
    icon->sprite = quest->Detail()->icon;
  }
};

/// For a label whose term comes from the content.
LocalizedText& Localize(Text& label) { return label.node->GetOrAdd<LocalizedText>(); }

// The gift is a starting picture: KitQuestCard and KitQuestDrawer replace it with the icon of the
// quest's definition when they update.
Image& AddPicture(Node& card, Vec2 position) {
  AddGlow(card, position, 190, kGoldLight.WithAlpha(0.28f));
  return AddIcon(card, "Icon", Art("icon_gift"), {position, Vec2(116)});
}

/// What quests and achievements have in common.
struct GoalCard {
  Image& icon;
  Text& title;
  Text& description;
  UIProgress& progress;
  UIRewardDetail& rewards;
  Button& claim;
};

// The result only refers to parts that live under the root. Callers copy those references into a
// widget on the same root.
GoalCard MakeGoalCard(Node& root) {
  root.SetSize(kGoalCardSize).Add<Image>(Art("card"));
  // Braced initialisers run from left to right, so the parts are added in the order of GoalCard's
  // fields, from the picture to the button. Reordering the fields also reorders the card's
  // children.
  const GoalCard card{AddPicture(root, {kPictureX, 4}),
                      AlignLeft(AddHeading(root, "", {{kDetailsX, 56}, {kDetailsWidth, 54}}, 44)),
                      AlignLeft(AddQuiet(root, "", {{kDetailsX, 8}, {kDetailsWidth, 42}}, 30)),
                      AddProgress(root, "Progress", {{kDetailsX, -48}, {kDetailsWidth, 48}}),
                      AddRewardList(root, {{kRewardX, 2}, {130, 130}}),
                      AddButton(root, "Claim", {"TXT_QUEST_CLAIM"}, kCardButton)};
  card.claim.disabledAlpha = 0.42f;
  Localize(card.title);
  Localize(card.description);
  return card;
}

// Returns the number's label, not the capsule. The label must stay a direct child of the capsule,
// because KitQuestCard hides the tag through the label's parent.
Text& AddPointTag(Node& card) {
  Image& tag = AddImage(card, "Points", Art("capsule"), {{kPictureX, -62}, {120, 48}}, kWell);
  tag.sliceScale = 0.8f;
  AddIcon(*tag.node, "Star", Art("icon_star"), {{-32, 0}, Vec2(36)});
  return AddNumber(*tag.node, "", {{20, 0}, {60, 40}}, 32);
}

// Positions inside the mark are relative to the button's place, 124 high: the check spans -12 to
// 60 and the text -59 to -17, so both fit within 62 either way.
Node& AddClaimedMark(Node& card) {
  Node& mark = AddNode(card, "Claimed", kCardButton);
  AddIcon(mark, "Check", Art("glyph_check"), {{0, 24}, Vec2(72)}, kMint);
  AddQuiet(mark, "TXT_QUEST_CLAIMED", {{0, -38}, {kCardButton.size.x, 42}}, 32);
  return mark;
}

// The rays, the lock and the check hang on the root and not on the face, so they keep their size
// while the face pulses.
void BuildMilestone(Node& root) {
  auto& milestone = root.Add<KitMilestone>();
  milestone.canClaimNode = AddRays(root, {}, 230, kGoldLight.WithAlpha(0.8f)).node;

  Node& face = AddWell(root, "Milestone", {{}, Vec2(kSmallestTouchTarget)});
  milestone.icon = AddIcon(face, "Icon", Art("icon_gift"), {{}, Vec2(88)});
  milestone.pointText = AddNumber(face, "", {{0, -86}, {120, 44}}, 38);
  milestone.button = MakeButton(face);
  // A button that cannot be pressed is not dimmed; the rays, the lock and the check tell the
  // states apart.
  milestone.button->disabledAlpha = 1;
  // The second function puts the scale back to 1, so that a pulse cut short does not leave the
  // face enlarged. Both capture a reference to the node itself, not to a local, and so may run
  // after this function returns.
  face.Add<TweenPlayer>().Add("Pulse", [&face] { return Pulse(face, 0.1f); }, [&face] { face.SetScale(1); });
  milestone.OnCheckClaimRewardHandle.Connect(&milestone, &UIQuestPointReward::ClaimReward);

  milestone.lockNode = AddIcon(root, "Lock", Art("glyph_lock"), {{44, 44}, Vec2(44)}, kQuiet).node;
  milestone.claimedNode = AddIcon(root, "Claimed", Art("glyph_check"), {{}, Vec2(76)}, kMint).node;
}

void AddPoints(UIQuestGroup& panel, const Sprite& pointIcon, Place place) {
  // The bar runs from -300 to 400, which leaves the left end to the point icon and the total. A
  // stop centred on the bar has its number at 18 - 86 = -68, level with the total.
  constexpr Place kBar{{50, 18}, {700, 44}};
  constexpr float kTotalX = -400;
  Node& root = AddPanel(*panel.node, "Points", place);
  auto& points = root.Add<UIQuestPointProgress>();
  points.progressText = AddNumber(root, "", {{kTotalX, -68}, {160, 44}}, 38);
  points.progressor = AddProgressBar(root, "Bar", kBar);
  points.progressor->duration = 0.6f;
  // Has the bar's own place, so that positions along the container match positions along the bar.
  points.rewardContainer = AddNode(root, "Milestones", kBar);
  Template("Stop", BuildMilestone).Instantiate(points.rewardContainer);

  // The sprite is captured by value, so the template holds its own copy.
  const Template point("Point", [pointIcon](Node& node) { node.SetSize(Vec2(116)).Add<Image>(pointIcon); });
  panel.pointImage = point.Instantiate(root).SetPosition({kTotalX, 22}).Get<Image>();
  panel.pointSfx = AddSound(root, "TinkSound");
  panel.pointProgress = points;
}

// Bands are taken from the top down, so the calls to takeBand must stay in display order. In a
// panel 1200 high with both options, the clock is centred at -32 and the points at -190. The list
// gets the remaining 1200 - 316 = 884, centred at -758, and ends exactly at the bottom.
void BuildQuestPanel(UIQuestGroup& panel, const QuestGroupDetail& group) {
  Node& root = *panel.node;
  const Vec2 size = root.Size();
  float used = 0;
  const auto takeBand = [&](float height) {
    // The exchange yields the height used before this band and at the same time books the band
    // with the gap below it.
    return Place{{0, -std::exchange(used, used + height + kGap) - height / 2}, {size.x, height}, Anchor::kTop};
  };

  if (group.refreshConfig.type == QuestRefeshType::OnTime) {
    Node& band = AddNode(root, "Renewal", takeBand(kClockHeight));
    AlignRight(AddQuiet(band, "TXT_QUEST_RENEWAL", {{-230, 0}, {400, kClockHeight}}));
    panel.refeshTimeText = AddCountDown(band, "Clock", {{150, 0}, {320, kClockHeight}});
  }
  // Both conditions count: points without milestones get no bar, and the panel's point fields are
  // then left unset.
  if (group.pointEnabled && !group.pointRewards.empty()) AddPoints(panel, group.pointIcon, takeBand(kPointsHeight));
  // Must come last, as it takes all the height that is left.
  panel.questContainer = AddScrollColumn(root, "List", takeBand(size.y - used), kGap).content;
  QuestCard().Instantiate(panel.questContainer);
}

void BuildDrawer(Node& root) {
  constexpr Vec2 kSize{1000, 150};
  constexpr float kTextX = -110;
  constexpr float kTextWidth = 440;
  // Half the height plus 12 puts the drawer's upper edge 12 below the top of the canvas.
  root.SetAnchor(Anchor::kTop).SetPosition({0, -kSize.y / 2 - 12}).SetSize(kSize).Add<Image>(Art("panel_gold"));
  root.sorting = Sorting{SortingLayer::AbovePopups};
  root.takesInput = false;
  root.Add<Drawer>().transition = Transition::SlideTop;

  auto& drawer = root.Add<KitQuestDrawer>();
  drawer.icon = AddPicture(root, {-416, 0});
  drawer.titleText = Localize(AlignLeft(AddHeading(root, "", {{kTextX, 24}, {kTextWidth, 54}}, 46)));
  drawer.descriptionText = Localize(AlignLeft(AddQuiet(root, "", {{kTextX, -26}, {kTextWidth, 42}}, 30)));

  ProgressBar& bar = AddProgressBar(root, "Bar", {{294, 0}, {340, 52}});
  Text& count = AddHeading(*bar.node, "", {{}, bar.node->Size()}, 30);
  count.outline = {4, kNight};
  // Both numbers are rounded to whole ones, so 3 of 10 reads "3 / 10", also while the bar is
  // moving.
  bar.labels = {
      {count, [](const ProgressBar& shown) { return Format("{0:.0f} / {1:.0f}", shown.Value(), shown.Max()); }}};
  bar.duration = 0.6f;
  bar.ease = Ease::OutCubic;
  drawer.progressor = bar;
}

}  // namespace

Template QuestCard() {
  return Template("Quest", [](Node& root) {
    const GoalCard card = MakeGoalCard(root);
    auto& quest = root.Add<KitQuestCard>();
    quest.icon = card.icon;
    quest.nameText = card.title;
    quest.descriptionText = card.description;
    quest.progress = card.progress;
    quest.rewardsContainer = card.rewards;
    quest.claimButton = card.claim;
    // The claimed mark takes the same place as the button, so the button has to give way.
    quest.hideClaimButtonWhenClaimed = true;
    quest.navigationButton = AddButton(root, "Go", {"TXT_QUEST_GO", Tone::Blue}, kCardButton);
    quest.pointRewardText = AddPointTag(root);
    quest.claimedNode = AddClaimedMark(root);
  });
}

// Throws for a group that the quest definitions lack, before any node is added. The new node is
// named after the group's definition.
UIQuestGroup& AddQuestPanel(Node& parent, QuestGroupId group, Place place) {
  const auto detail = QuestAsset::Require().FindGroup(group);
  if (!detail) throw std::invalid_argument(Format("GameAssets/QuestAsset.json has no group {0}", group.groupId));
  return AddNode(parent, detail->name, place).AddWith<UIQuestGroup>([&](UIQuestGroup& panel) {
    panel.groupId = group;
    panel.statusSorting = true;
    BuildQuestPanel(panel, *detail);
  });
}

QuestProgressDrawer& AddQuestDrawer(Node& canvas) {
  return *canvas.Build(QuestProgressDrawer::kName, BuildDrawer).Get<QuestProgressDrawer>();
}

Template AchievementCard() {
  return Template("Achievement", [](Node& root) {
    const GoalCard card = MakeGoalCard(root);
    auto& achievement = root.Add<UIAchievement>();
    achievement.icon = card.icon;
    achievement.titleText = card.title;
    achievement.descriptionText = card.description;
    achievement.progress = card.progress;
    achievement.rewardContainer = card.rewards;
    achievement.claimButton = card.claim;
    // The claim button's own label doubles as the claimed text, so this card needs no separate
    // mark.
    achievement.claimedText = LabelOf(card.claim);
  });
}

UIAchievementGroup& AddAchievementList(Node& parent, AchievementGroupId group, Place place) {
  return AddScrollColumn(parent, "List", place, kGap)
      .content->AddWith<UIAchievementGroup>([&](UIAchievementGroup& list) {
        // The widget sits on the scrolling content itself, so the cards added to its node become
        // rows of the list. The group is set before OnValidate is called.
        list.groupId = group;
        list.OnValidate();
        AchievementCard().Instantiate(list.node);
      });
}

}  // namespace kit
