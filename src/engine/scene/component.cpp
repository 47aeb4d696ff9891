/*
 * Tracks whether a component is created and running, and calls its hooks when that changes.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/stage.h"

namespace engine {

void Component::SetEnabled(bool enable) {
  enabled = enable;
  UpdateRunning();
}

void Component::Destroy() {
  if (IsBeingDestroyed()) return;
  BeginDestruction();
  Service<Stage>().DestroyLater(*this);
}

std::string Component::Describe() const {
  return node ? Format("{} on \"{}\"", Object::Describe(), node->Path()) : Object::Describe();
}

void Component::Create() {
  if (created || IsBeingDestroyed() || !node->IsActiveInHierarchy()) return;
  // Set before the hook, so that a call from inside `OnCreate` cannot run it again.
  created = true;
  Guarded(this, [this] { OnCreate(); });
}

void Component::UpdateRunning() {
  const bool shouldRun = created && enabled && node->IsActiveInHierarchy();
  // A component that is being destroyed can still be switched off, but not on.
  if (shouldRun == running || (shouldRun && IsBeingDestroyed())) return;
  running = shouldRun;
  if (running) Service<Stage>().Enlist(*this);
  Guarded(this, [this] { running ? OnEnable() : OnDisable(); });
}

}  // namespace engine
