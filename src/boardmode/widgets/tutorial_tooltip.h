#pragma once

#include <optional>
#include <string>

#include "core/singleton.h"
#include "engine/render/text.h"

namespace Brevano {

struct TooltipOptions {
  static constexpr float kUntilTapped = -1;

  /// In the world. Without them the tooltip keeps the place and scale it was built with.
  std::optional<Vec2> spawnPosition;
  std::optional<Vec2> spawnScale;
  bool tapToContinue = true;
  /// Above 0 it hides after that long, below 0 it waits for a tap if `tapToContinue` is set, and at 0 it stays.
  float duration = kUntilTapped;
  bool showInstant = false;
  bool showByCharacter = false;
  float characterInterval = 0.03f;
  /// Runs when it hides.
  Callback<> onComplete;
};

/// The one speech box of the mode's hints. It never blocks a tap.
class UITutorialTooltip final : public kivra::SingletonMono<UITutorialTooltip> {
 public:
  Ref<Text> textTut;

  void ShowTooltip(const std::string& text, TooltipOptions options = {});
  void HideTooltip();

  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void AppendTyping(float characterInterval);
  /// Returns the completion that was pending.
  Callback<> Stop();

  Tween tooltipSequence;
  Callback<> completeCallback;
  bool isWaitingTapToContinue = false;
  bool isTapToContinueMode = false;
  bool isTypingText = false;
  Vec2 originalPosition{0};
  Vec2 originalScale{1};
};

}  // namespace Brevano
