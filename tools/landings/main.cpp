/*
 * Prints a Markdown page on standard output that shows where balls from each hole land under each
 * kind of lock. The options are read first, then one stepped application is set up on a temporary
 * data folder, and each chosen kind of lock gets its own survey and table. All surveys share that
 * application, so they run one after another.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "engine/app/application.h"
#include "engine/storage/temporary_folder.h"
#include "landings/landing_survey.h"

namespace {

using namespace landings;

// Passed to `print` as an argument, not as the format, so braces in it would do no harm. The lock
// rules, chances and slot numbers are plain prose that no constant feeds, so a change to the rules
// has to be made here too.
constexpr std::string_view kIntroduction = R"(# Where the balls land

The player picks the holes; no hole should as good as pick the slot too. This page counts, for each way in which the
slots can be locked for a drop, where single balls dropped from each hole land on the rounds board: the real board
and its physics, each ball placed at its hole, held by the closed gate and released, as a round does it. The board is
the same in all three rounds; only the money on the slots changes, and round three's MILLION is slot 13, under
hole 7.

The rounds lock slots so:

| round | drop | slots locked |
|---|---|---|
| 1 | after the question | a right answer: 6 or 7 low slots, 8 times in 10, else none; a wrong one: 2 to 6 high slots, 4 times in 10, else none |
| 2 | free green balls | every low slot |
| 2 | after the question | a right answer: every low slot; a wrong one: 2 to 6 high slots, 4 times in 10, else none |
| 2 | red balls | none |
| 3 | free green balls | none |
| 3 | after the question | a right answer: every low slot; a wrong one: every high slot |
| 3 | red balls | every high slot |

Low slots are the even ones (0, 2, ... 14), high slots the odd ones. Where a table says "6 or 7" or "2 to 6", each
ball was dropped under a new draw of the locks.

The test `BoardFairness` runs the same survey, on a small scale, for the outermost holes, which spread the least.

Regenerate this page after any change to the board, its pins or its balls (about five minutes):

```
cmake --build --preset release --target landings
build/release/landings > docs/board.md
```
)";

void PrintTable(const Survey& survey) {
  fmt::print("\n## With {}\n\n| hole |", Describe(survey.locks));
  for (int slot = 0; slot < kSlotCount; ++slot) fmt::print(" {} |", slot);
  fmt::print(" most to one slot |\n|---|");
  // Runs once more than there are slots: the extra column is the share at the end. The column for
  // the hole has its mark in the line above.
  for (int slot = 0; slot <= kSlotCount; ++slot) fmt::print("---:|");
  fmt::print("\n");
  for (int hole = 0; hole < kHoleCount; ++hole) {
    // Holes are counted from 1 on the page and from 0 in the code, so "hole 7" is index 6. Slots
    // count from 0 in both.
    fmt::print("| {} |", hole + 1);
    for (const int balls : survey.landed[hole]) fmt::print(" {} |", balls);
    // `TopShare` is a fraction: 0.4 is printed as 40%.
    fmt::print(" {:.0f}% (slot {}) |\n", 100 * survey.TopShare(hole), survey.TopSlot(hole));
  }
  fmt::print("\n{} balls were lost or stuck and dropped again.\n", survey.rescued);
}

}  // namespace

int main(int argc, char** argv) {
  // For each of seven holes and five kinds of lock, so the default run drops 35,000 balls.
  int balls = 1000;
  std::uint64_t seed = 1;
  CLI::App cli(
      "Drops balls from every hole of the rounds board under each kind of lock and prints, as a Markdown "
      "page, how many landed in each slot.",
      "landings");
  // Has to come before the options are added, as they take over these defaults when they are
  // created. It makes the help text show the preset values.
  cli.option_defaults()->always_capture_default();
  cli.add_option("--balls", balls, "Balls from each hole for each kind of lock")->check(CLI::Range(1, 1'000'000));
  cli.add_option("--seed", seed, "The same seed gives the same landings");
  // Stays empty without `--locks`, which the loop below takes as every kind.
  std::vector<int> kinds;
  cli.add_option("--locks", kinds, "Only these kinds of lock, counted from 0 in the order of the tables")
      ->check(CLI::Range(0, static_cast<int>(kEveryLock.size()) - 1));
  // This macro returns from `main` by itself on a bad option or on `--help`, before any
  // application is started.
  CLI11_PARSE(cli, argc, argv);

  try {
    // Declared before the application and so destroyed after it: the folder outlasts everything
    // that may still write to it.
    const engine::TemporaryFolder data;
    // `Drop` moves time itself, so it needs the stepped mode.
    engine::Application application({.dataFolder = data.Path(), .seed = seed, .stepped = true});
    fmt::print(
        "{}\nBalls from each hole, by the slot they landed in; slots count from 0 at the left, {} balls a hole, "
        "seed {}.\n",
        kIntroduction, balls, seed);
    for (const Locks locks : kEveryLock) {
      // The tables keep the order of `kEveryLock` whatever the order of the options. `--locks 3 1`
      // prints `AllLow` and then `SomeLow`, and a number given twice still prints one table.
      if (!kinds.empty() && std::ranges::count(kinds, static_cast<int>(locks)) == 0) continue;
      PrintTable(Drop(locks, balls));
      // A survey can take a while, and redirected output is buffered. This makes each table appear
      // as soon as it is done.
      std::fflush(stdout);
    }
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    // Goes to the error stream, so that the message does not end up in a page written from
    // standard output.
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
  }
}
