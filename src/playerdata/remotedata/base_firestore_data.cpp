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

void BaseFirestoreData::TrackSums(std::string_view field, SeenSums& seen) {
  std::erase_if(trackers, [&](const Tracker& tracker) { return tracker.field == field || !tracker.owner; });
  trackers.push_back({std::string(field), seen.Owner(), &seen});
}

SeenSums* BaseFirestoreData::SeenFor(std::string_view path) {
  const std::string_view field = path.substr(0, path.find('.'));
  const auto tracker = std::ranges::find_if(trackers, [&](const Tracker& t) { return t.field == field && t.owner; });
  return tracker == trackers.end() ? nullptr : tracker->seen;
}

std::optional<double> BaseFirestoreData::Merged(SeenSums& seen, std::string_view path, std::optional<double> stored,
                                                double value, const SumLimits& limits) {
  const Sum* sum = FindSum(path);
  if (!sum) throw std::logic_error(fmt::format("{} is merged as a sum, but the table of sums lacks it", path));
  TrackSums(path.substr(0, path.find('.')), seen);
  const SumReading reading = ReadSum(*sum, limits, stored);
  if (reading == SumReading::kCannotBeRight) LogUnreadable(path, WhyWrong(*sum, limits, *stored));
  if (reading == SumReading::kMissing || reading == SumReading::kCannotBeRight) return std::nullopt;
  const KeptSum* keptSum = kept.Find(std::string(path));
  const double change = ThisDevicesChange(value, *stored, keptSum ? std::optional(*keptSum) : std::nullopt,
                                          unsentLost ? seen.At(path) : std::nullopt);
  // What the store holds, without what this device kept unsent on top.
  if (const Json& cloud = sdk::FieldAt(confirmed, path); cloud.IsNumber()) seen.See(path, cloud.AsDouble());
  return AddChange(*stored, change, limits.lowest.value_or(sum->lowest), limits.highest);
}

void BaseFirestoreData::SeeSums(const std::string& path, const Json& value, std::vector<Ref<BaseUserData>>& changed) {
  if (value.IsMap()) {
    for (const auto& [name, member] : value.AsMap()) SeeSums(path + "." + name, member, changed);
    return;
  }
  if (!value.IsNumber() || !FindSum(path)) return;
  SeenSums* seen = SeenFor(path);
  if (!seen) return;
  const bool newlySeen = seen->See(path, value.AsDouble());
  if ((newlySeen || seen->Owner()->dirty) && std::ranges::find(changed, seen->Owner()) == changed.end()) {
    changed.push_back(seen->Owner());
  }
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
  std::vector<Ref<BaseUserData>> seenChanged;
  for (const auto& [path, value] : fields) {
    sdk::SetField(confirmed, path, value);
    SeeSums(path, value, seenChanged);
    for (auto& [sentPath, values] : unconfirmed) {
      if (sentPath != path && !sdk::IsInside(sentPath, path)) continue;
      std::erase_if(values, [&](const Sent& sent) { return sent.lastBatch <= batch; });
    }
  }
  ForgetEmptyPaths();
  // The unsent changes are about to lose what arrived, so each sum is saved first with what this device has now
  // seen of it: the next start reckons its change from there.
  for (const Ref<BaseUserData>& owner : seenChanged) {
    if (owner) owner->Save();
  }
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
