#include "app/boot/hand_over_decision.h"

#include <set>
#include <tuple>

namespace app {
namespace {

using enum HandOverOutcome;

const char* Named(CloudCopy copy) {
  switch (copy) {
    case CloudCopy::Missing: return "Missing";
    case CloudCopy::Blank: return "Blank";
    case CloudCopy::Unreadable: return "Unreadable";
    case CloudCopy::WithoutProgress: return "WithoutProgress";
    case CloudCopy::WithProgress: return "WithProgress";
  }
  return "?";
}

const char* Named(Shelf shelf) {
  switch (shelf) {
    case Shelf::None: return "None";
    case Shelf::WithoutProgress: return "WithoutProgress";
    case Shelf::WithProgress: return "WithProgress";
    case Shelf::Unreadable: return "Unreadable";
  }
  return "?";
}

constexpr CloudCopy kCopies[] = {CloudCopy::Missing, CloudCopy::Blank, CloudCopy::Unreadable,
                                 CloudCopy::WithoutProgress, CloudCopy::WithProgress};
constexpr Shelf kShelves[] = {Shelf::None, Shelf::WithoutProgress, Shelf::WithProgress, Shelf::Unreadable};

/// What becomes of a guest's sign-in. "Anew": the copy is written anew before the device's progress goes into it.
struct Expected {
  HandOverOutcome outcome;
  bool anew = false;
};
constexpr bool kAnew = true;

/// A guest signs in to an account whose copy is `copy`: the outcome for each state of its shelf, in `kShelves`' order.
struct Row {
  bool guestHasProgress;
  CloudCopy copy;
  Expected byShelf[std::size(kShelves)];
};

constexpr bool kNothing = false;
constexpr bool kPlayed = true;

// clang-format off
const Row kGuestRows[] = {
    //                               shelf:  None               WithoutProgress    WithProgress       Unreadable
    // A guest who played nothing takes whatever the account has, and what it left here comes back.
    {kNothing, CloudCopy::Missing,         {{GoesIn},          {GivesWay},        {GivesWay},        {GoesIn}}},
    {kNothing, CloudCopy::Blank,           {{GoesIn},          {GivesWay},        {GivesWay, kAnew}, {GoesIn}}},
    {kNothing, CloudCopy::Unreadable,      {{GoesIn},          {GivesWay},        {GivesWay},        {GoesIn}}},
    {kNothing, CloudCopy::WithoutProgress, {{GoesIn},          {GivesWay},        {GivesWay, kAnew}, {GoesIn}}},
    {kNothing, CloudCopy::WithProgress,    {{GoesIn},          {GivesWay},        {GivesWay},        {GoesIn}}},
    // A guest who played is asked wherever the account holds progress, in its copy or on its shelf.
    {kPlayed,  CloudCopy::Missing,         {{GoesIn},          {GoesIn},          {Asks},            {GoesIn}}},
    {kPlayed,  CloudCopy::Blank,           {{GoesIn, kAnew},   {GoesIn, kAnew},   {Asks, kAnew},     {GoesIn, kAnew}}},
    {kPlayed,  CloudCopy::Unreadable,      {{GoesIn},          {GoesIn},          {Asks},            {GoesIn}}},
    {kPlayed,  CloudCopy::WithoutProgress, {{GoesIn, kAnew},   {GoesIn, kAnew},   {Asks, kAnew},     {GoesIn, kAnew}}},
    {kPlayed,  CloudCopy::WithProgress,    {{Asks},            {Asks},            {Asks},            {Asks}}},
};
// clang-format on

TEST(HandOverDecision, NamesTheOutcomeOfEveryCombinationOfTheSources) {
  std::set<std::tuple<bool, CloudCopy>> covered;
  for (const Row& row : kGuestRows) {
    covered.emplace(row.guestHasProgress, row.copy);
    for (std::size_t i = 0; i < std::size(kShelves); ++i) {
      const Shelf shelf = kShelves[i];
      const HandOverDecision decision = DecideHandOver({Playing::AGuest, row.guestHasProgress, row.copy, shelf});
      const std::string where = fmt::format("guest {}, copy {}, shelf {}", row.guestHasProgress ? "played" : "new",
                                            Named(row.copy), Named(shelf));
      EXPECT_EQ(decision.outcome, row.byShelf[i].outcome) << where;
      EXPECT_EQ(decision.writesTheCopyAnew, row.byShelf[i].anew) << where;
    }
  }
  EXPECT_EQ(covered.size(), 2 * std::size(kCopies));

  // Whatever a guest would have: the account's own progress is in play already, or an account's is set aside.
  for (const bool guest : {kNothing, kPlayed}) {
    for (const CloudCopy copy : kCopies) {
      for (const Shelf shelf : kShelves) {
        const std::string where = fmt::format("copy {}, shelf {}", Named(copy), Named(shelf));
        const HandOverDecision same = DecideHandOver({Playing::TheAccount, guest, copy, shelf});
        EXPECT_EQ(same.outcome, PlaysOn) << where;
        const HandOverDecision other = DecideHandOver({Playing::AnotherAccount, guest, copy, shelf});
        EXPECT_EQ(other.outcome, shelf == Shelf::Unreadable ? SetsAsideLeavingTheShelf : SetsAside) << where;
        EXPECT_FALSE(same.writesTheCopyAnew || other.writesTheCopyAnew) << where;
      }
    }
  }
}

// What the grid above says case by case, as rules that any grid must keep.
TEST(HandOverDecision, KeepsEveryAccountsProgressByRulesThatHoldWhateverTheGrid) {
  for (const Playing playing : {Playing::TheAccount, Playing::AnotherAccount, Playing::AGuest}) {
    for (const bool guest : {kNothing, kPlayed}) {
      for (const CloudCopy copy : kCopies) {
        for (const Shelf shelf : kShelves) {
          const HandOverDecision decision = DecideHandOver({playing, guest, copy, shelf});
          const HandOverOutcome outcome = decision.outcome;
          const std::string where = fmt::format("playing {}, guest {}, copy {}, shelf {}", static_cast<int>(playing),
                                                guest ? "played" : "new", Named(copy), Named(shelf));
          const bool aGuest = playing == Playing::AGuest;
          const bool accountHasProgress = copy == CloudCopy::WithProgress || shelf == Shelf::WithProgress;
          const bool shelfComesBack = outcome == GivesWay || outcome == SetsAside;
          EXPECT_EQ(outcome == Asks, aGuest && guest && accountHasProgress)
              << "asked exactly when both hold progress: " << where;
          if (playing != Playing::TheAccount && shelf == Shelf::WithProgress) {
            EXPECT_TRUE(shelfComesBack || outcome == Asks) << "a shelf with progress is replaced: " << where;
          }
          if (aGuest && !guest && (shelf == Shelf::WithProgress || shelf == Shelf::WithoutProgress)) {
            EXPECT_EQ(outcome, GivesWay) << "a readable shelf stays away from a guest who played nothing: " << where;
          }
          if (shelf == Shelf::Unreadable) EXPECT_FALSE(shelfComesBack) << "an unreadable shelf comes back: " << where;
          if (decision.writesTheCopyAnew) {
            EXPECT_TRUE(copy == CloudCopy::Blank || copy == CloudCopy::WithoutProgress)
                << "a copy that may hold something is written anew: " << where;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace app
