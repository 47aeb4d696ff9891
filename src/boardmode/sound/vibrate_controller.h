#pragma once

#include "boardmode/game_events.h"
#include "core/device/haptic_source.h"
#include "engine/widgets/button.h"

namespace Brevano {

enum class VibrateKey { LightVibrate, MediumVibrate };

/// Plays the `HapticSource` on its node when the channel asks. A light one also pulses when a button is clicked.
class VibrateController final : public Component {
 public:
  VibrateKey listenKey = VibrateKey::LightVibrate;

  void DoVibrate();
  void CheckButtonClick(const ButtonEvent& event);

  void OnCreate() override { hapticSource = node->Get<kivra::HapticSource>(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();
  Ref<kivra::HapticSource> hapticSource;
};

}  // namespace Brevano
