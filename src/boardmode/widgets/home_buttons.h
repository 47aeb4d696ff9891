#pragma once

#include "boardmode/game_events.h"
#include "engine/widgets/text_input.h"

// Each of these answers the `Button` on its node.

namespace Brevano {

/// Starts one variant of the mode.
class UIStartGameButton final : public Component {
 public:
  GameMode gameMode = GameMode::CLASSIC;
  /// Only after a rewarded advertisement has been watched.
  bool isAdsPlay = false;

  void OnClick();

  void OnCreate() override;

 private:
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();
};

/// Makes what was typed the player's display name, unless nothing was.
class UIChangeNameButton final : public Component {
 public:
  Ref<TextInput> inputName;

  void OnClick();

  void OnCreate() override;
};

}  // namespace Brevano
