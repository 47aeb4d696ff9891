/*
 * Appends entries to journals and checks both sides of them: the file, which must stay small and
 * keep its order, and the counts and latest values answered in memory. Entries may wait before
 * they are written, so a test asks for File() or closes the journal before reading the file.
 */
#include "local/journal.h"

#include "engine/storage/files.h"
#include "engine/text/strings.h"
#include "support/engine_test.h"

namespace {

using StandInJournal = EngineTest;

TEST_F(StandInJournal, KeepsItsFileSmallAcrossRuns) {
  // Seven entries fill over 7/10 of the limit, so a second run's entries no longer fit beside the
  // first's.
  const std::string filler(local::Journal::kMaxFileBytes / 10, 'x');
  for (int run = 0; run < 5; ++run) {
    local::Journal journal("busy");
    for (int i = 0; i < 7; ++i) journal.Append({}, "event", {{"filler", filler}});
    EXPECT_LE(std::filesystem::file_size(journal.File()), local::Journal::kMaxFileBytes);
  }
  // Five runs leave two files, so older entries are dropped and do not pile up.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(options.dataFolder / "journals"), {}), 2);
}

TEST_F(StandInJournal, ItsFileHoldsEveryEntryInItsOrderOnceAskedForOrClosed) {
  const auto linesOf = [](const std::filesystem::path& file) {
    return Strings::Split(Strings::Trim(Files::Read(file)), '\n');
  };
  std::filesystem::path file;
  {
    local::Journal journal("ordered", {"token"});
    for (int i = 0; i < 500; ++i) journal.Append({}, "tap", {{"i", i}, {"token", "t"}});
    file = journal.File();
    const std::vector<std::string> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 500u);
    for (int i = 0; i < 500; ++i) {
      const Json values = Json::Parse(lines[i])["values"];
      ASSERT_EQ(values["i"].AsInt(), i);
      ASSERT_EQ(values["token"].AsString(), "(withheld)");
    }
    // Nobody asks for the file after these, so closing the journal has to write them.
    for (int i = 500; i < 600; ++i) journal.Append({}, "drop", {{"i", i}});
  }
  const std::vector<std::string> lines = linesOf(file);
  ASSERT_EQ(lines.size(), 600u);
  EXPECT_EQ(Json::Parse(lines.back())["values"]["i"].AsInt(), 599);
}

TEST_F(StandInJournal, ALongSessionKeepsTheCountsAndTheLatestValuesButNotEveryEntry) {
  local::Journal journal("long");
  const std::string filler(1000, 'x');
  constexpr int kEntries = 3000;
  // Every third entry is a drop: 1000 drops against 2000 taps, the last being 3000 and 2999.
  for (int i = 1; i <= kEntries; ++i) journal.Append({}, i % 3 == 0 ? "drop" : "tap", {{"i", i}, {"filler", filler}});
  EXPECT_EQ(journal.Count("tap"), 2000);
  EXPECT_EQ(journal.Count("drop"), 1000);
  EXPECT_EQ(journal.Count("none"), 0);
  EXPECT_EQ(journal.Last("tap")["i"].AsInt(), kEntries - 1);
  EXPECT_EQ(journal.Last("drop")["i"].AsInt(), kEntries);
  EXPECT_TRUE(journal.Last("none").IsNull());
  const std::vector<std::string> names = journal.Names();
  // Far fewer names than the 3000 entries are kept, the newest last.
  ASSERT_LE(names.size(), 256u);
  EXPECT_EQ(names.back(), "drop");
  EXPECT_EQ(names[names.size() - 2], "tap");
}

}  // namespace
