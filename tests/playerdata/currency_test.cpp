/*
 * Checks how a change to a currency is clamped, rounded and announced, and how a currency that
 * grows with time catches up. The first test has signal handlers and a reporter write to one list,
 * so that the order between them can be compared. The growth tests move the calendar by hand and
 * then ask for the growth.
 */
#include "playerdata/currency_reporter.h"
#include "playerdata/player_fixture.h"

namespace kivra {
namespace {

using Lines = std::vector<std::string>;

struct Ledger final : CurrencyReporter {
  Lines lines;
  void SetUserProperty(const std::string& name, const std::string& value) override {
    lines.push_back(name + "=" + value);
  }
  void Earned(const Change& change) override {
    lines.push_back(fmt::format("earn {} {}", change.amount, change.source));
  }
  void Spent(const Change& change) override {
    lines.push_back(fmt::format("spend {} {}", change.amount, change.source));
  }
};

using CurrencyTest = PlayerFixture;

TEST_F(CurrencyTest, AChangeIsClampedThenAnnouncedThenReported) {
  const auto ledger = std::make_shared<Ledger>();
  Provide<CurrencyReporter>(ledger);
  Coins().Subscribe({scope, [&](BaseUserData&) { ledger->lines.push_back("notify"); }});
  UserCurrency::Ins()->OnCurrencyAdded.Connect(scope, [&](Currency&) { ledger->lines.push_back("added"); });
  UserCurrency::Ins()->OnCurrencyUsed.Connect(scope, [&](Currency&) { ledger->lines.push_back("used"); });

  // The balance runs on from step to step and stays between 0 and 1000. It is told in whole
  // numbers, a half going to the even neighbour: 2.5 as 2, 3.5 as 4 and the gain of 996.5 up to
  // the cap as 996. A gain at the cap is still notified but not reported as earned.
  const std::pair<double, Lines> steps[] = {
      {0, {}},
      {2.5, {"notify", "balance_Coins=2", "added", "earn 2 quiz"}},
      {1, {"notify", "balance_Coins=4", "added", "earn 1 quiz"}},
      {5000, {"notify", "balance_Coins=1000", "added", "earn 996 quiz"}},
      {1, {"notify", "balance_Coins=1000"}},
      {-5000, {"notify", "balance_Coins=0", "used", "spend 1000 quiz"}},
  };
  for (const auto& [value, expected] : steps) {
    ledger->lines.clear();
    Coins().AddValue(value, false, "quiz");
    EXPECT_EQ(ledger->lines, expected) << value;
  }
}

TEST_F(CurrencyTest, GrowthCatchesUpByWholePeriods) {
  const struct {
    double overdue, balance, secondsToNext;
  } cases[] = {{-1, 10, 1}, {300, 11, 600}, {900, 11, 300}, {1200, 12, 600}, {1500, 12, 300}};
  for (const auto& [overdue, balance, secondsToNext] : cases) {
    Energy().SetValue(20);
    Energy().AddValue(-9);
    Calendar::Advance(100);
    // This second spend must not start the wait again: growth is due 600 s after the first one, so
    // at -1 one second is left. Being 900 s late gives one, 1200 s late gives two.
    Energy().AddValue(-1);
    Calendar::Advance(500 + overdue);
    Energy().UpdateGrow();
    EXPECT_EQ(Energy().Value(), balance) << overdue;
    EXPECT_EQ(Energy().LastSeconds(), secondsToNext) << overdue;
  }
}

TEST_F(CurrencyTest, GrowthSurvivesAFailedCallAndNeverTakesAGainBack) {
  profile->syncDate = true;
  Energy().AddValue(-10);
  Seconds(0.1);
  Calendar::Advance(700);
  // With syncDate on, growth depends on a call over this link, so cutting it makes the growth
  // fail.
  Functions().link.offline = true;
  Energy().UpdateGrow();
  Frames();
  EXPECT_TRUE(TakeError("cannot be reached"));

  Functions().link.offline = false;
  Energy().UpdateGrow();
  EXPECT_EQ(Energy().Value(), 11);

  Seconds(0.1);
  Calendar::Advance(700);
  Functions().link.latency = 0.5;
  Energy().UpdateGrow();
  // The gain lands while the growth's call is still on its way. Its answer must not put back a
  // balance worked out from the older 11, so 11 + 100 stays.
  Energy().AddValue(100);
  Seconds(1);
  EXPECT_EQ(Energy().Value(), 111);
}

}  // namespace
}  // namespace kivra
