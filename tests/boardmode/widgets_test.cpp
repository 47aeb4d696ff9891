#include "boardmode/board_mode_test.h"
#include "boardmode/popups/confirmation_popup.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/widgets/safe_area_position.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "core/pools/pool_system.h"
#include "game/shell/data/user_property.h"

namespace Brevano {
namespace {

using BoardWidgets = BoardModeTest;

/// Beside every button of the home screen.
constexpr Vec2 kNowhere{20, 1500};

TEST_F(BoardWidgets, ATypedTooltipTakesOneTapToFinishAndOneToHide) {
  UITutorialTooltip& tooltip = *UITutorialTooltip::Ins();
  int completions = 0;
  tooltip.ShowTooltip(std::string(40, 'a'), {.showByCharacter = true, .onComplete = {tooltip, [&] { ++completions; }}});
  Seconds(0.5);
  EXPECT_LT(tooltip.textTut->maxVisibleCharacters, 20);
  driver.Tap(kNowhere);
  EXPECT_EQ(tooltip.textTut->maxVisibleCharacters, 40);
  EXPECT_EQ(tooltip.node->alpha, 1);
  driver.Tap(kNowhere);
  EXPECT_EQ(tooltip.node->alpha, 0);
  EXPECT_EQ(completions, 1);

  tooltip.ShowTooltip("Timed", {.duration = 2});
  Seconds(2);
  driver.Tap(kNowhere);
  EXPECT_EQ(tooltip.node->alpha, 1);
  Seconds(0.4);
  EXPECT_EQ(tooltip.node->alpha, 0);
}

TEST_F(BoardWidgets, AMoneyLabelKeepsItsSignDownToZeroAndGoesBackToItsPool) {
  const auto label = kivra::PoolSystem::RequireObject<UIMoneyTooltip>(GameConfigSO::Require().moneyTooltipPrefab);
  label->ShowTooltip(-1250, {.moveDistance = 1, .duration = 0.1f, .holdAndCountDuration = 0.5f});
  EXPECT_EQ(label->amountText->GetText(), "-$ 1,250");
  Seconds(0.65);
  EXPECT_EQ(label->amountText->GetText(), "-$ 0");
  EXPECT_FLOAT_EQ(label->node->WorldPosition().y, -1);
  Seconds(0.1);
  EXPECT_FALSE(label->node->IsActiveSelf());
}

TEST_F(BoardWidgets, AHolderStaysUnderANotch) {
  Screen::SetSafeArea({{0, 0}, {1080, 1700}});
  Node& holder = *controller->ballCountIngame->node;
  SafeAreaPositionUtility::PlaceHolderAtTop(holder);
  EXPECT_NEAR(SafeAreaPositionUtility::TryGetRendererScreenBounds(Camera::Main(), holder, 1.5f)->topY, 1698, 0.1f);
}

TEST_F(BoardWidgets, SoundsObeyTheRepeatRuleAndTheSwitch) {
  SoundManager& sound = *SoundManager::Ins();
  EXPECT_TRUE(sound.PlayOneShot("countMoneyShort"));
  Seconds(0.5);
  EXPECT_FALSE(sound.PlayOneShot("countMoneyShort", false, true));
  Seconds(0.3);
  EXPECT_TRUE(sound.PlayOneShot("countMoneyShort", false, true));

  sound.StopBGMusicHome();
  UserProperty::SetMusicOn(false);
  sound.PlayBGMusicHome();
  EXPECT_FALSE(sound.isPlayingBGHome());

  Press("Home/Settings");
  Press("Sound");
  EXPECT_FALSE(driver.FindButton("Rows/Home"));
  Press("Setting/Panel/Close");
  Seconds(1);
  EXPECT_TRUE(sound.isPlayingBGHome());
}

TEST_F(BoardWidgets, AnInformationHasOneButtonAndMayCloseItself) {
  ConfirmationPopup::ShowInfo("NEWS", "All is well.")->CloseAfterDelay(1);
  AwaitButton("Confirm");
  EXPECT_TRUE(driver.FindText("OK"));
  EXPECT_FALSE(driver.FindButton("Cancel"));
  Seconds(2);
  EXPECT_FALSE(Popups::AnyVisible());
}

}  // namespace
}  // namespace Brevano
