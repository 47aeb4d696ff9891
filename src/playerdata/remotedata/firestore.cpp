#include "playerdata/remotedata/firestore.h"

#include "playerdata/remotedata/base_firestore_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "sdk/cloud/document_values.h"

namespace kivra::remotedata {
namespace {

std::shared_ptr<BaseFirestoreData> MakeRecord(RemoteType type) {
  if (auto record = std::dynamic_pointer_cast<BaseFirestoreData>(type.make())) return record;
  throw std::invalid_argument(fmt::format("Can not create {0}. {1} must be sub class of {2}", type.Name(), type.Name(),
                                          TypeName(typeid(BaseFirestoreData))));
}

/// Reads the stored content with the changes on top that the last run could not deliver, and queues those again.
void Fill(BaseFirestoreData& record, const sdk::DocumentReference& document, Json content) {
  const Json::Map unsent = CloudOutbox::Ins()->Unsent(document, content);
  record.SetDocument(document, content);
  record.AddRequests(unsent);
  for (const auto& [path, value] : unsent) sdk::SetField(content, path, value);
  Archive::Read(content, record, {.source = document.Path()});
  record.KeepUnsent();
}

}  // namespace

Task<std::shared_ptr<BaseRemoteData>> Firestore::Create(RemoteType type, std::string key, std::string userId) {
  const auto record = MakeRecord(type);
  record->SetDocument({key, userId}, nullptr);
  co_await record->UploadAll();
  co_return record;
}

Task<std::shared_ptr<BaseRemoteData>> Firestore::Get(RemoteType type, std::string key, std::string userId) {
  const auto record = MakeRecord(type);
  const sdk::DocumentReference document{key, userId};
  try {
    const std::optional<Json> content = co_await DB().Get(document);
    if (!content) co_return nullptr;
    Fill(*record, document, *content);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    throw;
  }
  co_return record;
}

Task<> Firestore::Delete(std::shared_ptr<BaseRemoteData> remoteData) {
  co_await DB().Delete({remoteData->key, remoteData->id});
}

}  // namespace kivra::remotedata
