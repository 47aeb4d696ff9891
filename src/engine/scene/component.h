#pragma once

#include <string>

#include "engine/base/object.h"

namespace engine {

class Collider;
class Drawable;
class Node;

/// Behaviour on a node. Override the hooks you need; an exception that leaves one is logged and ends only that call.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The node that owns this component; not yet set in the constructor.
  Node* node = nullptr;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool enable);
  /// Enabled, on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return running; }
  /// Takes the component off its node at the end of the frame.
  void Destroy();
  std::string Describe() const override;

  /// Once, inside the call that first makes the node active in the hierarchy, even when the component is disabled.
  virtual void OnCreate() {}
  /// Inside the activating call, after the creation hooks of everything that it activates.
  virtual void OnEnable() {}
  /// Once, before the component's first `OnFrame`.
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  /// After every `OnFrame`, tween and routine.
  virtual void OnLateFrame() {}
  /// After drawing.
  virtual void OnEndOfFrame() {}
  /// Inside the deactivating call, and before `OnDestroy`.
  virtual void OnDisable() {}
  /// Only if `OnCreate` ran.
  virtual void OnDestroy() {}

  // These reach every created component on an active node.
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  /// Before anything is destroyed.
  virtual void OnAppQuit() {}
  virtual void OnAppLink(const std::string& /*url*/) {}
  /// From `Scene::SendMessage`.
  virtual void OnNodeMessage(const std::string& /*method*/, const std::string& /*argument*/) {}

  // After the physics step, on the nodes of both colliders.
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

  /// Lets the renderer find what it draws without a cast.
  virtual Drawable* AsDrawable() { return nullptr; }

 private:
  friend class Node;
  friend class Stage;

  /// The per-frame hooks that the class overrides; the others cost nothing.
  struct FrameHooks {
    bool frame = false;
    bool lateFrame = false;
    bool endOfFrame = false;
  };

  void Create();
  void UpdateRunning();

  FrameHooks hooks;
  bool enabled = true;
  bool created = false;
  bool running = false;
  bool started = false;
  bool listed = false;
};

}  // namespace engine
