/*
 * Finds views and drawers by name, inactive ones included, and shows a view in its first frame if
 * it is to start shown.
 */
#include "engine/screens/view.h"

#include "engine/scene/scene.h"

namespace engine {
namespace {

template <class T>
Ref<T> FindNamed(std::string_view name) {
  for (const Ref<T>& each : Scene::FindComponents<T>(Inactive::Include)) {
    if (each->Name() == name && !each->IsBeingDestroyed()) return each;
  }
  return nullptr;
}

}  // namespace

Ref<View> View::Find(std::string_view name) { return FindNamed<View>(name); }

void View::Hide() {
  // Cleared even while the view is hidden, so a hide before the first frame cancels the show at
  // start.
  showAtStart = false;
  Showable::Hide();
}

void View::OnFirstFrame() {
  if (showAtStart && !IsVisible()) Show();
  Showable::OnFirstFrame();
}

Ref<Drawer> Drawer::Find(std::string_view name) { return FindNamed<Drawer>(name); }

}  // namespace engine
