#pragma once

#include "boardmode/game_events.h"
#include "game/shell/dialogs/settings_screen.h"

namespace Brevano {

/// The mode's settings. During a game they also lead back to the home screen.
class SettingPopup final : public SettingsScreen {
 public:
  static constexpr const char* kPopupName = "Setting";

  Ref<Button> buttonHome;

  static Ref<SettingPopup> Show(bool isIngame);

  void BackToHome();
  void ShowNative() override;
  void SetParams(const kivra::Params& params) override { isIngame = kivra::ParamAt<bool>(params, 0); }

 private:
  Button& LeaveButton() const override { return *buttonHome; }
  void OnShow() override;
  void OnWillHide() override;
  void QuitGame();

  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();
  Tween showAdsTween;
  bool isIngame = false;
};

}  // namespace Brevano
