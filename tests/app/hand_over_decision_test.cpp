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

/// A guest signs in to an account. "Anew": the copy is written anew before the device's progress goes into it.
struct Row {
  bool guestHasProgress;
  CloudCopy copy;
  Shelf shelf;
  HandOverOutcome outcome;
  bool anew = false;
};

constexpr bool kNothing = false;
constexpr bool kPlayed = true;
constexpr bool kAnew = true;

// clang-format off
const Row kGuestRows[] = {
    // A guest who played nothing takes whatever the account has, and what it left here comes back.
    {kNothing, CloudCopy::Missing,                     Shelf::None,                   GoesIn},
    {kNothing, CloudCopy::Missing,                     Shelf::WithoutProgress, GivesWay},
    {kNothing, CloudCopy::Missing,                     Shelf::WithProgress,    GivesWay},
    {kNothing, CloudCopy::Missing,                     Shelf::Unreadable,      GoesIn},
    {kNothing, CloudCopy::Blank,                       Shelf::None,                   GoesIn},
    {kNothing, CloudCopy::Blank,                       Shelf::WithoutProgress, GivesWay},
    {kNothing, CloudCopy::Blank,                       Shelf::WithProgress,    GivesWay, kAnew},
    {kNothing, CloudCopy::Blank,                       Shelf::Unreadable,      GoesIn},
    {kNothing, CloudCopy::Unreadable,       Shelf::None,                   GoesIn},
    {kNothing, CloudCopy::Unreadable,       Shelf::WithoutProgress, GivesWay},
    {kNothing, CloudCopy::Unreadable,       Shelf::WithProgress,    GivesWay},
    {kNothing, CloudCopy::Unreadable,       Shelf::Unreadable,      GoesIn},
    {kNothing, CloudCopy::WithoutProgress,  Shelf::None,                   GoesIn},
    {kNothing, CloudCopy::WithoutProgress,  Shelf::WithoutProgress, GivesWay},
    {kNothing, CloudCopy::WithoutProgress,  Shelf::WithProgress,    GivesWay, kAnew},
    {kNothing, CloudCopy::WithoutProgress,  Shelf::Unreadable,      GoesIn},
    {kNothing, CloudCopy::WithProgress,     Shelf::None,                   GoesIn},
    {kNothing, CloudCopy::WithProgress,     Shelf::WithoutProgress, GivesWay},
    {kNothing, CloudCopy::WithProgress,     Shelf::WithProgress,    GivesWay},
    {kNothing, CloudCopy::WithProgress,     Shelf::Unreadable,      GoesIn},
    // A guest who played is asked wherever the account holds progress, in its copy or on its shelf.
    {kPlayed,  CloudCopy::Missing,                     Shelf::None,                   GoesIn},
    {kPlayed,  CloudCopy::Missing,                     Shelf::WithoutProgress, GoesIn},
    {kPlayed,  CloudCopy::Missing,                     Shelf::WithProgress,    Asks},
    {kPlayed,  CloudCopy::Missing,                     Shelf::Unreadable,      GoesIn},
    {kPlayed,  CloudCopy::Blank,                       Shelf::None,                   GoesIn,   kAnew},
    {kPlayed,  CloudCopy::Blank,                       Shelf::WithoutProgress, GoesIn,   kAnew},
    {kPlayed,  CloudCopy::Blank,                       Shelf::WithProgress,    Asks,     kAnew},
    {kPlayed,  CloudCopy::Blank,                       Shelf::Unreadable,      GoesIn,   kAnew},
    {kPlayed,  CloudCopy::Unreadable,       Shelf::None,                   GoesIn},
    {kPlayed,  CloudCopy::Unreadable,       Shelf::WithoutProgress, GoesIn},
    {kPlayed,  CloudCopy::Unreadable,       Shelf::WithProgress,    Asks},
    {kPlayed,  CloudCopy::Unreadable,       Shelf::Unreadable,      GoesIn},
    {kPlayed,  CloudCopy::WithoutProgress,  Shelf::None,                   GoesIn,   kAnew},
    {kPlayed,  CloudCopy::WithoutProgress,  Shelf::WithoutProgress, GoesIn,   kAnew},
    {kPlayed,  CloudCopy::WithoutProgress,  Shelf::WithProgress,    Asks,     kAnew},
    {kPlayed,  CloudCopy::WithoutProgress,  Shelf::Unreadable,      GoesIn,   kAnew},
    {kPlayed,  CloudCopy::WithProgress,     Shelf::None,                   Asks},
    {kPlayed,  CloudCopy::WithProgress,     Shelf::WithoutProgress, Asks},
    {kPlayed,  CloudCopy::WithProgress,     Shelf::WithProgress,    Asks},
    {kPlayed,  CloudCopy::WithProgress,     Shelf::Unreadable,      Asks},
};
// clang-format on

constexpr CloudCopy kCopies[] = {CloudCopy::Missing, CloudCopy::Blank, CloudCopy::Unreadable,
                                 CloudCopy::WithoutProgress, CloudCopy::WithProgress};
constexpr Shelf kShelves[] = {Shelf::None, Shelf::WithoutProgress, Shelf::WithProgress, Shelf::Unreadable};

TEST(HandOverDecision, NamesTheOutcomeOfEveryCombinationOfTheSources) {
  std::set<std::tuple<bool, CloudCopy, Shelf>> covered;
  for (const Row& row : kGuestRows) {
    covered.emplace(row.guestHasProgress, row.copy, row.shelf);
    const HandOverDecision decision = DecideHandOver({Playing::AGuest, row.guestHasProgress, row.copy, row.shelf});
    const std::string where = fmt::format("guest {}, copy {}, shelf {}", row.guestHasProgress ? "played" : "new",
                                          Named(row.copy), Named(row.shelf));
    EXPECT_EQ(decision.outcome, row.outcome) << where;
    EXPECT_EQ(decision.writesTheCopyAnew, row.anew) << where;
  }
  EXPECT_EQ(covered.size(), 2 * std::size(kCopies) * std::size(kShelves));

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

}  // namespace
}  // namespace app
