#include "playerdata/remotedata/base_firestore_data.h"

#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/firestore.h"
#include "sdk/cloud/document_values.h"

namespace kivra::remotedata {

void BaseFirestoreData::SetDocument(sdk::DocumentReference reference, Json content) {
  document = std::move(reference);
  confirmed = std::move(content);
}

bool BaseFirestoreData::Holds(std::string_view path) const { return sdk::FindField(held, path) != nullptr; }

void BaseFirestoreData::LogUnreadable(std::string_view path, std::string_view complaint) const {
  Log::Error("The cloud document {} cannot be read at {}, so the device keeps its own value there: {}", document.Path(),
             path, complaint);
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
    NoteSent(request.path, request.value, request.batch);
  }
  if (fields.empty()) return;
  // Kept before it leaves: the store may apply it and the game be killed before the answer.
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && outbox->Contains(document)) KeepUnsent();
  Send(++lastBatch, std::move(fields));
}

void BaseFirestoreData::NoteSent(const std::string& path, const Json& value, int batch) {
  std::vector<Sent>& values = unconfirmed[path];
  Sent sent{value, batch, batch};
  if (const auto same = std::ranges::find(values, value, &Sent::value); same != values.end()) {
    sent.firstBatch = same->firstBatch;
    values.erase(same);
  }
  values.push_back(std::move(sent));
  if (values.size() > kSentValuesKept) values.erase(values.begin());
}

void BaseFirestoreData::ForgetEmptyPaths() {
  std::vector<std::string> empty;
  for (const auto& [path, values] : unconfirmed) {
    if (values.empty()) empty.push_back(path);
  }
  for (const std::string& path : empty) unconfirmed.erase(path);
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
    for (auto& [sentPath, values] : unconfirmed) {
      if (sentPath != path && !sdk::IsInside(sentPath, path)) continue;
      std::erase_if(values, [&](const Sent& sent) { return sent.lastBatch <= batch; });
    }
  }
  ForgetEmptyPaths();
  std::erase_if(requests, [&](const Request& request) { return request.batch == batch; });
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && outbox->Contains(document)) KeepUnsent();
}

void BaseFirestoreData::OnUndelivered(int batch, std::string_view reason, bool mayHaveArrived) {
  if (!std::exchange(failing, true)) Log::Warning("The cloud copy is behind and will be sent again: {}", reason);
  if (!mayHaveArrived) {
    // A value that an earlier update carried too may have arrived with that one.
    for (auto& [path, values] : unconfirmed) {
      std::erase_if(values, [&](const Sent& sent) { return sent.firstBatch == batch && sent.lastBatch == batch; });
    }
    ForgetEmptyPaths();
    // What the store never received must not be taken for what it holds after a kill.
    if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && outbox->Contains(document)) KeepUnsent();
  }
  for (Request& request : requests) {
    if (request.batch == batch) request.batch = kWaiting;
  }
}

void BaseFirestoreData::KeepUnsent() {
  Json::Map changes;
  for (const Request& request : requests) changes[request.path] = request.value;
  Json::Map sent;
  for (const auto& [path, values] : unconfirmed) {
    Json::Array kept;
    for (const Sent& attempt : values) kept.push_back(attempt.value);
    sent[path] = std::move(kept);
  }
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins()) outbox->Keep(document, confirmed, changes, sent);
}

Task<> BaseFirestoreData::UploadAll() {
  const Json content = Archive::Write(*this);
  co_await Firestore::DB().Set(document, content);
  confirmed = content;
}

}  // namespace kivra::remotedata
