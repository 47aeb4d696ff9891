#pragma once

#include <string>

#include "core/observer_provider.h"
#include "engine/prelude.h"

namespace kivra {

/// A player-data document: one object of its class for the whole run, and one save file.
///
///     class UserLamps final : public BaseUserData {
///      public:
///       static constexpr std::string_view kName = "UserLamps";  // Names the save file: never change it.
///       static Ref<UserLamps> Ins() { return LocalData::Get<UserLamps>(); }
///       void Fields(Archive& a) override { a("lit", lit); }
///       void Light() { ++lit; DirtyAndNotify({"Lit"}); }
///     };
class BaseUserData : public Object {
 public:
  using Handler = Callback<BaseUserData&>;

  BaseUserData() = default;
  BaseUserData(const BaseUserData&) = delete;
  BaseUserData& operator=(const BaseUserData&) = delete;

  /// There are changes for the next autosave.
  bool dirty = false;
  bool saveLocally = true;
  /// Keeps the document out of `LocalData::DeleteAll`.
  bool preventDelete = false;
  /// Just before the save file is deleted.
  Signal<> OnDelete;

  /// What the save file holds.
  virtual void Fields(Archive& a) = 0;

  /// The observer is notified at once, so that it shows the present state.
  void Subscribe(const ObserverRef& observer, const Scopes& scopes = {}) { Subscribe(observer, false, scopes); }
  void Subscribe(const ObserverRef& observer, bool first, const Scopes& scopes);
  void Unsubscribe(const ObserverRef& observer) { provider.Unsubscribe(observer); }
  /// With `notify` the handler is also called at once.
  void Subscribe(const std::string& scope, const Handler& handler, bool notify);
  void Unsubscribe(const std::string& scope, const Handler& handler) { provider.Unsubscribe(scope, handler); }

  void Notify(const Scopes& scopes = {});
  void DirtyAndNotify(const Scopes& scopes = {});
  /// Writes the document now. If that fails it is logged, and the next autosave tries again.
  void Save();
  void SaveAndNotify(const Scopes& scopes = {});
  /// Its save could not be read in this run, so it started afresh or from the copy kept before: what it holds says
  /// nothing of the play that the latest save had.
  bool LostItsSave() const { return lostItsSave; }

 protected:
  /// The document is new; `OnLoad` follows.
  virtual void OnInit() { dirty = true; }
  /// The document has been read or created: build here whatever is not saved.
  virtual void OnLoad() {}
  // Before the saves on those occasions.
  virtual void OnAutoSave() {}
  virtual void OnPause() {}
  virtual void OnQuit() {}
  virtual void OnWillDeleted() { OnDelete.Raise(); }

 private:
  friend class LocalData;

  virtual void OnWillSave() {}

  ObserverProvider<BaseUserData> provider;
  std::string saveIdentifier;
  /// The file is an unreadable save, which must be copied before it is written over.
  bool backupOwed = false;
  bool lostItsSave = false;
};

}  // namespace kivra
