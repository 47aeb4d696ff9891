#pragma once

#include <memory>

#include "playerdata/remotedata/remote_data_manager.h"

namespace kivra::remotedata {

/// The relay between one player-data document and the cloud document of type `T`.
template <class T>
class RemoteDataUpdater final : public BaseRemoteDataUpdater {
 public:
  /// A new relay, registered for `T`.
  static std::shared_ptr<RemoteDataUpdater> Create() {
    auto updater = std::make_shared<RemoteDataUpdater>();
    RemoteDataManager::RegisterUpdater<T>(updater);
    return updater;
  }

  Signal<T&> onRemoteDataCreated;
  Signal<T&> onRemoteDataSync;

  /// Nothing until the cloud document has been read or created.
  Ref<T> RemoteData() {
    if (!_remoteData) _remoteData = RemoteDataManager::Find<T>();
    return _remoteData.get();
  }

  void OnSync() override { onRemoteDataSync.Raise(*RemoteData()); }
  void OnCreated() override { onRemoteDataCreated.Raise(*RemoteData()); }

 private:
  std::shared_ptr<T> _remoteData;
};

}  // namespace kivra::remotedata
