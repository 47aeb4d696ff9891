#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "engine/app/application.h"
#include "engine/storage/temporary_folder.h"
#include "landings/landing_survey.h"

namespace {

using namespace landings;

void PrintTable(const Survey& survey) {
  fmt::print("\n### With {}\n\n| hole |", Describe(survey.locks));
  for (int slot = 0; slot < kSlotCount; ++slot) fmt::print(" {} |", slot);
  fmt::print(" most to one slot |\n|---|");
  for (int slot = 0; slot <= kSlotCount; ++slot) fmt::print("---:|");
  fmt::print("\n");
  for (int hole = 0; hole < kHoleCount; ++hole) {
    fmt::print("| {} |", hole + 1);
    for (const int balls : survey.landed[hole]) fmt::print(" {} |", balls);
    fmt::print(" {:.0f}% (slot {}) |\n", 100 * survey.TopShare(hole), survey.TopSlot(hole));
  }
  fmt::print("\n{} balls were lost or stuck and dropped again.\n", survey.rescued);
}

}  // namespace

int main(int argc, char** argv) {
  int balls = 1000;
  std::uint64_t seed = 1;
  CLI::App cli(
      "Drops balls from every hole of the rounds board under each kind of lock and prints, as Markdown "
      "tables, how many landed in each slot.",
      "landings");
  cli.option_defaults()->always_capture_default();
  cli.add_option("--balls", balls, "Balls from each hole for each kind of lock")->check(CLI::Range(1, 1'000'000));
  cli.add_option("--seed", seed, "The same seed gives the same landings");
  std::vector<int> kinds;
  cli.add_option("--locks", kinds, "Only these kinds of lock, counted from 0 in the order of the tables")
      ->check(CLI::Range(0, static_cast<int>(kEveryLock.size()) - 1));
  CLI11_PARSE(cli, argc, argv);

  try {
    const engine::TemporaryFolder data;
    engine::Application application({.dataFolder = data.Path(), .seed = seed, .stepped = true});
    fmt::print("Balls from each hole, by the slot they landed in (slots count from 0 at the left; {} a hole).\n",
               balls);
    for (const Locks locks : kEveryLock) {
      if (!kinds.empty() && std::ranges::count(kinds, static_cast<int>(locks)) == 0) continue;
      PrintTable(Drop(locks, balls));
      std::fflush(stdout);
    }
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
  }
}
