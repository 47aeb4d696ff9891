#pragma once

#include <memory>

#include "playerdata/data_group.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/firestore_user_data.h"
#include "playerdata/remotedata/remote_data_updater.h"

namespace kivra::remotedata {

/// Adds a relay to the cloud document `T` to the player-data document `Base`. Derive from one of the two names below.
///
/// Connect the handlers that queue changes whatever the profile says, and let them test `RemoteData()`: a document may
/// be loaded before the profile is chosen, and a change that is not queued is undone by the next merge.
template <class T, class Base>
class Remotable : public Base {
 public:
  /// Nothing while cloud storage is off, and until the cloud document has been read or created.
  Ref<T> RemoteData() const { return handler ? handler->RemoteData() : nullptr; }

  /// For the boot step that reads the cloud document.
  void CreateRemoteUpdater() {
    constexpr bool kGrouped = !std::same_as<Base, BaseUserData>;
    if (!this->saveLocally && !kGrouped) return;
    handler = RemoteDataUpdater<T>::Create();
    handler->onRemoteDataCreated.Connect(this, &Remotable::OnRemoteDataCreated);
    handler->onRemoteDataSync.Connect(this, &Remotable::OnRemoteDataSync);
  }

  /// The cloud document was read: merge its values.
  virtual void OnRemoteDataSync(T& remote) = 0;
  /// The cloud document is new: fill it and queue its fields.
  virtual void OnRemoteDataCreated(T& remote) = 0;

 private:
  void OnWillSave() final {
    if (const Ref<T> remote = RemoteData()) remote->KeepUnsent();
  }

  std::shared_ptr<RemoteDataUpdater<T>> handler;
};

template <class T>
using RemotableUserData = Remotable<T, BaseUserData>;

template <class T, class Data, class DataDetail, class Group, class GroupDetail>
using RemotableUserDataGroup = Remotable<T, BaseUserDataGroup<Data, DataDetail, Group, GroupDetail>>;

}  // namespace kivra::remotedata
