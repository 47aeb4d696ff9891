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

/// What is wrong with `stored` at `path`, where a record that read it wrote back `written`: a member that it lacks, or
/// a value that was read only leniently (a null as the default, a text as a number, a list as a text).
std::optional<std::string> Difference(const Json& stored, const Json& written, const std::string& path) {
  if (stored.IsMap() && written.IsMap()) {
    for (const auto& [name, member] : written.AsMap()) {
      const std::string inner = path + "." + name;
      const Json* held = stored.Find(name);
      if (!held) return inner + " is missing";
      if (std::optional<std::string> difference = Difference(*held, member, inner)) return difference;
    }
    return std::nullopt;
  }
  if (stored.IsArray() && written.IsArray() && stored.AsArray().size() == written.AsArray().size()) {
    for (std::size_t i = 0; i < stored.AsArray().size(); ++i) {
      const std::string inner = fmt::format("{}[{}]", path, i);
      if (std::optional<std::string> difference = Difference(stored.AsArray()[i], written.AsArray()[i], inner)) {
        return difference;
      }
    }
    return std::nullopt;
  }
  const bool same =
      stored.IsNumber() && written.IsNumber() ? stored.AsDouble() == written.AsDouble() : stored == written;
  if (same) return std::nullopt;
  return fmt::format("{} holds {}, which reads as {}", path, stored.Dump(), written.Dump());
}

/// What a record of `type` finds wrong with `content` at each of `paths`, or nothing when it reads every value there
/// as the device would have written it. A field that the record does not name is one that a later version added.
std::optional<std::string> Complaint(RemoteType type, const Json& content, const std::vector<std::string>& paths) {
  try {
    const auto record = MakeRecord(type);
    Archive::Read(content, *record);
    const Json written = Archive::Write(*record);
    for (const std::string& path : paths) {
      const Json* mine = sdk::FindField(written, path);
      if (!mine) continue;
      if (std::optional<std::string> difference = Difference(sdk::FieldAt(content, path), *mine, path)) {
        return difference;
      }
    }
    return std::nullopt;
  } catch (const DataError& error) {
    return error.what();
  }
}

/// The same for `value` alone at `path`.
std::optional<std::string> ComplaintAlone(RemoteType type, const Json& value, const std::string& path) {
  Json alone;
  sdk::SetField(alone, path, value);
  return Complaint(type, alone, {path});
}

/// What a record of `type` writes at `path` when the document holds an empty map there: an empty map for a map by id,
/// where a record would fill in its defaults.
Json WrittenForEmpty(RemoteType type, const std::string& path) {
  try {
    Json empty;
    sdk::SetField(empty, path, Json::Map{});
    const auto record = MakeRecord(type);
    Archive::Read(empty, *record);
    return sdk::FieldAt(Archive::Write(*record), path);
  } catch (const DataError&) {
    return nullptr;
  }
}

/// Keeps of `value`, stored at `path`, what a record of `type` can read: all of it, or the readable entries of a map by
/// id, or, in a field whose documents merge `byMember`, the readable members of an entry. Answers false when nothing
/// of it can be kept. Asking again would find the same, so the record keeps its own value where something is left
/// out, and so do the player-data documents that merge it.
bool Sift(RemoteType type, const BaseFirestoreData& record, Json& value, const std::string& path, bool byMember,
          bool isEntry) {
  const std::optional<std::string> complaint = ComplaintAlone(type, value, path);
  if (!complaint) return true;
  if (value.IsMap()) {
    const Json blank = WrittenForEmpty(type, path);
    const bool isMapById = blank.IsMap() && blank.AsMap().empty();
    if (isMapById || (byMember && isEntry && blank.IsMap())) {
      Json::Map kept;
      for (auto& [name, part] : value.AsMap()) {
        const std::string inner = path + "." + name;
        // A member that the record does not name is one that a later version added.
        const bool known = isMapById || blank.Find(name);
        if (!known || Sift(type, record, part, inner, byMember, isMapById)) kept[name] = std::move(part);
      }
      if (!isMapById) {
        for (const auto& [name, member] : blank.AsMap()) {
          if (!kept.contains(name) && !value.Find(name)) record.LogUnreadable(path + "." + name, "it is missing");
        }
      }
      value = std::move(kept);
      return true;
    }
  }
  record.LogUnreadable(path, *complaint);
  return false;
}

}  // namespace

bool IsBlank(RemoteType type, const Json& content) {
  const Json blank = Archive::Write(*MakeRecord(type));
  return content.IsMap() && content.AsMap().size() == blank.AsMap().size() && !Difference(content, blank, "document");
}

namespace {

/// Leaves out what a record of `type` cannot read.
void LeaveOutUnreadable(RemoteType type, const BaseFirestoreData& record, Json& content) {
  if (!content.IsMap()) return;
  std::vector<std::string> fields;
  for (const auto& [field, value] : content.AsMap()) fields.push_back(field);
  if (!Complaint(type, content, fields)) return;
  Json::Map kept;
  for (auto& [field, value] : content.AsMap()) {
    if (Sift(type, record, value, field, record.MergesMemberByMember(field), false)) kept[field] = std::move(value);
  }
  content = std::move(kept);
}

StoredDocument Found(const sdk::DocumentReference& document, Json content, std::int64_t version) {
  Json::Map unsent = CloudOutbox::Ins()->Unsent(document, content);
  return {StoredDocument::State::Read, std::move(content), version, std::move(unsent), {}};
}

/// Reads the stored content with the changes on top that the last run could not deliver, and queues those again.
void Fill(RemoteType type, BaseFirestoreData& record, const sdk::DocumentReference& document,
          const StoredDocument& stored) {
  const Ref<CloudOutbox> outbox = CloudOutbox::Ins();
  record.SetKept(outbox->KeptSums(document, stored.content));
  record.SetCloses(outbox->Closes(document));
  const bool blank = IsBlank(type, stored.content);
  record.SetDocument(document, stored.content, stored.version);
  record.Carry(stored.unsent, outbox->Origins(document, stored.content, stored.unsent), outbox->Meanings(document));
  const Json::Map& unsent = stored.unsent;
  Json content = stored.Current();
  LeaveOutUnreadable(type, record, content);
  Archive::Read(content, record, {.source = document.Path()});
  if (blank) {
    // Only what this device kept is the player's.
    Json held;
    for (const auto& [path, value] : unsent) {
      if (const Json* readable = sdk::FindField(content, path)) sdk::SetField(held, path, *readable);
    }
    content = std::move(held);
  }
  // The outbox keeps what it holds until the documents have merged and sent or saved their values: were it rewritten
  // now, a kill before then would lose what this device added to an amount since it last saw it.
  record.SetHeld(std::move(content));
}

}  // namespace

Task<std::shared_ptr<BaseRemoteData>> Firestore::Create(RemoteType type, std::string key, std::string userId) {
  const auto record = MakeRecord(type);
  record->SetDocument({key, userId}, nullptr);
  co_await record->UploadAll();
  co_return record;
}

Json StoredDocument::Current() const {
  Json current = content;
  for (const auto& [path, value] : unsent) sdk::SetField(current, path, value);
  return current;
}

Task<StoredDocument> Firestore::Read(sdk::DocumentReference document) {
  try {
    std::optional<sdk::Snapshot> snapshot = co_await DB().GetSnapshot(document);
    if (!snapshot) co_return StoredDocument{};
    if (!snapshot->content.IsMap()) {
      throw sdk::UnreadableDocument(fmt::format("{} is no document", snapshot->content.Dump()));
    }
    co_return Found(document, std::move(snapshot->content), snapshot->version);
  } catch (const sdk::UnreadableDocument& error) {
    co_return StoredDocument{.state = StoredDocument::State::Unreadable, .trouble = error.what()};
  }
}

Task<std::shared_ptr<BaseRemoteData>> Firestore::Get(RemoteType type, std::string key, std::string userId) {
  const auto record = MakeRecord(type);
  const sdk::DocumentReference document{key, userId};
  StoredDocument stored;
  try {
    stored = co_await Read(document);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    throw;
  }
  switch (stored.state) {
    case StoredDocument::State::Missing: co_return nullptr;
    case StoredDocument::State::Read: Fill(type, *record, document, stored); co_return record;
    case StoredDocument::State::Unreadable: break;
  }
  // Like a document whose first upload never arrived: the merges keep the device's values and send them all.
  Log::Error("The cloud document {} cannot be read, so the device keeps its data and writes it there anew: {}",
             document.Path(), stored.trouble);
  record->SetDocument(document, nullptr);
  co_await record->UploadAll();
  Fill(type, *record, document, Found(document, Archive::Write(*record), 0));
  co_return record;
}

Task<> Firestore::Delete(std::shared_ptr<BaseRemoteData> remoteData) {
  co_await DB().Delete({remoteData->key, remoteData->id});
}

}  // namespace kivra::remotedata
