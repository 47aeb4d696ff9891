/*
 * Plays the node's haptic source on a channel event and, for LightVibrate, on button clicks too.
 * The connections last from OnEnable to OnDisable.
 */
#include "boardmode/sound/vibrate_controller.h"

namespace Brevano {

void VibrateController::OnEnable() {
  gameEventSO->OnLightVibrate.Connect(this, &VibrateController::DoVibrate);
  if (listenKey == VibrateKey::LightVibrate) Button::AnyEvent().Connect(this, &VibrateController::CheckButtonClick);
}

void VibrateController::OnDisable() {
  gameEventSO->OnLightVibrate.Disconnect(this);
  Button::AnyEvent().Disconnect(this);
}

void VibrateController::DoVibrate() {
  Log::Info("Vibrate: {}", EnumName(listenKey));
  hapticSource->Play();
}

void VibrateController::CheckButtonClick(const ButtonEvent& event) {
  // A button named "Back" gives no pulse, nor do events other than clicks.
  if (event.kind == ButtonEvent::Kind::Click && event.name != "Back") hapticSource->Play();
}

}  // namespace Brevano
