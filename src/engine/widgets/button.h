#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/input/pointer.h"

namespace engine {

struct ButtonEvent {
  enum class Kind { Down, Up, Click };

  Kind kind;
  std::string category;
  std::string name;
};

/// Takes the taps in its node's rectangle and on the graphics under it. The node's name is the button's.
class Button final : public Component, public PressHandler {
 public:
  Signal<> onClick;
  /// When false the button is dimmed and swallows taps.
  bool interactable = true;
  std::string category = "General";
  /// Sent with each click.
  std::vector<std::string> gameEvents;

  /// 1 turns the effect off.
  float pressedScale = 0.94f;
  float disabledAlpha = 0.5f;

  const std::string& Name() const { return node->name; }
  bool IsPressed() const { return pressed; }
  /// A whole click from code, interactable or not: the game events, `onClick`, then `AnyEvent()`.
  void Click();

  /// What happens to any button.
  static Signal<const ButtonEvent&>& AnyEvent();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnCreate() override;
  void OnLateFrame() override;
  void OnEndOfFrame() override;
  void OnDisable() override;

 private:
  void ShowInteractable();
  void Sink();
  Vec2 SunkScale() const;
  void RestoreScale();

  bool pressed = false;
  /// The press that ended last began while the button was interactable.
  bool clickable = false;
  bool dimmed = false;
  /// From 0, at rest, to 1.
  float depth = 0;
  std::optional<Vec2> scaleBeforeDrawing;
};

}  // namespace engine
