/*
 * Tries out single parts of the board mode on a running home screen: tooltips, money labels,
 * popups, settings, sounds and event channels. The timed tests stop just before and just after a
 * change, so their waits depend on the durations of the animations. Tests that open several popups
 * in turn wait until one is destroyed before they show the next.
 */
#include <gmock/gmock.h>

#include "boardmode/board_mode_test.h"
#include "boardmode/popups/add_money_popup.h"
#include "boardmode/popups/confirmation_popup.h"
#include "boardmode/popups/end_game_popup.h"
#include "boardmode/popups/setting_popup.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/widgets/safe_area_position.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "core/pools/pool_system.h"
#include "game/shell/data/avatar.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/game_event.h"
#include "ui/kit/kit.h"
#include "ui/kit/palette.h"

namespace Brevano {
namespace {

using BoardWidgets = BoardModeTest;

/// Beside every button of the home screen.
constexpr Vec2 kNowhere{20, 1500};

// The first tap completes the text and leaves the tooltip up, and the second hides it and reports
// the completion once.
TEST_F(BoardWidgets, ATypedTooltipTakesOneTapToFinishAndOneToHide) {
  UITutorialTooltip& tooltip = *UITutorialTooltip::Ins();
  int completions = 0;
  tooltip.ShowTooltip(std::string(40, 'a'), {.showByCharacter = true, .onComplete = {tooltip, [&] { ++completions; }}});
  Seconds(0.5);
  // Fewer than half of the 40 letters are out, which proves that the next tap arrives in the
  // middle of the typing.
  EXPECT_LT(tooltip.textTut->maxVisibleCharacters, 20);
  driver.Tap(kNowhere);
  EXPECT_EQ(tooltip.textTut->maxVisibleCharacters, 40);
  EXPECT_EQ(tooltip.node->alpha, 1);
  driver.Tap(kNowhere);
  EXPECT_EQ(tooltip.node->alpha, 0);
  EXPECT_EQ(completions, 1);

  tooltip.ShowTooltip("Timed", {.duration = 2});
  Seconds(2);
  // A tooltip with a duration ignores taps. It is still fully visible here and fades by itself
  // shortly after its 2 s.
  driver.Tap(kNowhere);
  EXPECT_EQ(tooltip.node->alpha, 1);
  Seconds(0.4);
  EXPECT_EQ(tooltip.node->alpha, 0);
}

TEST_F(BoardWidgets, AMoneyLabelKeepsItsSignDownToZeroAndGoesBackToItsPool) {
  const auto label = kivra::PoolSystem::RequireObject<UIMoneyTooltip>(GameConfigSO::Require().moneyTooltipPrefab);
  label->SetAmountText(0);
  EXPECT_EQ(label->amountText->GetText(), "$ 0");
  EXPECT_EQ(label->amountText->color, kit::kWon);
  label->SetAmountText(1'500'000'000);
  EXPECT_EQ(label->amountText->GetText(), "+$ 1,500,000,000");
  // The loss moves 1 unit down within 0.1 s while the amount is held and counted down for 0.5 s.
  // At 0.65 s it has reached zero but keeps the minus sign and the colour of a loss, unlike a
  // label that was given 0 to begin with.
  label->ShowTooltip(-1250, {.moveDistance = 1, .duration = 0.1f, .holdAndCountDuration = 0.5f});
  EXPECT_EQ(label->amountText->GetText(), "-$ 1,250");
  Seconds(0.65);
  EXPECT_EQ(label->amountText->GetText(), "-$ 0");
  EXPECT_EQ(label->amountText->color, kit::kLost);
  EXPECT_FLOAT_EQ(label->node->WorldPosition().y, -1);
  Seconds(0.1);
  // An inactive node shows that the label has gone back to its pool.
  EXPECT_FALSE(label->node->IsActiveSelf());
}

TEST_F(BoardWidgets, AMoneyPopupStandsStillForAMomentAfterItsBounceAndThenCounts) {
  const std::function<Ref<MoneyCountPopup>()> popups[] = {
      [] { return AddMoneyPopup::Show(150, /*showAdsReward=*/false); },
      [] { return EndGamePopup::Show(150); },
  };
  for (const auto& show : popups) {
    const Ref<MoneyCountPopup> popup = show();
    const Text& amount = *popup->txtMoney;
    // 0.5 s growing, 0.3 s settling and 0.8 s standing still.
    Seconds(1.5);
    // Still within the 1.6 s before the count begins.
    EXPECT_EQ(amount.GetText(), "$ 0");
    Seconds(1.2);
    // Compares the end of the text because the money popup puts a plus sign in front of a win and
    // the end popup does not.
    EXPECT_THAT(amount.GetText(), testing::EndsWith("$ 150"));
    popup->OnContinue();
    // The reference turns empty when the popup is destroyed, so the next one opens on a clear
    // screen.
    ASSERT_TRUE(RunUntil([&] { return !popup; }));
  }
}

TEST_F(BoardWidgets, TheEndOfAGameOffersToDoubleOnlyATotalThatIsMoreThanNothing) {
  for (const int total : {0, 150}) {
    const Ref<EndGamePopup> popup = EndGamePopup::Show(total);
    // The offer is judged once the continue button is out, since an absent offer before that could
    // simply be late.
    ASSERT_TRUE(RunUntil([&] { return popup->continueBtn->IsActiveSelf(); }));
    EXPECT_EQ(popup->x2RewardBtn->IsActiveSelf(), total > 0) << "a total of " << total;
    popup->OnContinue();
    ASSERT_TRUE(RunUntil([&] { return !popup; }));
  }
}

TEST_F(BoardWidgets, AHolderStaysUnderANotch) {
  Screen::SetSafeArea({{0, 0}, {1080, 1700}});
  Node& holder = *controller->ballCountIngame->node;
  SafeAreaPositionUtility::PlaceHolderAtTop(holder);
  // The safe area ends at a height of 1700, and the top edge of the holder has to come to rest 2
  // pixels below it.
  EXPECT_NEAR(SafeAreaPositionUtility::TryGetRendererScreenBounds(Camera::Main(), holder, 1.5f)->topY, 1698, 0.1f);
}

TEST_F(BoardWidgets, SoundsObeyTheRepeatRuleAndTheSwitch) {
  SoundManager& sound = *SoundManager::Ins();
  EXPECT_TRUE(sound.PlayOneShot("countMoneyShort"));
  Seconds(0.5);
  // With the last argument set, a repeat 0.5 s after the first sound is refused. The one at 0.8 s
  // plays although the refused request was 0.3 s before it, so a refusal does not prolong the
  // wait.
  EXPECT_FALSE(sound.PlayOneShot("countMoneyShort", false, true));
  Seconds(0.3);
  EXPECT_TRUE(sound.PlayOneShot("countMoneyShort", false, true));

  sound.StopBGMusicHome();
  UserProperty::SetMusicOn(false);
  // With the music switched off the request is dropped, and the flag must not claim that something
  // plays.
  sound.PlayBGMusicHome();
  EXPECT_FALSE(sound.isPlayingBGHome());

  Press("Home/Settings");
  // Turns the switch back on, which has to bring back the music of the home screen without another
  // request. The button that leads home is missing here because the player is already there.
  Press("Sound");
  EXPECT_FALSE(driver.FindButton("Rows/Home"));
  Press("Setting/Panel/Close");
  Seconds(1);
  EXPECT_TRUE(sound.isPlayingBGHome());
}

TEST_F(BoardWidgets, TheSettingsShowTheNameAloneAndKeepAPictureThatCannotBeReplaced) {
  PlayerSaveData::Edit().randomAvatar = 99;
  Press("Home/Settings");
  AwaitButton("Sound");
  const Ref<SettingPopup> settings = Popups::FindVisible(SettingPopup::kPopupName)->node->Get<SettingPopup>();
  EXPECT_FALSE(settings->goAvatar->IsActiveSelf());
  EXPECT_TRUE(settings->goUser->IsActiveSelf());
  const Sprite shown = settings->avatar->sprite;
  EXPECT_NE(shown, kit::Art("glyph_user"));

  // 98 leaves the shown picture as it is, while 3 replaces it and is saved as well.
  GameEvent::onChooseAvatar->Raise(98);
  EXPECT_EQ(settings->avatar->sprite, shown);
  GameEvent::onChooseAvatar->Raise(3);
  EXPECT_EQ(settings->avatar->sprite, Avatar::IconOf(3));
  EXPECT_EQ(PlayerSaveData::Ins()->randomAvatar, 3);
}

TEST_F(BoardWidgets, TheChannelRunsAHandlerAsOftenAsItIsConnected) {
  struct Listener : Object {
    void Hear() { ++heard; }
    int heard = 0;
  } listener;
  auto& event = GameEventSO::Ins()->OnLightVibrate;
  // Disconnecting a handler that was not connected changes nothing.
  event.Disconnect(&listener, &Listener::Hear);
  // Connected twice, the handler runs twice for one raise. One disconnect takes away one
  // connection, so the next raise adds 1 and makes 3, and after the second disconnect the count
  // stays there.
  event.Connect(&listener, &Listener::Hear);
  event.Connect(&listener, &Listener::Hear);
  event.Raise();
  EXPECT_EQ(listener.heard, 2);
  event.Disconnect(&listener, &Listener::Hear);
  event.Raise();
  EXPECT_EQ(listener.heard, 3);
  event.Disconnect(&listener, &Listener::Hear);
  event.Raise();
  EXPECT_EQ(listener.heard, 3);
}

TEST_F(BoardWidgets, AnInformationHasOneButtonAndMayCloseItself) {
  // Closes after a second without any press, so the test merely looks at the button.
  ConfirmationPopup::ShowInfo("NEWS", "All is well.")->CloseAfterDelay(1);
  AwaitButton("Confirm");
  EXPECT_TRUE(driver.FindText("OK"));
  EXPECT_FALSE(driver.FindButton("Cancel"));
  Seconds(2);
  EXPECT_FALSE(Popups::AnyVisible());
}

}  // namespace
}  // namespace Brevano
