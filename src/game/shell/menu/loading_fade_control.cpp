/*
 * Raises the cover on a named event and keeps the fade that will remove it in a shared callback,
 * which a static call runs later.
 */
#include "game/shell/menu/loading_fade_control.h"

#include "engine/screens/messages.h"

namespace {

constexpr float kCoverHold = 0.75f;
constexpr float kDarkHold = 0.25f;
constexpr float kFadeSeconds = 0.5f;

}  // namespace

void LoadingFadeControl::OnCreate() {
  fade->node->SetActive(false);
  container->SetActive(false);
  GameEvents::Named(kGoToMain).Connect(this, &LoadingFadeControl::OnGoToMain);
}

void LoadingFadeControl::OnGoToMain(const std::string&) {
  *FadeHideHandle = {this, &LoadingFadeControl::HideFade};
  container->SetActive(true);
}

// The exchange empties the handle before the fade starts, so a second call cannot start another
// one.
void LoadingFadeControl::FadeOut() { std::exchange(*FadeHideHandle, {})(); }

Routine LoadingFadeControl::HideFade() {
  fade->node->SetActive(true);
  co_await Tween::Fade(fade, 1, kFadeSeconds).Delay(kCoverHold);
  container->SetActive(false);
  co_await Tween::Fade(fade, 0, kFadeSeconds).Delay(kDarkHold);
  fade->node->SetActive(false);
}
