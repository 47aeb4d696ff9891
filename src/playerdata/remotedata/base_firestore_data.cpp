#include "playerdata/remotedata/base_firestore_data.h"

#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/firestore.h"
#include "sdk/cloud/document_values.h"

namespace kivra::remotedata {
namespace {

/// "Items.5" is inside "Items", but "Items.51" is not inside "Items.5".
bool IsInside(std::string_view path, std::string_view outer) {
  return path.size() > outer.size() && path.starts_with(outer) && path[outer.size()] == '.';
}

}  // namespace

void BaseFirestoreData::SetDocument(sdk::DocumentReference reference, Json content) {
  document = std::move(reference);
  confirmed = std::move(content);
}

void BaseFirestoreData::AddRequests(const Json::Map& valuesByPath) {
  for (const auto& [path, value] : valuesByPath) Queue(path, value);
}

void BaseFirestoreData::Queue(std::string path, Json value) {
  std::erase_if(requests, [&](const Request& old) { return old.path == path || IsInside(old.path, path); });
  // An enclosing value may have to be sent again after this one has arrived, and must not undo it then.
  for (Request& outer : requests) {
    if (IsInside(path, outer.path)) sdk::SetField(outer.value, path.substr(outer.path.size() + 1), value);
  }
  requests.push_back({std::move(path), std::move(value)});
}

void BaseFirestoreData::UploadData() {
  Json::Map fields;
  for (Request& request : requests) {
    if (request.batch != kWaiting) continue;
    request.batch = lastBatch + 1;
    fields[request.path] = request.value;
  }
  if (!fields.empty()) Send(++lastBatch, std::move(fields));
}

Task<> BaseFirestoreData::Send(int batch, Json::Map fields) {
  try {
    co_await Firestore::DB().Update(document, fields);
  } catch (const std::exception& error) {
    OnUndelivered(batch, error.what());
    co_return;
  }
  OnDelivered(batch, fields);
}

void BaseFirestoreData::OnDelivered(int batch, const Json::Map& fields) {
  failing = false;
  for (const auto& [path, value] : fields) sdk::SetField(confirmed, path, value);
  std::erase_if(requests, [&](const Request& request) { return request.batch == batch; });
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && outbox->Contains(document)) KeepUnsent();
}

void BaseFirestoreData::OnUndelivered(int batch, std::string_view reason) {
  if (!std::exchange(failing, true)) Log::Warning("The cloud copy is behind and will be sent again: {}", reason);
  for (Request& request : requests) {
    if (request.batch == batch) request.batch = kWaiting;
  }
}

void BaseFirestoreData::KeepUnsent() {
  Json::Map changes;
  for (const Request& request : requests) changes[request.path] = request.value;
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins()) outbox->Keep(document, confirmed, changes);
}

Task<> BaseFirestoreData::UploadAll() {
  const Json content = Archive::Write(*this);
  co_await Firestore::DB().Set(document, content);
  confirmed = content;
}

}  // namespace kivra::remotedata
