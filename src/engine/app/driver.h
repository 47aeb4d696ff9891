#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/node.h"

namespace engine {

class Button;
class Text;

/// What a player could not have done, with the reason.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Plays the current application in stepped mode through real input, for tests and tools.
/// Each gesture steps the frames that it takes.
class Driver {
 public:
  void Step(int frames = 1) const;
  /// Of unscaled time.
  void StepSeconds(double seconds) const;
  /// False when the condition still does not hold after `limitSeconds`.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double limitSeconds = 10) const;

  void Tap(Vec2 screenPoint) const;
  /// At the node's centre, whatever lies there.
  void Tap(Ref<Node> node) const;
  /// By its name or the end of its path, such as "Settings/Close". Throws `DriverError` unless a tap would reach one.
  void TapButton(std::string_view nameOrPath) const;
  void Drag(Vec2 from, Vec2 to, double seconds = 0.25) const;
  void Scroll(Vec2 screenPoint, Vec2 notches) const;
  void Type(std::string text) const;
  void PressKey(Key key) const;

  /// The button that `TapButton` would tap, or nothing.
  Ref<Button> FindButton(std::string_view nameOrPath) const;
  /// Every button that a tap on its centre would click.
  std::vector<Ref<Button>> ReachableButtons() const;
  /// The first visible text that contains `part`.
  Ref<Text> FindText(std::string_view part) const;
  /// The texts that are active, not faded out and on the screen, covered or not.
  std::vector<std::string> VisibleTexts() const;

  /// On the screen.
  static Vec2 CentreOf(const Node& node);
};

}  // namespace engine
