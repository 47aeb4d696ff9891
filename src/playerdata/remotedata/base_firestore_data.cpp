#include "playerdata/remotedata/base_firestore_data.h"

#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/firestore.h"
#include "sdk/cloud/document_values.h"

namespace kivra::remotedata {

void BaseFirestoreData::SetDocument(sdk::DocumentReference reference, Json content) {
  document = std::move(reference);
  confirmed = std::move(content);
}

void BaseFirestoreData::AddRequests(const Json::Map& valuesByPath) {
  for (const auto& [path, value] : valuesByPath) Queue(path, value);
}

void BaseFirestoreData::Queue(std::string path, Json value) {
  std::erase_if(requests, [&](const Request& old) { return old.path == path || sdk::IsInside(old.path, path); });
  // An enclosing value may have to be sent again after this one has arrived, and must not undo it then.
  for (Request& outer : requests) {
    if (sdk::IsInside(path, outer.path)) sdk::SetField(outer.value, path.substr(outer.path.size() + 1), value);
  }
  requests.push_back({std::move(path), std::move(value)});
}

void BaseFirestoreData::UploadData() {
  Json::Map fields;
  for (Request& request : requests) {
    if (request.batch != kWaiting) continue;
    request.batch = lastBatch + 1;
    fields[request.path] = request.value;
    unconfirmed.push_back({request.path, request.value, request.batch});
  }
  if (fields.empty()) return;
  // Kept before it leaves: the store may apply it and the game be killed before the answer.
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && outbox->Contains(document)) KeepUnsent();
  Send(++lastBatch, std::move(fields));
}

Task<> BaseFirestoreData::Send(int batch, Json::Map fields) {
  try {
    co_await Firestore::DB().Update(document, fields);
  } catch (const sdk::CloudError& error) {
    OnUndelivered(batch, error.what(), error.mayHaveArrived);
    co_return;
  } catch (const std::exception& error) {
    OnUndelivered(batch, error.what(), /*mayHaveArrived=*/true);
    co_return;
  }
  OnDelivered(batch, fields);
}

void BaseFirestoreData::OnDelivered(int batch, const Json::Map& fields) {
  failing = false;
  for (const auto& [path, value] : fields) {
    sdk::SetField(confirmed, path, value);
    std::erase_if(unconfirmed, [&](const Sent& sent) {
      return sent.batch <= batch && (sent.path == path || sdk::IsInside(sent.path, path));
    });
  }
  std::erase_if(requests, [&](const Request& request) { return request.batch == batch; });
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && outbox->Contains(document)) KeepUnsent();
}

void BaseFirestoreData::OnUndelivered(int batch, std::string_view reason, bool mayHaveArrived) {
  if (!std::exchange(failing, true)) Log::Warning("The cloud copy is behind and will be sent again: {}", reason);
  if (!mayHaveArrived) std::erase_if(unconfirmed, [&](const Sent& sent) { return sent.batch == batch; });
  for (Request& request : requests) {
    if (request.batch == batch) request.batch = kWaiting;
  }
}

void BaseFirestoreData::KeepUnsent() {
  Json::Map changes;
  for (const Request& request : requests) changes[request.path] = request.value;
  Json::Map sent;
  for (const Sent& attempt : unconfirmed) {
    Json& values = sent[attempt.path];
    if (values.IsNull()) values = Json::Array();
    if (std::find(values.AsArray().begin(), values.AsArray().end(), attempt.value) == values.AsArray().end()) {
      values.AsArray().push_back(attempt.value);
    }
  }
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins()) outbox->Keep(document, confirmed, changes, sent);
}

Task<> BaseFirestoreData::UploadAll() {
  const Json content = Archive::Write(*this);
  co_await Firestore::DB().Set(document, content);
  confirmed = content;
}

}  // namespace kivra::remotedata
