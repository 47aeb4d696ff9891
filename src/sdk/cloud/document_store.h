#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/prelude.h"
#include "sdk/cloud/cloud_error.h"

namespace sdk {

struct DocumentReference {
  std::string collection;
  std::string id;

  std::string Path() const { return collection + "/" + id; }
};

/// The store has the document but cannot give its content, as when it was damaged where it is kept. Asking again
/// finds the same; writing the document anew replaces it.
struct UnreadableDocument : CloudError {
  using CloudError::CloudError;
};

/// A write that named the version of the document it was made for, which the document has left since: nothing of it
/// was carried out. Read the document again, and make the write anew on top of what it holds.
struct VersionMoved : CloudError {
  using CloudError::CloudError;
};

/// A document as the store held it, with its version: every write of the document, by anyone, gives it a new one, and
/// a version is never given twice to one document, even after it was deleted.
struct Snapshot {
  Json content;
  std::int64_t version = 0;
};

/// The cloud backend's documents: maps in which null, integers, fractions and timestamps stay apart.
/// Writes take effect in the order they were made. Every operation may fail with a `CloudError`.
class DocumentStore {
 public:
  virtual ~DocumentStore() = default;

  /// Answers nothing only when the store knows that there is no such document, and fails with `UnreadableDocument`
  /// when it cannot give its content.
  virtual Task<std::optional<Json>> Get(DocumentReference document) = 0;
  /// As `Get`, with the version of what it answers.
  virtual Task<std::optional<Snapshot>> GetSnapshot(DocumentReference document) = 0;
  /// Replaces whatever is stored.
  virtual Task<> Set(DocumentReference document, Json content) = 0;
  /// Sets each dotted path of an existing document in turn, all or none, and leaves its other fields alone.
  virtual Task<> Update(DocumentReference document, Json::Map fields) = 0;
  /// As `Update`, in one step with a test that the document is still at `version`: where it has moved on, fails with
  /// `VersionMoved` and changes nothing. Answers the version that the write gave the document.
  virtual Task<std::int64_t> UpdateAt(DocumentReference document, std::int64_t version, Json::Map fields) = 0;
  virtual Task<> Delete(DocumentReference document) = 0;
};

}  // namespace sdk
