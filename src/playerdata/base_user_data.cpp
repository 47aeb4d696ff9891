/*
 * Carries a document's changes to its observers and its save file: DirtyAndNotify leaves the
 * writing to the next autosave, while SaveAndNotify attempts it before the observers hear of the
 * change.
 */
#include "playerdata/base_user_data.h"

#include "playerdata/local_data.h"

namespace kivra {

void BaseUserData::Subscribe(const ObserverRef& observer, bool first, const Scopes& scopes) {
  provider.Subscribe(observer, first, scopes);
  observer.Notify(*this, scopes);
}

void BaseUserData::Subscribe(const std::string& scope, const Handler& handler, bool notify) {
  provider.Subcribe(scope, handler);
  if (notify) handler(*this);
}

void BaseUserData::Notify(const Scopes& scopes) { provider.Notify(*this, scopes); }

void BaseUserData::DirtyAndNotify(const Scopes& scopes) {
  dirty = true;
  Notify(scopes);
}

void BaseUserData::Save() { LocalData::Save(*this); }

void BaseUserData::SaveAndNotify(const Scopes& scopes) {
  Save();
  Notify(scopes);
}

}  // namespace kivra
