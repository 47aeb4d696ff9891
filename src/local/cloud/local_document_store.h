#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "local/cloud/cloud_link.h"
#include "local/server/database.h"
#include "sdk/cloud/document_store.h"

namespace local {

/// The document store on an SQLite file, which several copies of the game may share.
class LocalDocumentStore final : public sdk::DocumentStore {
 public:
  explicit LocalDocumentStore(const std::filesystem::path& file);

  /// Its operations are "get", "set", "update" (which sends the fields, or a version and the fields) and "delete".
  CloudLink link;
  /// The access rule for clients; without one they reach everything.
  std::function<bool(const sdk::DocumentReference&)> mayReach;

  Task<std::optional<Json>> Get(sdk::DocumentReference document) override;
  Task<std::optional<sdk::Snapshot>> GetSnapshot(sdk::DocumentReference document) override;
  Task<> Set(sdk::DocumentReference document, Json content) override;
  Task<> Update(sdk::DocumentReference document, Json::Map fields) override;
  Task<std::int64_t> UpdateAt(sdk::DocumentReference document, std::int64_t version, Json::Map fields) override;
  Task<> Delete(sdk::DocumentReference document) override;

  /// What is stored, as the server sees it; null when there is no such document. Throws `sdk::UnreadableDocument` when
  /// what is stored is not a document, and keeps that aside.
  Json Read(const sdk::DocumentReference& document);
  /// The same, with its version.
  sdk::Snapshot ReadSnapshot(const sdk::DocumentReference& document);
  /// The version of the document as the server sees it: 0 for one that was never written.
  std::int64_t VersionOf(const sdk::DocumentReference& document);

 private:
  /// Every client request passes through here.
  Task<Json> Request(std::string operation, const sdk::DocumentReference& document, Json sent,
                     std::function<Json()> serve);
  /// The database on the file, opened if it was not yet. Fails while the file cannot be used: nothing is answered
  /// that would not last.
  Database& Connected();
  [[noreturn]] void Refuse(const std::string& reason);
  void Write(const sdk::DocumentReference& document, const Json& content);
  void Change(const sdk::DocumentReference& document, const Json::Map& fields);

  std::filesystem::path file;
  std::unique_ptr<Database> database;
  std::string lastFailure;
};

}  // namespace local
