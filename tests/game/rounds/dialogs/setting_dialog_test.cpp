/*
 * Works the settings dialog by taps, once from the welcome view and then inside a game of the
 * rounds mode. Press waits for a button, taps it and lets the dialogs settle; Dialog looks the
 * visible dialog up anew at each call. The current native advertisement slot tells the tests which
 * dialog or view is in front.
 */
#include "game/rounds/dialogs/setting_dialog.h"

#include "engine/platform/platform.h"
#include "game/rounds/game_manager.h"
#include "game/shell/data/avatar.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "support/game_test.h"

namespace {

class RoundsSettings : public GameTest {
 protected:
  // The dialog must be showing, as the lookup is dereferenced unchecked.
  static SettingDialog& Dialog() { return *Popups::FindVisible(SettingDialog::kPopupName)->node->Get<SettingDialog>(); }
  static NATIVES Slot() { return UIAdsManager::Ins()->currentNativeAd; }

  void Press(const char* button) {
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(driver.FindButton(button)); })) << button;
    driver.TapButton(button);
    Seconds(0.4);
  }
  void StartGame() {
    PlayerSaveData::Edit().tutorialStep = 3;
    Press("Playiq85");
    ASSERT_TRUE(RunUntil([] { return Slot() == NATIVES::INGAME_SMALL_NATIVE; }));
  }
};

TEST_F(RoundsSettings, OnTheWelcomeViewTheyOfferSoundSpeedAndPrivacyAndTheSpeedStaysInTheRounds) {
  // Effects start off so that the two settings differ: one press flips each by itself, and the
  // switch shows the music.
  UserProperty::SetSfxOn(false);
  SettingDialog::Show(UIAdsManager::kNoSlot);
  Press("Sound");
  EXPECT_FALSE(UserProperty::MusicOn());
  EXPECT_TRUE(UserProperty::SfxOn());
  EXPECT_FALSE(Dialog().soundSwitcher->On());
  EXPECT_FALSE(Dialog().buttonPlayAgain->node->IsActiveSelf());

  // Starts at X1, and three presses leave it at X2.
  for (const char* shown : {"X2", "X1", "X2"}) {
    Press("Speed");
    EXPECT_EQ(Dialog().txtSpeed->GetText(), shown);
  }
  Press("Privacy");
  EXPECT_EQ(Platform::OpenedUrls().size(), 1u);
  Press("Close");
  EXPECT_EQ(Time::Scale(), 2);

  // The speed belongs to the rounds mode: the board mode plays at the normal one.
  Press("PlayBrevano");
  EXPECT_TRUE(RunUntil([] { return Time::Scale() == 1; }));
}

TEST_F(RoundsSettings, InAGameTheyChangeNameAvatarAndSpeedForGood) {
  StartGame();
  Press("GameSettings");
  const std::string defaultName = PlayerSaveData::Ins()->userID;
  // Without a longer default name, the cut to 7 characters could not be seen.
  ASSERT_GT(defaultName.size(), 7u);
  driver.Tap(Dialog().inputField->node);
  driver.PressKey(Key::Enter);
  EXPECT_EQ(PlayerSaveData::Ins()->userID, defaultName.substr(0, 7));

  // Emptied first, or the typed text would join the old name. No Enter follows: pressing the next
  // button has to be enough to keep it.
  Dialog().inputField->SetValue("");
  driver.Tap(Dialog().inputField->node);
  driver.Type("Zoë Zimmer");
  Press("ChooseAvatar");
  Press("Avatar9");
  EXPECT_EQ(Dialog().avatar->sprite, Avatar::IconOf(9));
  EXPECT_EQ(Slot(), NATIVES::SETTING_SMALL_NATIVE);
  Press("Speed");
  // The chosen speed waits while the dialog is open and takes effect on closing.
  EXPECT_EQ(Time::Scale(), 1);
  Press("Close");
  EXPECT_EQ(Time::Scale(), 2);
  EXPECT_EQ(Slot(), NATIVES::INGAME_SMALL_NATIVE);

  app->SetPaused(true);
  KillAndRestart();
  // Cut after 7 characters, not bytes: the ë takes two bytes in UTF-8, so 8 bytes remain.
  EXPECT_EQ(PlayerSaveData::Ins()->userID, "Zoë Zim");
  EXPECT_EQ(PlayerSaveData::Ins()->randomAvatar, 9);
  EXPECT_EQ(PlayerSaveData::Ins()->gameSpeedSeting, 2);
}

TEST_F(RoundsSettings, PlayAgainEndsTheGameOnlyOnYes) {
  StartGame();
  Press("GameSettings");
  // The full path is needed because the settings dialog behind has a Close button too.
  for (const char* refusal : {"No", "ConfirmDialog/Panel/Close"}) {
    Press("PlayAgain");
    EXPECT_EQ(Slot(), NATIVES::CONFIRM_SMALL_NATIVE);
    Press(refusal);
    EXPECT_EQ(Slot(), NATIVES::SETTING_SMALL_NATIVE);
    EXPECT_TRUE(GameManager::Ins()->IsIngame());
  }
  Press("PlayAgain");
  Press("Yes");
  EXPECT_FALSE(GameManager::Ins()->IsIngame());
  EXPECT_FALSE(GameManager::Ins()->settingShowing);
  EXPECT_EQ(Slot(), NATIVES::NONE);
}

}  // namespace
