/*
 * Shows quests, achievements and badges in three pages that work on the same player data. Action
 * buttons earn coins, raise stats or move the day on, and the lists, tabs and badges then show
 * what can be claimed. Quests are given game actions through CoreEvents, while achievements have
 * to be notified by hand after a stat changes, which RaiseAndRefresh does. Each tour earns first,
 * claims next and compares the texts or the number of badges.
 */
#include "core/core_events.h"
#include "engine/screens/messages.h"
#include "features/collect/scene/collect_templates.h"
#include "features/quests/scene/quest_templates.h"
#include "features/quests/user_achievement.h"
#include "features/quests/user_quest.h"
#include "gallery/sample_actions.h"
#include "playerdata/user_data.h"
#include "store/scene/store_templates.h"
#include "ui/kit/effects.h"
#include "ui/scene/notices.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;
using namespace sample;

constexpr int kDaily = 401, kWeekly = 402, kJourney = 403, kCoinQuest = 4016;
constexpr int kRegular = 1710, kClimber = 1720, kChampion = 1730;
constexpr int kPlayCount = 1809806311;
constexpr int kWinAction = 51, kStreakAction = 52;
constexpr int kOffersGroup = 303;

void AddWallet(Node& body) {
  float x = -340;
  for (const int currency : {kCoin, kCash, kTicket}) {
    AddCollectingCounter(body, currency, {{std::exchange(x, x + 340), 760}, {320, 92}}, body);
  }
}

// The index has to be that of an existing tab, since the item and its content are dereferenced
// directly.
Node& PanelOf(UITab& tabs, int index) { return *tabs.TabItem(index)->tabContent->node; }

// Quests

void WinGame() {
  // One win reports two actions, the win itself and a streak that carries the value 5, each with
  // an amount of 1.
  CoreEvents::DoAction(ActionData(kWinAction), 1);
  CoreEvents::DoAction(ActionData(kStreakAction, 5), 1);
}

void BuildQuests(Node& body) {
  AddWallet(body);
  UITab& tabs = AddTabs(body, "Groups", {"DAILY", "WEEKLY", "JOURNEY"}, {{0, 80}, {1000, 1220}});
  // The position in the array picks the tab, so the order has to match the titles above: kDaily
  // goes to DAILY at index 0, kJourney to JOURNEY at index 2.
  ListExt::ForEach(std::array{kDaily, kWeekly, kJourney}, [&](int group, int index) {
    AddQuestPanel(PanelOf(tabs, index), group, {{}, PanelOf(tabs, index).Size()});
    // Sits on the tab's own item and not in its panel, so a waiting reward can be seen while
    // another tab is open.
    AddBadge(*tabs.TabItem(index)->node, NotifyType::QuestGroup).questGroupId = group;
  });
  AddQuestDrawer(*body.Parent());
  GameEvents::Named("GoToShop").Connect(body, [](const std::string&) { ShowToast("A game would open its shop here"); });

  AddActions(body, {ChangeCurrency(kCoin, 500), ChangeCurrency(kCoin, -500), {"WIN A GAME", WinGame}}, 1);
  AddActions(body, {RaiseStat(kLevel, 1), NextDay()});
}

void TourQuests(const Tour& tour) {
  tour.StepSeconds(2);
  tour.TapButton("+500 COIN");
  tour.StepSeconds(0.75);
  tour.Shoot("drawer");
  tour.TapButton("+500 COIN");
  tour.StepSeconds(12);
  tour.TapButton("Quest/Claim");
  tour.StepSeconds(0.8);
  tour.Shoot("claimed");
  tour.TapButton("Quest/Claim");
  tour.ExpectText("40/100");
  tour.StepSeconds(4);
  tour.Shoot("milestone");
  tour.TapButton("Milestone");
  tour.ExpectText("3,900");

  // The level is raised before the JOURNEY tab is opened, so its quest has something to claim.
  tour.TapButton("+1 LEVEL");
  tour.TapButton("JOURNEY");
  tour.StepSeconds(0.5);
  tour.TapButton("Quest/Claim");
  tour.ExpectText("Rising Star");
  // JOURNEY is still open here; the tour goes back to DAILY because the "0/100" expected after the
  // new day belongs to that panel.
  tour.TapButton("DAILY");
  tour.TapButton("NEXT DAY");
  tour.ExpectText("0/100");
  tour.StepSeconds(12);
  tour.Shoot("next-day");
}

// Achievements

/// Nothing tells achievements of a stat's change, so a game that leaves them on the screen does it itself.
Action RaiseAndRefresh(Action raise) {
  return {raise.label, [raise] {
            // The stat changes first, so whatever reacts to the notices below reads the new value.
            raise.run();
            for (const auto& each : AchievementAsset::Require().Achievements()) {
              // Each achievement is announced by its own id and by that of its group, so listeners
              // to either one are reached.
              UserAchievement::Ins()->Notify({std::to_string(each->id), std::to_string(each->groupId)});
            }
          }};
}

void BuildAchievements(Node& body) {
  AddWallet(body);
  UITab& tabs = AddTabs(body, "Groups", {"REGULAR", "CLIMBER", "CHAMPION"}, {{0, 80}, {1000, 1220}});
  ListExt::ForEach(std::array{kRegular, kClimber, kChampion}, [&](int group, int index) {
    Node& panel = PanelOf(tabs, index);
    // The result is used as it comes, so each id in the array above has to name a group of the
    // achievement asset.
    const auto detail = AchievementAsset::Require().FindGroup(group);
    AddRays(panel, {0, 370}, 420);
    AddIcon(panel, "Emblem", detail->icon, {{0, 370}, Vec2(210)});
    AddHeading(panel, detail->description, {{0, 190}, {900, 70}});
    AddAchievementList(panel, group, {{0, -210}, {1000, 660}});
    AddBadge(*tabs.TabItem(index)->node, NotifyType::Achievement).achievementGroupId = group;
  });

  // This stat has no ready-made sample action, so one is written here. It is wrapped below like
  // the others, or the lists would not hear of the new count.
  const Action play{"PLAY A GAME", [] { UserData::AddStat(kPlayCount, 1); }};
  AddActions(body, {RaiseAndRefresh(play), RaiseAndRefresh(RaiseStat(kLevel, 1))}, 1);
  AddActions(body, {RaiseAndRefresh(RaiseStat(kTrophies, 100)), ChangeCurrency(kCash, 10)});
}

void TourAchievements(const Tour& tour) {
  // Three games and one level are gained before anything is claimed, so the first picture shows
  // rewards that wait.
  for (int i = 0; i < 3; ++i) tour.TapButton("PLAY A GAME");
  tour.TapButton("+1 LEVEL");
  tour.Shoot("reached");
  tour.TapButton("Achievement/Claim");
  tour.ExpectText("Claimed");
  tour.ExpectText("125");
  tour.Shoot("claimed");
}

// Badges

struct BadgeTile {
  // Names the card as well as heading it, which is how the tour finds the tile to tap.
  std::string title;
  std::string hint;
  std::string icon;
  // Selects the badge type only. Which quest or group it watches is set by the caller on the badge
  // that AddBadgeTile returns.
  NotifyType kind;
  /// What a tap on the tile does: takes all that waits.
  void (*take)();
};

void ClaimWeeklyQuests() {
  // Passes every quest of the weekly group to DoClaim; progress is not looked at here.
  for (const auto& quest : Records<Quest>(UserQuest::Ins()->FindByGroup(kWeekly))) UserQuest::DoClaim(quest, 1);
}

void ClaimClimber() {
  for (const auto& each : Records<Achievement>(UserAchievement::Ins()->FindByGroup(kClimber))) {
    UserAchievement::Ins()->Claim(each);
  }
}

// Returns the badge so that the caller can set the id that goes with the kind: questId for one
// quest, questGroupId for a group of quests, achievementGroupId for achievements.
UINotify& AddBadgeTile(Node& body, const BadgeTile& tile, Vec2 position) {
  Node& card = AddCard(body, tile.title, {position, {320, 400}});
  AddIcon(card, "Icon", Art(tile.icon), {{0, 84}, Vec2(160)});
  AddHeading(card, tile.title, {{0, -44}, {280, 56}}, 40);
  AddQuiet(card, tile.hint, {{0, -124}, {280, 90}}, 30);
  // The whole card becomes the button, so a tap on the icon or the hint takes the reward too.
  MakeButton(card).onClick.Connect(card, tile.take);
  return AddBadge(card, tile.kind);
}

void BuildBadges(Node& body) {
  AddWallet(body);
  AddBody(body, "Tap a tile with a badge to take what waits.", {{0, 655}, {960, 60}}, 36);
  // Captures nothing, which is what lets it convert to the plain function pointer in BadgeTile.
  const auto claimCoinQuest = [] { UserQuest::DoClaim(UserQuest::Ins()->Find(kCoinQuest), 1); };
  AddBadgeTile(body, {"ONE QUEST", "Earn 1,000 coins", "icon_coin", NotifyType::Quest, claimCoinQuest}, {-340, 405})
      .questId = kCoinQuest;
  AddBadgeTile(body, {"A GROUP", "Earn 5,000 coins", "icon_star", NotifyType::QuestGroup, ClaimWeeklyQuests}, {0, 405})
      .questGroupId = kWeekly;
  AddBadgeTile(body, {"ACHIEVEMENT", "Reach level 2", "icon_trophy", NotifyType::Achievement, ClaimClimber}, {340, 405})
      .achievementGroupId = kClimber;

  Node& offers = AddNode(body, "Offers", {{0, -145}, {1000, 640}});
  Node& heading = AddWell(offers, "Heading", {{0, 280}, {1000, 80}});
  AddHeading(heading, "A FREE PACKAGE", {{}, {900, 60}}, 40);
  AddBadge(heading, NotifyType::IAP).iapGroupId = kOffersGroup;
  AddPackageList(offers, kOffersGroup, {{0, -66}, {1000, 580}}).statusSort = true;

  AddActions(body, {ChangeCurrency(kCoin, 2500), RaiseAndRefresh(RaiseStat(kLevel, 1))}, 1);
  AddActions(body, {NextDay()});
}

void ExpectBadges(const Tour& tour, int count) {
  // Counts texts that are exactly "!", the mark of a badge; a sentence that merely ends in one
  // does not count.
  const auto shown = [&] { return std::ranges::count(tour.VisibleTexts(), "!"); };
  // Badges may change some frames after a tap, so the count is polled. When the wait runs out, the
  // error reports the number showing at that moment.
  if (!tour.StepUntil([&] { return shown() == count; })) {
    throw DriverError(Format("{0} badges show instead of {1}", shown(), count));
  }
}

void TourBadges(const Tour& tour) {
  // The free package has one on its button too.
  ExpectBadges(tour, 2);
  // Twice 2,500 coins meet both the 1,000 of the single quest and the 5,000 of the group, and the
  // level serves the achievement. Three tiles thus join the two badges of the offer and make 5.
  for (const char* button : {"+2500 COIN", "+2500 COIN", "+1 LEVEL"}) tour.TapButton(button);
  ExpectBadges(tour, 5);
  tour.StepSeconds(2);
  tour.Shoot("waiting");
  for (const char* tile : {"ONE QUEST", "A GROUP", "ACHIEVEMENT"}) tour.TapButton(tile);
  // Found by its text, unlike the tiles. Taking the package clears the badge on its button and the
  // one on the heading, so none is left.
  tour.Tap(tour.FindText("Free")->node);
  ExpectBadges(tour, 0);
  tour.StepSeconds(2);
  tour.Shoot("taken");
}

const Entry kQuests({"quests", "Quests", BuildQuests, TourQuests});
const Entry kAchievements({"achievements", "Achievements", BuildAchievements, TourAchievements});
const Entry kBadges({"badges", "Badges", BuildBadges, TourBadges});

}  // namespace
}  // namespace gallery
