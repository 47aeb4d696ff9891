/*
 * Holds one cloud document per type, fetched or created through that type's factory, and announces
 * it to the type's relays. A factory must be set before the document is asked for, and a relay
 * registered after the announcement is not told. A loaded document is kept until `CleanUp`, and
 * until then later requests neither read nor announce it again.
 */
#include "playerdata/remotedata/remote_data_manager.h"

namespace kivra::remotedata {

void RemoteDataManager::SetFactory(RemoteType type, std::shared_ptr<BaseRemoteDataFactory> factory) {
  if (!factories->contains(type)) (*factories)[type] = std::move(factory);
}

void RemoteDataManager::RegisterUpdater(RemoteType type, std::shared_ptr<BaseRemoteDataUpdater> dataUpdater) {
  Updaters& updaters = (*dataUpdaters)[type];
  if (std::find(updaters.begin(), updaters.end(), dataUpdater) == updaters.end()) {
    updaters.push_back(std::move(dataUpdater));
  }
}

std::shared_ptr<BaseRemoteData> RemoteDataManager::Get(RemoteType type) {
  if (auto remoteData = remoteDatas->ValueOr(type)) return remoteData;
  throw std::invalid_argument(fmt::format("RemoteData with type {0} does not exist!", type.Name()));
}

Task<> RemoteDataManager::GetOrCreate(RemoteType type, std::string key, std::string userId) {
  if (remoteDatas->contains(type)) co_return;
  const auto factory = factories->ValueOr(type);
  if (!factory) throw std::invalid_argument(fmt::format("Can not find Factory with {0}", type.Name()));

  auto remoteData = co_await factory->Get(type, key, userId);
  // Null means there is no document. If `Get` throws instead, nothing is created or stored, and a
  // later call tries again.
  const bool isNew = !remoteData;
  if (isNew) remoteData = co_await factory->Create(type, key, userId);
  if (!remoteData) throw std::runtime_error(fmt::format("Can not create instance of {0}", type.Name()));

  (*remoteDatas)[type] = remoteData;
  // The document must already be in the map, because a relay looks it up there and dereferences
  // it.
  for (const auto& updater : dataUpdaters->ValueOr(type)) isNew ? updater->OnCreated() : updater->OnSync();
  remoteData->key = key;
  remoteData->id = userId;
}

void RemoteDataManager::Update() {
  for (const auto& remoteData : remoteDatas->Values()) remoteData->UploadData();
}

void RemoteDataManager::CleanUp() {
  remoteDatas->clear();
  dataUpdaters->clear();
}

Task<> RemoteDataManager::DeleteAll() {
  // Iterates over a copy, since the factories may change while a deletion is awaited. A type whose
  // document is not loaded is passed over.
  const auto registered = *factories;
  for (const auto& [type, factory] : registered) {
    if (const auto remoteData = remoteDatas->ValueOr(type)) co_await factory->Delete(remoteData);
  }
}

}  // namespace kivra::remotedata
