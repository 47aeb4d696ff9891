/*
 * Checks what the player's profile, wallet, deadlines and avatars hold, and what of it outlives a
 * restart. Most tests change a value, end the app by a restart or a kill, and read the value back
 * through fresh objects or the menu's labels. The formatting of money is tested on its own,
 * without a running app.
 */
#include "game/shell/data/avatar.h"
#include "game/shell/data/currencies.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/menu/menu_labels.h"
#include "game/shell/shell_test.h"
#include "playerdata/synchronizable_time.h"

namespace {

using ShellData = ShellTest;

constexpr double kHour = 3600;

TEST_F(ShellData, ANewPlayerGetsANameAndAnAvatar) {
  const PlayerSaveData& player = *PlayerSaveData::Ins();
  ASSERT_TRUE(player.userID.starts_with("User"));
  const std::string code = player.userID.substr(4);
  EXPECT_TRUE(code.size() >= 5 && code.size() <= 7 && code.find_first_not_of("0123456789") == code.npos) << code;
  EXPECT_TRUE(player.randomAvatar >= 0 && player.randomAvatar < PlayerSaveData::kAvatarCount);
  EXPECT_TRUE(driver.FindText(player.userID));
}

TEST_F(ShellData, EditsSurviveAPauseAndAKill) {
  PlayerSaveData::Rename("Ångströms");
  PlayerSaveData::Edit().gameSpeedSeting = 2;
  PlayerSaveData::Edit().tutorialStep = 3;
  UserProperty::PlayCount.Add(12);
  UserProperty::Money.Add(1500);
  Press("Profile");
  Press("Avatar13");
  // The pause is what gets the edits saved. The kill that follows leaves no later chance.
  app->SetPaused(true);
  KillAndRestart();

  const PlayerSaveData& player = *PlayerSaveData::Ins();
  // Names are cut to 7 characters, not 7 bytes. With two accented letters of two bytes each, a cut
  // by bytes would already end after the "r".
  EXPECT_EQ(player.userID, "Ångströ");
  EXPECT_EQ(player.gameSpeedSeting, 2);
  EXPECT_EQ(player.tutorialStep, 3);
  EXPECT_EQ(player.randomAvatar, 13);
  EXPECT_TRUE(driver.FindText("TOTAL MATCH</color>: 12"));
  EXPECT_TRUE(driver.FindText("$ 1.5K"));
}

TEST_F(ShellData, APlayDayCountsOnceMoreThanADayHasPassed) {
  // The hours add up: 23 hours is still the first day, 2 more make 25 and start the second, and a
  // gap of 240 hours adds one day, not ten.
  for (const auto [hoursLater, days] : {std::pair{23, 1}, {2, 2}, {240, 3}}) {
    Calendar::Advance(hoursLater * kHour);
    Restart();
    EXPECT_EQ(PlayerSaveData::Ins()->totalPlayDay, days) << hoursLater;
  }
}

TEST_F(ShellData, MoneyIsSavedAtOnceAndFollowsADeletedWallet) {
  // There is no pause before the kill, so the amount survives only because it is saved on the
  // spot.
  Money::AddValue(500, /*save=*/true);
  KillAndRestart();
  EXPECT_EQ(Money::Value(), 500);
  EXPECT_EQ(Cash::Currency().Name(), "Cash");

  kivra::LocalData::DeleteAll();
  EXPECT_EQ(Money::Value(), 0);
}

TEST_F(ShellData, ExtendingADeadlineTellsItsWatchers) {
  const auto deadline = std::make_shared<kivra::SynchronizableTime>(77);
  int notices = 0;
  // The key is the deadline's id as text. Without the initial notice, the single call counted
  // below can only come from the extension.
  UserProperty::Subscribe("77", {*app, [&](kivra::BaseUserData&) { ++notices; }}, /*notify=*/false);
  UserProperty::AddTimeBySecond(deadline, 90);
  EXPECT_NEAR(deadline->DiffSeconds(), 90, 1);
  EXPECT_EQ(notices, 1);
}

TEST_F(ShellData, ThePlayerOwnsAnAvatarWithAPictureForEveryIndex) {
  ASSERT_EQ(AvatarDetail::FindAll().size(), PlayerSaveData::kAvatarCount);
  for (int index = 0; index < PlayerSaveData::kAvatarCount; ++index) {
    // The position in the list is the avatar index, while `Id` is a separate key. Both ways must
    // lead to the same avatar.
    const AvatarDetail& detail = AvatarDetail::FindAll()[index];
    EXPECT_EQ(Avatar::Find(detail.Id)->AvatarIdx(), index);
    EXPECT_EQ(Avatar::IconOf(index), detail.Icon());
    EXPECT_GT(detail.Icon().NativeSize().x, 0);
  }
  EXPECT_FALSE(AvatarDetail::Find(5).Detail);
  EXPECT_GT(Avatar::IconOf(99).NativeSize().x, 0);
}

TEST(WalletText, IsShortenedByMagnitude) {
  // Thousands keep up to three decimals without trailing zeros, larger units show exactly two.
  // 999'999 stays in thousands and is not rounded up to a million.
  const std::pair<float, const char*> cases[] = {{0, "0"},        {999, "999"},          {1000, "1K"},
                                                 {1500, "1.5K"},  {999'999, "999.999K"}, {2'500'000, "2.50M"},
                                                 {3e9f, "3.00B"}, {1e12f, "1.00T"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(UIMoneyMenu::FormatMoney(amount), text);
}

}  // namespace
