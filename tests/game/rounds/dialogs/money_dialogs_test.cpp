/*
 * Opens the dialogs that add, take or double money and checks what is finally booked. Open
 * connects an AddMoneyDialog to the booked list, and the helpers wait for the hint, tap the amount
 * or sit through an advertisement. The win dialog is not connected to that list, so its test reads
 * the player's balance.
 */
#include "game/rounds/dialogs/add_money_dialog.h"
#include "game/rounds/dialogs/win_dialog.h"
#include "game/rounds/game_manager.h"
#include "game/shell/data/currencies.h"
#include "game/shell/data/user_property.h"
#include "support/game_test.h"

namespace {

class MoneyDialogs : public GameTest {
 protected:
  // Amounts arrive in booked without their sign: a loss is booked as a positive number.
  void Open(int money, bool withOffer, int moneyInGame = kNoFloor) {
    dialog = AddMoneyDialog::Show(money, withOffer, moneyInGame);
    dialog->onContinue = {*GameManager::Ins(), [this](int amount) { booked.push_back(amount); }};
  }
  void WaitForHint() {
    ASSERT_TRUE(RunUntil([this] { return dialog->continueBtn->IsActiveSelf(); }));
  }
  void TapAmount() { driver.Tap(dialog->txtMoney->node); }
  void TapWhenThere(const char* button) {
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(driver.FindButton(button)); })) << button;
    driver.TapButton(button);
  }
  /// Takes the offer behind `button`, watches its advertisement to the end and waits for the amount it gives.
  void TakeOffer(const char* button) {
    TapWhenThere(button);
    TapWhenThere("AdClose");
    WaitForHint();
  }

  Ref<AddMoneyDialog> dialog;
  std::vector<int> booked;
};

TEST_F(MoneyDialogs, ADropIsBookedOnceAndOnlyByATapThatIsMeantForIt) {
  Open(150, false);
  // Comes while the amount still counts, so it must not book.
  TapAmount();
  WaitForHint();
  EXPECT_FALSE(driver.FindButton("Double"));
  for (const Ref<Node>& ad : {dialog->node->Find("NativeAd"), dialog->node->FindDeep("ImmersiveAd")}) driver.Tap(ad);
  GameManager::Ins()->settingShowing = true;
  TapAmount();
  EXPECT_TRUE(booked.empty());

  GameManager::Ins()->settingShowing = false;
  TapAmount();
  // The second tap falls on a dialog that has already booked.
  TapAmount();
  EXPECT_EQ(booked, std::vector{150});
}

TEST_F(MoneyDialogs, AnOfferSurvivesASkippedAdAndMayBeTakenWhileItCounts) {
  Open(-25'051, true);
  WaitForHint();
  // Half of an odd loss: the offer gives back 12,526 and 12,525 stays to be paid, together 25,051.
  EXPECT_EQ(dialog->txtDivAdsReward->GetText(), "+$ 12,526");
  TapWhenThere("Halve");
  TapWhenThere("AdSkip");
  WaitForHint();
  TakeOffer("Halve");
  EXPECT_EQ(dialog->txtMoney->GetText(), "-$ 12,525");
  TapAmount();

  Open(25'050, true);
  // No wait for the hint first: the offer is taken while the amount still counts.
  TakeOffer("Double");
  EXPECT_EQ(dialog->txtMoney->GetText(), "+$ 50,100");
  TapAmount();
  EXPECT_EQ(booked, (std::vector{12'525, 50'100}));
}

TEST_F(MoneyDialogs, ALossShowsOnlyWhatTheGameHoldsAndOffersNothingThatSavesNothing) {
  Open(-46'000, true, 1'150);
  WaitForHint();
  EXPECT_EQ(dialog->txtMoney->GetText(), "-$ 1,150");
  // Half the loss is 23,000, more than the 1,150 in the game, so halving would save nothing. The
  // booking is still the full 46,000.
  EXPECT_FALSE(driver.FindButton("Halve"));
  TapAmount();
  ASSERT_TRUE(RunUntil([&] { return !dialog; }));

  Open(-46'000, true, 30'000);
  WaitForHint();
  EXPECT_EQ(dialog->txtMoney->GetText(), "-$ 30,000");
  // Measured against what is shown, not the full loss: 30,000 - 23,000 = 7,000.
  EXPECT_EQ(dialog->txtDivAdsReward->GetText(), "+$ 7,000");
  TakeOffer("Halve");
  EXPECT_EQ(dialog->txtMoney->GetText(), "-$ 23,000");
  TapAmount();
  EXPECT_EQ(booked, (std::vector{46'000, 23'000}));
}

TEST_F(MoneyDialogs, DoubledWinningsArePaidOnceAndSurviveAKill) {
  const Ref<WinDialog> win = WinDialog::Show(10, 20, 3000, 3000);
  TapWhenThere("Double");
  TapWhenThere("AdClose");
  // A second reward, and the continue below during hiding, must not pay again: 3,000 doubled stays
  // 6,000.
  win->X2Reward();
  ASSERT_TRUE(RunUntil([&] { return win->UIPopup().IsHiding(); }));
  win->OnContinue();

  KillAndRestart();
  EXPECT_EQ(UserProperty::Money(), 6000);
  EXPECT_EQ(Money::Value(), 6000);
}

TEST_F(MoneyDialogs, NothingWonCannotBeDoubled) {
  const Ref<WinDialog> win = WinDialog::Show(10, 20, 0, 0);
  // Waits until the dialog is usable, or the missing button would prove nothing.
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(driver.FindButton("Continue")); }));
  EXPECT_FALSE(driver.FindButton("Double"));
}

}  // namespace
