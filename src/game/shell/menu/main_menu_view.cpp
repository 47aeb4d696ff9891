/*
 * Asks the loading cover to lift a quarter second after the view shows.
 */
#include "game/shell/menu/main_menu_view.h"

#include "game/shell/menu/loading_fade_control.h"

void MainMenuView::OnShow() {
  constexpr float kSettleSeconds = 0.25f;
  BaseView::OnShow();
  Tween::DelayedCall(this, kSettleSeconds, LoadingFadeControl::FadeOut);
}
