#pragma once

#include "playerdata/remotedata/base_remote_data.h"
#include "sdk/cloud/document_store.h"

namespace kivra::remotedata {

/// A cloud document as this device knows it.
struct StoredDocument {
  enum class State { Missing, Unreadable, Read };

  State state = State::Missing;
  /// As the store holds it, once read, and its version there.
  Json content;
  std::int64_t version = 0;
  /// What this device changed there and has not yet sent, by path.
  Json::Map unsent;
  /// Why it cannot be read.
  std::string trouble;

  /// The content with the unsent changes on top.
  Json Current() const;
};

/// Whether `content` is all that a new record of `type` writes, and so holds nothing of the player's: the document's
/// first upload never arrived.
bool IsBlank(RemoteType type, const Json& content);

/// The factory of records derived from `BaseFirestoreData`: `key` is the collection and `userId` the document.
class Firestore final : public BaseRemoteDataFactory {
 public:
  static sdk::DocumentStore& DB() { return Use<sdk::DocumentStore>(); }

  /// Every reading of a player's document goes through here. Fails only when the store cannot be reached or refuses:
  /// asking again may then find it.
  static Task<StoredDocument> Read(sdk::DocumentReference document);

  Task<std::shared_ptr<BaseRemoteData>> Create(RemoteType type, std::string key, std::string userId) override;
  Task<std::shared_ptr<BaseRemoteData>> Get(RemoteType type, std::string key, std::string userId) override;
  Task<> Delete(std::shared_ptr<BaseRemoteData> remoteData) override;
};

}  // namespace kivra::remotedata
