#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/prelude.h"

namespace kivra::remotedata {

/// The copy in memory of one cloud document.
class BaseRemoteData : public Object {
 public:
  /// The collection that holds the document.
  std::string key;
  /// The player's user id.
  std::string id;

  /// Sends the changes that are waiting.
  virtual void UploadData() = 0;
  /// Notes on the device the changes that have not arrived yet, so that they outlive this run.
  virtual void KeepUnsent() {}
};

/// A class derived from `BaseRemoteData`, as a value.
struct RemoteType {
  const std::type_info* info;
  std::shared_ptr<BaseRemoteData> (*make)();

  template <std::derived_from<BaseRemoteData> T>
  static RemoteType Of() {
    return {&typeid(T), []() -> std::shared_ptr<BaseRemoteData> { return std::make_shared<T>(); }};
  }
  std::string Name() const { return TypeName(*info); }
  bool operator==(const RemoteType& other) const { return *info == *other.info; }
};

class IRemoteDataFactory {};

/// Creates, reads and deletes cloud documents.
class BaseRemoteDataFactory {
 public:
  virtual ~BaseRemoteDataFactory() = default;

  virtual Task<std::shared_ptr<BaseRemoteData>> Create(RemoteType type, std::string key, std::string userId) = 0;
  /// Answers null when there is no such document, and fails when it cannot be read.
  virtual Task<std::shared_ptr<BaseRemoteData>> Get(RemoteType type, std::string key, std::string userId) = 0;
  virtual Task<> Delete(std::shared_ptr<BaseRemoteData> remoteData) = 0;
};

/// Tells a player-data document that its cloud document was read, or newly created.
class BaseRemoteDataUpdater {
 public:
  virtual ~BaseRemoteDataUpdater() = default;

  virtual void OnSync() = 0;
  virtual void OnCreated() = 0;
};

}  // namespace kivra::remotedata
