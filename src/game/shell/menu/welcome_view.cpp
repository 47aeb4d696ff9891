/*
 * Hides the first screen and announces the chosen mode by signal, or hands over to the
 * board-and-case mode or a dialog.
 */
#include "game/shell/menu/welcome_view.h"

#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/data/tracking_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/fake_loading_popup.h"
#include "game/shell/dialogs/vip_dialog.h"
#include "game/shell/game_event.h"
#include "game/shell/game_mode_changer.h"
#include "game/shell/sound/sound_manager.h"

namespace {

constexpr float kSwitchSeconds = 1;

}  // namespace

// Claims the instance now: a search would not find the view while a game hides it.
void WelcomeView::OnCreate() { Ins(); }

void WelcomeView::Play(GameDefine::Mode mode) {
  // Hidden before the signal, because a listener that cannot start the game shows the view again;
  // in the other order this line would undo that.
  node->SetActive(false);
  GameEvent::onPlayGame->Raise(mode);
}

void WelcomeView::PlayiqVIP() {
  if (UserProperty::Vip() == 0) {
    VipDialog::Show();
  } else {
    Play(GameDefine::Mode::iqVIP);
  }
}

void WelcomeView::PlayBrevano() {
  TrackingData::Ins()->UserTrackingGoToTorvaneMode();
  SoundManager::Ins()->StopAllMusic();
  // The roots are swapped when the loading popup hides, not when this call returns.
  Brevano::FakeLoadingPopup::Show(kSwitchSeconds)
      ->onHide.Connect(GameModeChanger::Ins().Get(), &GameModeChanger::ChangeToBrevano);
}

void WelcomeView::OpenSettings() {
  kivra::BasePopup::ShowWithParamsAndMethod("SettingDialog", kivra::PopupShowMethod::NO_QUEUE,
                                            {UIAdsManager::Ins()->CheckActiveAds()});
}
