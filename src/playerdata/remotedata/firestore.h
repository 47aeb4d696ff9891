#pragma once

#include "playerdata/remotedata/base_remote_data.h"
#include "sdk/cloud/document_store.h"

namespace kivra::remotedata {

/// The factory of records derived from `BaseFirestoreData`: `key` is the collection and `userId` the document.
class Firestore final : public BaseRemoteDataFactory {
 public:
  static sdk::DocumentStore& DB() { return Use<sdk::DocumentStore>(); }

  Task<std::shared_ptr<BaseRemoteData>> Create(RemoteType type, std::string key, std::string userId) override;
  Task<std::shared_ptr<BaseRemoteData>> Get(RemoteType type, std::string key, std::string userId) override;
  Task<> Delete(std::shared_ptr<BaseRemoteData> remoteData) override;
};

}  // namespace kivra::remotedata
