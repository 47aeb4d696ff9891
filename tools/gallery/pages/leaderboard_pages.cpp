/*
 * Holds three leaderboard pages: lists, a rank-up animation and a test tab. The first two stage a
 * standing through asynchronous tasks that send names and scores in a fixed order, and add the
 * widgets only after the awaits, so these start from the new data. Sections are passed to the
 * tasks as references that are checked again before use, because the page may be closed meanwhile.
 * The buttons start such a task without waiting for it, so the tours step some time before they
 * look.
 */
#include "gallery/gallery.h"
#include "playerdata/user_data.h"
#include "social/leaderboard/scene/leaderboard_templates.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;

// Boards of the local service's seed.
constexpr const char* kPractice = "practice";
constexpr const char* kCrowd = "crowd";
constexpr const char* kDuel = "duel";

/// The player shows on the boards by a name.
Task<> Introduce(Owner /*owner*/) {
  // A name the player already has is kept, and only an empty one is filled in. The update after it
  // sends whichever name now stands.
  if (UserData::UserName().empty()) UserData::SetUserName("You");
  co_await Leaderboard::UpdateName(Leaderboard::Ids{kPractice});
}

// Lists

/// Reports first and builds the rows near the player after, so that they load the new standing.
Task<> ShowNearRows(Owner owner, Ref<Node> section, std::uint64_t score) {
  co_await Introduce(owner);
  co_await Leaderboard::SubmitScoreAsync(kPractice, score, {}, true);
  // The section may have been destroyed during the awaits above, so nothing may touch it before
  // this check.
  if (!section) co_return;
  for (const Ref<Node>& child : section->Children()) child->Destroy();
  const float height = section->Size().y;
  const float listHeight = 3 * (kLeaderboardRowHeight + kLeaderboardRowSpacing);
  // Puts the list against the section's top edge: with a height of 680 and a list of 380, the
  // centre lies at 150 and the top at 340, which is half the section. The player's own record is
  // set against the bottom edge in the same way.
  AddCenterLeaderboard(*section, kPractice, {{0, (height - listHeight) / 2}, {section->Size().x, listHeight}}).maxRow =
      3;
  AddMyLeaderboardRecord(*section, kPractice, {0, (kLeaderboardRowHeight - height) / 2}, section->Size().x);
}

void BuildLists(Node& body) {
  Node& crowd = AddSection(body, "The crowd: 10,000 players, all time", 0, 800);
  AddTopLeaderboard(crowd, kCrowd, {{}, crowd.Size()}).timeSpan = LeaderboardTimespan::AllTime;

  const Ref<Node> near = AddSection(body, "Near you, today", 820, 680);
  ShowNearRows(body, near, 120);
  AddActions(body, {{"SCORE 120", [&body, near] { ShowNearRows(body, near, 120); }},
                    {"SCORE 700", [&body, near] { ShowNearRows(body, near, 700); }}});
}

void TourLists(const Tour& tour) {
  tour.StepSeconds(1.5);
  tour.ExpectText("120");
  tour.Drag({540, 1100}, {540, 1650}, 0.6);
  tour.StepSeconds(0.6);
  tour.Shoot("scrolled");
  tour.TapButton("SCORE 700");
  tour.StepSeconds(1.5);
  tour.ExpectText("700");
}

// Rank-up

/// Ranks the player low, then reports a better score, so that the animation has a climb to show.
Task<> StageClimb(Owner owner, Ref<Node> section, std::uint64_t from, std::uint64_t to) {
  co_await Introduce(owner);
  co_await Leaderboard::SubmitScoreAsync(kPractice, from, {}, true);
  // Loaded between the two reports, so that the standing at the lower score is known before the
  // better one replaces it.
  co_await Leaderboard::LoadMyScore(kPractice, LeaderboardTimespan::Daily);
  co_await Leaderboard::SubmitScoreAsync(kPractice, to, {}, true);
  // With manualPlay the animation waits for the PLAY button.
  if (section) AddRankUp(*section, kPractice, {{0, 0}, section->Size()}).manualPlay = true;
}

/// A board of five, on which the player comes from fifth to second.
Task<> StageShortClimb(Owner owner, Ref<Node> section) {
  co_await Introduce(owner);
  // Kept because the loop below takes on each rival's id in turn to report a score in that name.
  const std::string me = UserData::UserId();
  constexpr std::tuple<const char*, const char*, int> kRivals[] = {
      {"duel-a", "Mira", 500}, {"duel-b", "Oskar", 400}, {"duel-c", "Juno", 300}, {"duel-d", "Pim", 200}};
  for (const auto& [id, name, score] : kRivals) {
    UserData::SetUserId(id);
    co_await Leaderboard::SubmitScoreAsync(kDuel, score, {}, true);
    co_await LeaderboardRestAPI::UpdateNameAsync(id, kDuel, name);
  }
  // Has to come before the player's name and scores are sent, or they would go to the last rival,
  // "duel-d".
  UserData::SetUserId(me);
  co_await Leaderboard::UpdateName(Leaderboard::Ids{kDuel});
  // A score of 100 is below Pim's 200 and gives fifth place. The later 450 falls between Mira's
  // 500 and Oskar's 400 and gives second.
  co_await Leaderboard::SubmitScoreAsync(kDuel, 100, {}, true);
  co_await Leaderboard::LoadMyScore(kDuel, LeaderboardTimespan::Daily);
  co_await Leaderboard::SubmitScoreAsync(kDuel, 450, {}, true);
  if (section) AddRankUp(*section, kDuel, {{0, 0}, section->Size()}).manualPlay = true;
}

// Handles the PLAY button and is not this page's tour. While a climb is still being staged the
// section has no child, and the tap does nothing.
void Play(const Ref<Node>& section) {
  if (section->ChildCount() == 0) return;
  if (const auto controller = section->Child(0).Get<RankUpAnimController>()) controller->PlayRankUpAnimation();
}

void Restage(Node& body, const Ref<Node>& section, std::uint64_t from, std::uint64_t to) {
  // Clears the old animation first, because Play looks only at child 0.
  if (section->ChildCount() > 0) section->Child(0).Destroy();
  StageClimb(body, section, from, to);
}

void BuildRankUp(Node& body) {
  Node& section = AddSection(body, "Climbing today's board", 0, 900);
  const Ref<Node> sectionRef = section;
  StageClimb(body, sectionRef, 30, 400);
  AddActions(body, {{"PLAY", [sectionRef] { Play(sectionRef); }},
                    {"LONG CLIMB", [&body, sectionRef] { Restage(body, sectionRef, 30, 400); }},
                    {"SHORT CLIMB", [&body, sectionRef] {
                       if (sectionRef->ChildCount() > 0) sectionRef->Child(0).Destroy();
                       StageShortClimb(body, sectionRef);
                     }}});
}

void TourRankUp(const Tour& tour) {
  tour.TapButton("PLAY");
  tour.StepSeconds(1.6);
  tour.Shoot("moving");
  tour.StepSeconds(0.8);
  tour.Shoot("scrolling");
  tour.StepSeconds(2);
  tour.Shoot("end");
  tour.TapButton("SHORT CLIMB");
  // Gives the staging time to finish, since PLAY on an empty section would be ignored without an
  // error.
  tour.StepSeconds(1.5);
  tour.Shoot("short-ready");
  tour.TapButton("PLAY");
  tour.StepSeconds(1.4);
  tour.Shoot("short-moving");
  tour.StepSeconds(2);
  tour.Shoot("short-end");
}

// The test tab

void BuildTab(Node& body) {
  // Not awaited, so the tab is built at once while the name is still on its way.
  Introduce(body);
  AddLeaderboardTab(body, kPractice, {{0, 0}, {kBodySize.x, kBodySize.y - 40}});
}

void TourTab(const Tour& tour) {
  for (int i = 0; i < 3; ++i) tour.TapButton("AddScore");
  tour.ExpectText("40");
  tour.TapButton("Submit");
  tour.StepSeconds(0.5);
  tour.TapButton("Top");
  tour.StepSeconds(1);
  tour.Shoot("top");
  tour.TapButton("Near");
  tour.StepSeconds(1);
  tour.Shoot("near");
  tour.TapButton("Period");
  tour.TapButton("Near");
  tour.StepSeconds(1);
  tour.Shoot("monthly");
}

const Entry kLists({"leaderboard-lists", "Leaderboard lists", BuildLists, TourLists});
const Entry kRankUp({"rank-up", "Rank-up animation", BuildRankUp, TourRankUp});
const Entry kTab({"leaderboard-tab", "Leaderboard test tab", BuildTab, TourTab});

}  // namespace
}  // namespace gallery
