/*
 * Runs one speech box through fade-in, optional typing and then a timed hide, a wait for a tap or
 * an open stay. ShowTooltip builds this as a single tween sequence, OnFrame reads the taps, and
 * HideTooltip ends the run and calls the completion. Stop is the shared reset for all of them.
 */
#include "boardmode/widgets/tutorial_tooltip.h"

#include "engine/input/input.h"

namespace Brevano {
namespace {

/// How much larger the box is than its text.
constexpr Vec2 kMargins{100, 72};
constexpr float kFadeInSeconds = 0.15f;
constexpr float kFadeOutSeconds = 0.2f;
constexpr float kShortestCharacterInterval = 0.001f;

}  // namespace

void UITutorialTooltip::OnCreate() {
  originalPosition = node->Position();
  originalScale = node->Scale();
  node->alpha = 0;
}

void UITutorialTooltip::ShowTooltip(const std::string& text, TooltipOptions options) {
  // Must come before the new completion is stored, since it empties that field. The completion of
  // a hint that is replaced is dropped, not run.
  Stop();
  completeCallback = std::move(options.onComplete);
  node->SetPosition(originalPosition).SetScale(options.spawnScale.value_or(originalScale));
  if (options.spawnPosition) node->SetWorldPosition(*options.spawnPosition);
  node->alpha = options.showInstant ? 1 : 0;
  textTut->SetText(text);
  textTut->maxVisibleCharacters = Text::kAllCharacters;
  const Vec2 room = textTut->node->Size();
  // Text of 300 by 80 in a room of 600 by 200 gives a box of 400 by 152. Larger text is capped at
  // the room.
  node->SetSize(glm::min(textTut->PreferredSize(room.x), room) + kMargins);

  tooltipSequence = Tween::Sequence(this);
  if (!options.showInstant) tooltipSequence.Append(Tween::Fade(node, 1, kFadeInSeconds));
  if (options.showByCharacter && !text.empty()) AppendTyping(options.characterInterval);

  if (options.duration > 0) {
    tooltipSequence.AppendInterval(options.duration).Append(Tween::Fade(node, 0, kFadeOutSeconds));
    tooltipSequence.OnComplete({this, &UITutorialTooltip::HideTooltip});
  } else if (options.duration < 0) {
    // Set at once, not on completion, so that a tap can already cut the typing short.
    isTapToContinueMode = true;
    tooltipSequence.OnComplete(this, [this, waits = options.tapToContinue] { isWaitingTapToContinue = waits; });
  }
}

void UITutorialTooltip::AppendTyping(float characterInterval) {
  const auto count = static_cast<float>(textTut->CharacterCount());
  // 40 characters at 0.03 take 1.2 seconds. The lower bound keeps a zero or negative interval from
  // giving a zero or negative time.
  const float seconds = std::max(characterInterval, kShortestCharacterInterval) * count;
  const auto reveal = [this](float shown) { textTut->maxVisibleCharacters = static_cast<int>(shown); };
  reveal(0);
  isTypingText = true;
  tooltipSequence.Append(Tween::Value(this, 0, count, seconds, reveal).Ease(Ease::Linear)).AppendCallback([this] {
    isTypingText = false;
  });
}

void UITutorialTooltip::OnFrame() {
  if (!Input::PointerWentDown()) return;
  if (isTapToContinueMode && isTypingText) {
    // The tap that finishes the typing does not also hide the box; that takes another one.
    tooltipSequence.Kill(/*complete=*/true);
  } else if (isWaitingTapToContinue) {
    HideTooltip();
  }
}

void UITutorialTooltip::HideTooltip() {
  node->alpha = 0;
  // Stop hands the completion out after clearing the state, so the completion can show the next
  // hint without having it wiped afterwards.
  Stop()();
}

void UITutorialTooltip::OnDisable() {
  node->alpha = 0;
  // The returned completion is discarded, so disabling the box does not count as finishing the
  // hint.
  Stop();
}

Callback<> UITutorialTooltip::Stop() {
  tooltipSequence.Kill();
  isWaitingTapToContinue = isTapToContinueMode = isTypingText = false;
  return std::exchange(completeCallback, {});
}

}  // namespace Brevano
