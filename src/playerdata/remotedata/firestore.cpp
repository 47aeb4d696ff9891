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

/// What a record of `type` finds wrong with `content`, or nothing when it reads every value as the device would have
/// written it.
std::optional<std::string> Complaint(RemoteType type, const Json& content) {
  try {
    const auto record = MakeRecord(type);
    Archive::Read(content, *record);
    const Json written = Archive::Write(*record);
    for (const auto& [field, value] : content.AsMap()) {
      // A field that the record does not name is one that a later version added.
      const Json* mine = written.Find(field);
      if (!mine) continue;
      if (std::optional<std::string> difference = Difference(value, *mine, field)) return difference;
    }
    return std::nullopt;
  } catch (const DataError& error) {
    return error.what();
  }
}

/// A map by id reads an empty map back as empty, where a record would fill in its defaults.
bool IsMapById(RemoteType type, const std::string& field) {
  try {
    const auto record = MakeRecord(type);
    Archive::Read(Json::Map{{field, Json::Map{}}}, *record);
    const Json written = Archive::Write(*record)[field];
    return written.IsMap() && written.AsMap().empty();
  } catch (const DataError&) {
    return false;
  }
}

/// Leaves out what a record of `type` cannot read: an entry of a map by id, or else a whole field. Asking again would
/// find the same, so the record keeps its own value there, and so do the player-data documents that merge it.
void LeaveOutUnreadable(RemoteType type, const BaseFirestoreData& record, Json& content) {
  if (!content.IsMap() || !Complaint(type, content)) return;
  Json::Map readable;
  for (const auto& [field, value] : content.AsMap()) {
    Json alone = Json::Map{{field, value}};
    std::optional<std::string> complaint = Complaint(type, alone);
    if (complaint && value.IsMap() && IsMapById(type, field)) {
      Json::Map entries;
      for (const auto& [key, entry] : value.AsMap()) {
        const std::optional<std::string> wrong = Complaint(type, Json::Map{{field, Json::Map{{key, entry}}}});
        if (wrong) {
          record.LogUnreadable(field + "." + key, *wrong);
        } else {
          entries[key] = entry;
        }
      }
      alone = Json::Map{{field, std::move(entries)}};
      complaint = Complaint(type, alone);
    }
    if (complaint) {
      record.LogUnreadable(field, *complaint);
    } else {
      readable[field] = std::move(alone.AsMap()[field]);
    }
  }
  content = std::move(readable);
}

StoredDocument Found(const sdk::DocumentReference& document, Json content) {
  Json::Map unsent = CloudOutbox::Ins()->Unsent(document, content);
  return {StoredDocument::State::Read, std::move(content), std::move(unsent), {}};
}

/// Reads the stored content with the changes on top that the last run could not deliver, and queues those again.
void Fill(RemoteType type, BaseFirestoreData& record, const sdk::DocumentReference& document,
          const StoredDocument& stored) {
  record.SetDocument(document, stored.content);
  record.AddRequests(stored.unsent);
  Json content = stored.Current();
  LeaveOutUnreadable(type, record, content);
  Archive::Read(content, record, {.source = document.Path()});
  record.SetHeld(content);
  record.KeepUnsent();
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
    std::optional<Json> content = co_await DB().Get(document);
    if (!content) co_return StoredDocument{};
    if (!content->IsMap()) throw sdk::UnreadableDocument(fmt::format("{} is no document", content->Dump()));
    co_return Found(document, *std::move(content));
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
  Fill(type, *record, document, Found(document, Archive::Write(*record)));
  co_return record;
}

Task<> Firestore::Delete(std::shared_ptr<BaseRemoteData> remoteData) {
  co_await DB().Delete({remoteData->key, remoteData->id});
}

}  // namespace kivra::remotedata
