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
  if (!SaveStore::Exists(EncodeString(name))) return CreateNew(name, construct());
  try {
    return Read(name, construct());
  } catch (const std::exception& error) {
    Log::Warning("LocalData failed to {} data with Exeception: {}", name, error.what());
  }
  StorageTrouble::Report(StorageTrouble::Kind::Unreadable);
  const Document fresh = construct();
  fresh->backupOwed = true;
  return CreateNew(name, fresh);
}

BaseUserData& LocalData::Read(std::string_view name, Document data) {
  const Json saved = Json::Parse(SaveStore::Load(EncodeString(name), useEncode ? password : ""));
  if (saved.IsNull()) throw DataError("The save is empty");
  Archive::Read(saved, *data, {.source = std::string(name)});
  Start(name, data, /*isNew=*/false);
  return *data;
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
  try {
    if (data.backupOwed) SaveStore::BackUp(data.saveIdentifier);
    data.backupOwed = false;
    data.OnWillSave();
    SaveStore::Save(data.saveIdentifier, Archive::Write(data).Dump(), useEncode ? password : "");
    data.dirty = false;
  } catch (const std::exception& error) {
    data.dirty = true;
    Log::Error("LocalData could not save {}: {}", TypeName(typeid(data)), error.what());
    StorageTrouble::Report(StorageTrouble::Kind::WriteFailed);
  }
}

bool LocalData::SaveTogether(const std::function<void()>& change) {
  LocalData& store = *Ins();
  try {
    SaveStore::SaveTogether([&] {
      change();
      store.SaveAll(/*forced=*/false);
    });
    return true;
  } catch (const StorageError& error) {
    for (const Document& data : store.userDatas.Values()) data->dirty = true;
    Log::Error("LocalData could not save: {}", error.what());
    StorageTrouble::Report(StorageTrouble::Kind::WriteFailed);
    return false;
  }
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
    if (data->preventDelete) continue;
    data->OnWillDeleted();
    SaveStore::Delete(data->saveIdentifier);
    store->userDatas.erase(name);
  }
}

void LocalData::OnCreate() { Provide<PlayerView>(std::make_shared<SavedPlayerView>()); }

void LocalData::OnLateFrame() {
  if (LastSaveTime < Time::Unscaled()) SaveDirty();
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
