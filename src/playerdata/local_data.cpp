#include "playerdata/local_data.h"

#include "engine/data/crypto.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_trouble.h"
#include "playerdata/remotedata/remote_data_manager.h"
#include "playerdata/saved_player_view.h"

namespace kivra {
namespace {

#ifdef _WIN32
constexpr const char* kPlatformSuffix = "_win";
#else
constexpr const char* kPlatformSuffix = "";
#endif

}  // namespace

std::string LocalData::EncodeString(std::string_view id) {
  return (useEncodeFileName ? Crypto::ToBase64(id) : std::string(id)) + kPlatformSuffix;
}

BaseUserData& LocalData::Load(std::string_view name, Constructor construct) {
  if (const Document* loaded = userDatas.Find(name)) return **loaded;
  const std::string key = EncodeString(name);
  const bool saved = SaveStore::Exists(key);
  // A new player has neither. A previous copy without its file is the remains of a save that was lost.
  if (!saved && !SaveStore::Exists(key, SaveStore::Copy::Previous)) return CreateNew(name, construct());
  if (saved) {
    try {
      return Read(name, construct(), SaveStore::Copy::Latest);
    } catch (const std::exception& error) {
      Log::Warning("LocalData failed to {} data with Exeception: {}", name, error.what());
    }
  } else {
    Log::Warning("LocalData failed to {} data with Exeception: {} is missing", name, SaveStore::PathOf(key).string());
  }
  try {
    BaseUserData& data = Read(name, construct(), SaveStore::Copy::Previous);
    Log::Warning("LocalData read {} from its previous copy", name);
    StorageTrouble::Report(StorageTrouble::Kind::Restored, std::string(name));
    // Written again soon, so that the next start reads its own file, not the copy.
    data.dirty = true;
    data.backupOwed = saved;
    data.lostItsSave = true;
    return data;
  } catch (const std::exception& error) {
    Log::Warning("LocalData failed to read the previous copy of {} too, so it starts afresh: {}", name, error.what());
  }
  StorageTrouble::Report(StorageTrouble::Kind::Unreadable, std::string(name));
  const Document fresh = construct();
  fresh->backupOwed = true;
  fresh->lostItsSave = true;
  return CreateNew(name, fresh);
}

BaseUserData& LocalData::Read(std::string_view name, Document data, SaveStore::Copy copy) {
  const Json saved = Json::Parse(SaveStore::Load(EncodeString(name), useEncode ? password : "", copy));
  if (saved.IsNull()) throw DataError("The save is empty");
  Archive::Read(saved, *data, {.source = std::string(name)});
  Start(name, data, /*isNew=*/false);
  return *data;
}

std::optional<Json> LocalData::ReadShelved(std::string_view shelf, std::string_view name) {
  const std::optional<std::string> bytes =
      SaveStore::LoadShelved(shelf, EncodeString(name), useEncode ? Ins()->password : "");
  if (!bytes) return std::nullopt;
  Json saved = Json::Parse(*bytes);
  if (saved.IsNull()) throw DataError("The save is empty");
  return saved;
}

BaseUserData& LocalData::CreateNew(std::string_view name, Document data) {
  Start(name, data, /*isNew=*/true);
  _Save(*data);
  return *data;
}

void LocalData::Start(std::string_view name, const Document& data, bool isNew) {
  data->saveIdentifier = EncodeString(name);
  // Cached before its hooks run, because they may ask for it.
  userDatas[std::string(name)] = data;
  try {
    if (isNew) data->OnInit();
    data->OnLoad();
  } catch (...) {
    // Half a document must never be saved. Its subscriptions end with it.
    userDatas.erase(name);
    throw;
  }
}

void LocalData::Save(BaseUserData& data) {
  if (const Ref<LocalData> store = Ins()) store->_Save(data);
}

void LocalData::_Save(BaseUserData& data) {
  if (!data.saveLocally) return;
  // A failure fails the whole joint save.
  if (joint) return Write(data);
  try {
    // Written alone, a document that failed to be written with others could land half of a grant.
    if (Owes(data)) return WriteTogether(nullptr);
    Write(data);
  } catch (const std::exception& error) {
    data.dirty = true;
    Log::Error("LocalData could not save {}: {}", TypeName(typeid(data)), error.what());
    StorageTrouble::Report(StorageTrouble::Kind::WriteFailed);
  }
}

void LocalData::Write(BaseUserData& data) {
  if (data.backupOwed) SaveStore::BackUp(data.saveIdentifier);
  data.OnWillSave();
  SaveStore::Save(data.saveIdentifier, Archive::Write(data).Dump(), useEncode ? password : "");
  data.backupOwed = false;
  // In a joint save nothing is on the disk until all of it is.
  if (!joint) {
    data.dirty = false;
  } else if (std::ranges::find(*joint, &data) == joint->end()) {
    joint->push_back(&data);
  }
}

bool LocalData::SaveTogether(const std::function<void()>& change) {
  LocalData& store = *Ins();
  // The joint save under way writes this too.
  if (store.joint) {
    change();
    return true;
  }
  try {
    store.WriteTogether(change);
    return true;
  } catch (const StorageError& error) {
    Log::Error("LocalData could not save: {}", error.what());
    StorageTrouble::Report(StorageTrouble::Kind::WriteFailed);
    return false;
  }
}

void LocalData::WriteTogether(const std::function<void()>& change) {
  std::vector<BaseUserData*> written;
  joint = &written;
  try {
    SaveStore::SaveTogether([&] {
      if (change) change();
      SaveAll(/*forced=*/false);
      for (const Document& data : owedTogether) Write(*data);
      // Each as it is now: the change may have gone on after a document saved itself.
      for (std::size_t i = 0; i < written.size(); ++i) Write(*written[i]);
    });
  } catch (...) {
    joint = nullptr;
    // They are still dirty, and must go to the disk together.
    for (const Document& data : userDatas.Values()) {
      if (std::ranges::find(written, data.get()) != written.end() && !Owes(*data)) owedTogether.push_back(data);
    }
    throw;
  }
  joint = nullptr;
  for (BaseUserData* data : written) data->dirty = false;
  owedTogether.clear();
}

bool LocalData::Owes(const BaseUserData& data) const {
  return std::ranges::any_of(owedTogether, [&](const Document& owed) { return owed.get() == &data; });
}

void LocalData::SaveAll(bool forced) {
  if (!s_allowSave) return;
  for (const Document& data : userDatas.Values()) {
    if (forced || data->dirty) _Save(*data);
  }
}

void LocalData::DeleteAll() {
  const Ref<LocalData> store = Ins();
  if (!store) return;
  const auto loaded = store->userDatas;
  for (const auto& [name, data] : loaded) {
    if (!data->preventDelete) store->Delete(name);
  }
}

void LocalData::Delete(std::string_view name) {
  if (const Document* loaded = userDatas.Find(name)) {
    const Document data = *loaded;
    data->OnWillDeleted();
    std::erase(owedTogether, data);
    userDatas.erase(name);
  }
  SaveStore::Delete(EncodeString(name));
}

void LocalData::HandOver(std::string_view away, std::string_view back,
                         const std::function<bool(std::string_view identifier)>& stays) {
  LocalData& store = *Ins();
  // What was played last goes with the rest, or nothing goes.
  store.WriteTogether([&] {
    for (const Document& data : store.userDatas.Values()) {
      if (data->dirty) store._Save(*data);
    }
  });
  SaveStore::SwapShelves(away, back, stays);
  const auto loaded = store.userDatas;
  for (const auto& [name, data] : loaded) {
    if (stays(data->saveIdentifier)) continue;
    if (away.empty()) data->OnWillDeleted();
    std::erase(store.owedTogether, data);
    store.userDatas.erase(name);
  }
}

void LocalData::OnCreate() {
  try {
    SaveStore::FinishSwap();
  } catch (const StorageError& error) {
    // The documents are read where the hand-over puts them, and saved once the disk lets it be completed.
    Log::Error("LocalData could not finish handing the documents over: {}", error.what());
    StorageTrouble::Report(StorageTrouble::Kind::WriteFailed);
  }
  Provide<PlayerView>(std::make_shared<SavedPlayerView>());
}

void LocalData::OnLateFrame() {
  if (LastSaveTime >= Time::Unscaled()) return;
  for (const Document& data : userDatas.Values()) Guarded(*data, [&] { data->OnAutoSave(); });
  SaveDirty();
}

void LocalData::OnAppPause(bool paused) {
  if (!paused) return;
  PrepareToLeave(&BaseUserData::OnPause);
  SaveDirty();
}

void LocalData::OnAppQuit() {
  PrepareToLeave(&BaseUserData::OnQuit);
  SaveAll(/*forced=*/true);
}

void LocalData::SaveDirty() {
  SaveAll(/*forced=*/false);
  LastSaveTime = Time::Unscaled() + SaveDataFrequency;
}

void LocalData::PrepareToLeave(void (BaseUserData::*hook)()) {
  for (const Document& data : userDatas.Values()) Guarded(*data, [&] { (*data.*hook)(); });
  // There may never be another tick.
  Guarded(this, remotedata::RemoteDataManager::Update);
}

}  // namespace kivra
