/*
 * Switches a badge's node by the condition of its kind: the first frame finds the factory for
 * `notify`, makes the observer and subscribes it to its document, whose notifications then set the
 * node.
 */
#include "ui/widgets/badge.h"

#include "playerdata/base_user_data.h"

namespace kivra {

void UINotify::Observer::OnNotify(Object&, const Scopes&) {
  if (!badge.IsBeingDestroyed()) badge.node->SetActive(IsPending());
}

// Registering a kind again replaces its factory; badges that already have an observer keep it.
void UINotify::Register(NotifyType type, Factory make) { (*kinds)[type] = std::move(make); }

void UINotify::OnFirstFrame() {
  const Factory* make = kinds->Find(notify);
  if (!make) {
    Log::Error("No badge of kind {} is registered for \"{}\": see UINotify::Register", EnumName(notify), node->Path());
    node->SetActive(false);
    return;
  }
  observer = (*make)(*this);
  observer->Document().Subscribe(observer.get(), observer->WatchedScopes());
}

}  // namespace kivra
