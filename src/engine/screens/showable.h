#pragma once

#include <optional>
#include <string>

#include "engine/base/signal.h"
#include "engine/input/pointer.h"
#include "engine/tween/tween.h"

namespace engine {

/// How content comes and goes. A slide is named for the edge that it comes from and returns to.
enum class Transition { None, Fade, Scale, SlideLeft, SlideRight, SlideTop, SlideBottom };

/// What popups, views and drawers share: a node that is shown and hidden with an animation in unscaled time.
/// It is active from the start of its show to the finish of its hide, and takes no input once it starts to hide.
class Showable : public Component, public InputGate, public PressHandler {
 public:
  enum class State { Hidden, Showing, Shown, Hiding };

  /// Optional; fades. It blocks what is behind it until the hide has finished.
  Ref<Node> backdrop;
  /// What the transition moves; the whole node when it is not set.
  Ref<Node> content;
  Transition transition = Transition::Fade;
  float showSeconds = 0.3f;
  float hideSeconds = 0.18f;
  bool hideOnBackdropTap = false;

  /// The start events are raised inside the call that shows or hides, and the finish events in a later frame's update.
  Signal<> onShowStarted;
  Signal<> onShowFinished;
  Signal<> onHideStarted;
  Signal<> onHideFinished;

  const std::string& Name() const { return node->name; }
  State GetState() const { return state; }
  /// From the start of the show to the finish of the hide.
  bool IsVisible() const { return state != State::Hidden; }
  bool IsHiding() const { return state == State::Hiding; }

  /// Does nothing when it is hidden or hiding.
  virtual void Hide();

  bool IsShutToInput() const override { return state == State::Hidden || state == State::Hiding; }
  void OnPointerClick(const PointerEvent& event) override;
  void OnCreate() override;
  void OnFirstFrame() override;

 protected:
  /// Does nothing when it is shown or showing.
  void BeginShow();
  virtual void FinishShow();
  virtual void FinishHide();

 private:
  struct Pose {
    Vec2 position{0};
    Vec2 scale{1};
    float alpha = 1;
  };

  Node& Moved() const { return content ? *content : *node; }
  void Animate(float to, float seconds, void (Showable::*finish)());
  void SetPresence(float value);
  Vec2 SlideAway() const;
  bool IsOverPanel(Vec2 screenPoint) const;
  void ReturnToRest();

  State state = State::Hidden;
  /// From 0, out of sight, to 1.
  float presence = 0;
  /// Where the moved node belongs; known while the transition has it elsewhere.
  std::optional<Pose> rest;
  Tween animation;
};

}  // namespace engine
