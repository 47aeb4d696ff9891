#include "local/journal.h"

#include "support/engine_test.h"

namespace {

using StandInJournal = EngineTest;

TEST_F(StandInJournal, KeepsItsFileSmallAcrossRuns) {
  const std::string filler(local::Journal::kMaxFileBytes / 10, 'x');
  for (int run = 0; run < 5; ++run) {
    local::Journal journal("busy");
    for (int i = 0; i < 7; ++i) journal.Append({}, "event", {{"filler", filler}});
    EXPECT_LE(std::filesystem::file_size(journal.File()), local::Journal::kMaxFileBytes);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(options.dataFolder / "journals"), {}), 2);
}

}  // namespace
