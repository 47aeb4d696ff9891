#pragma once

#include <memory>
#include <string>
#include <vector>

#include "playerdata/remotedata/base_remote_data.h"

namespace kivra::remotedata {

/// The cloud documents of this run, one of each type, with their factories and relays.
class RemoteDataManager {
 public:
  using Updaters = std::vector<std::shared_ptr<BaseRemoteDataUpdater>>;

  /// The first factory of a type stays.
  template <class T>
  static void SetFactory(std::shared_ptr<BaseRemoteDataFactory> factory) {
    SetFactory(RemoteType::Of<T>(), std::move(factory));
  }
  template <class T>
  static void RegisterUpdater(std::shared_ptr<BaseRemoteDataUpdater> dataUpdater) {
    RegisterUpdater(RemoteType::Of<T>(), std::move(dataUpdater));
  }
  template <class T>
  static Updaters GetUpdaters() {
    return dataUpdaters->ValueOr(RemoteType::Of<T>());
  }

  /// Null until the document has been read or created.
  template <class T>
  static std::shared_ptr<T> Find() {
    return std::static_pointer_cast<T>(remoteDatas->ValueOr(RemoteType::Of<T>()));
  }
  /// Throws where `Find` answers null.
  template <class T>
  static std::shared_ptr<T> Get() {
    return std::static_pointer_cast<T>(Get(RemoteType::Of<T>()));
  }
  /// Reads the document, or creates it when there is none, and runs its relays. A failed read changes nothing.
  template <class T>
  static Task<std::shared_ptr<T>> GetOrCreate(std::string key, std::string userId) {
    co_await GetOrCreate(RemoteType::Of<T>(), key, userId);
    co_return Get<T>();
  }

  /// Has every document send its waiting changes.
  static void Update();
  /// Forgets the documents and relays; the factories stay.
  static void CleanUp();
  /// Deletes the stored documents, stopping at the first failure.
  static Task<> DeleteAll();

 private:
  static void SetFactory(RemoteType type, std::shared_ptr<BaseRemoteDataFactory> factory);
  static void RegisterUpdater(RemoteType type, std::shared_ptr<BaseRemoteDataUpdater> dataUpdater);
  static std::shared_ptr<BaseRemoteData> Get(RemoteType type);
  static Task<> GetOrCreate(RemoteType type, std::string key, std::string userId);

  inline static AppLocal<OrderedMap<RemoteType, std::shared_ptr<BaseRemoteData>>> remoteDatas;
  inline static AppLocal<OrderedMap<RemoteType, std::shared_ptr<BaseRemoteDataFactory>>> factories;
  inline static AppLocal<OrderedMap<RemoteType, Updaters>> dataUpdaters;
};

}  // namespace kivra::remotedata
