#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/storage/save_store.h"
#include "playerdata/base_user_data.h"

namespace kivra {

class LocalDataConfig final : public SingletonScriptObject<LocalDataConfig> {
 public:
  /// Every save file is encoded under it, so changing it makes them all unreadable.
  std::string password;

  void Fields(Archive& a) { a("password", password); }
};

/// Holds the player-data documents, and saves them every so often, on pause and on quit.
class LocalData final : public SingletonMono<LocalData> {
 public:
  static constexpr bool useEncodeFileName = true;
  static constexpr bool useEncode = true;

  /// While false, only a document's own `Save` writes.
  bool s_allowSave = true;
  /// Seconds between autosaves.
  float SaveDataFrequency = 20;
  /// The unscaled time at which the next autosave is due.
  double LastSaveTime = 0;

  /// The document of class `T`; nothing once the store has gone at shutdown.
  template <std::derived_from<BaseUserData> T>
  static Ref<T> Get() {
    const Ref<LocalData> store = Ins();
    return store ? &store->Load<T>() : nullptr;
  }

  /// Reads the document on first use. One whose save is missing or cannot be read is read from its previous copy; one
  /// that has neither (a new player's), or whose copies are both unreadable, starts afresh. A damaged file is kept as a
  /// backup.
  template <std::derived_from<BaseUserData> T>
  T& Load() {
    return dynamic_cast<T&>(Load(T::kName, []() -> Document { return std::make_shared<T>(); }));
  }

  static void Save(BaseUserData& data);
  /// Runs `change` and saves every document that it touches as one, so that a crash leaves all of it or none.
  /// False, after logging why, when that could not be written: they are all written together again at the next save of
  /// any of them or the next autosave. When `change` throws, nothing is written and the exception goes on.
  static bool SaveTogether(const std::function<void()>& change);
  /// Every document when `forced`, else the dirty ones.
  void SaveAll(bool forced);
  /// Deletes the loaded documents and their files, but for those with `preventDelete`.
  static void DeleteAll();
  /// Deletes the document of class `T` and its file, whether it was loaded or not. Its next use makes it afresh.
  template <std::derived_from<BaseUserData> T>
  static void Delete() {
    if (const Ref<LocalData> store = Ins()) store->Delete(T::kName);
  }
  /// Puts every document away on the shelf `away`, but those whose save identifiers `stays` keeps, and brings those of
  /// the shelf `back` into use in their place; with `away` empty they are deleted instead. Each is then read from its
  /// file, or made afresh, at its next use. A crash part of the way is completed at the next start, so that the
  /// documents in use never mix the two sets. Throws `StorageError`, with nothing changed, when what was played last
  /// cannot be saved or the disk refuses the hand-over.
  static void HandOver(std::string_view away, std::string_view back,
                       const std::function<bool(std::string_view identifier)>& stays);
  /// Whether documents have been put away on the shelf.
  static bool OnShelf(std::string_view shelf) { return engine::SaveStore::ShelfExists(shelf); }
  /// The document of class `T` as the shelf holds it, read from its save without bringing it back or running its hooks;
  /// null when the shelf has none. Throws when its save cannot be read, or the shelf cannot be used.
  template <std::derived_from<BaseUserData> T>
  static std::shared_ptr<T> ReadShelved(std::string_view shelf) {
    const std::optional<Json> saved = ReadShelved(shelf, T::kName);
    if (!saved) return nullptr;
    const auto data = std::make_shared<T>();
    Archive::Read(*saved, *data, {.source = std::string(T::kName)});
    return data;
  }
  /// Puts whatever stands at the shelf's name aside, unread, and says where; nothing when nothing is there.
  static std::filesystem::path SetShelfAside(std::string_view shelf) { return engine::SaveStore::SetShelfAside(shelf); }
  /// The save identifier of a document's name.
  static std::string EncodeString(std::string_view id);

  void OnCreate() override;
  void OnLateFrame() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

 private:
  using Document = std::shared_ptr<BaseUserData>;
  using Constructor = Document (*)();

  BaseUserData& Load(std::string_view name, Constructor construct);
  BaseUserData& Read(std::string_view name, Document data, engine::SaveStore::Copy copy);
  static std::optional<Json> ReadShelved(std::string_view shelf, std::string_view name);
  BaseUserData& CreateNew(std::string_view name, Document data);
  void Start(std::string_view name, const Document& data, bool isNew);
  void Delete(std::string_view name);
  void _Save(BaseUserData& data);
  /// Throws on failure.
  void Write(BaseUserData& data);
  /// Runs `change`, if any, and writes as one what it saves, every dirty document and what is owed.
  void WriteTogether(const std::function<void()>& change);
  bool Owes(const BaseUserData& data) const;
  void SaveDirty();
  void PrepareToLeave(void (BaseUserData::*hook)());

  OrderedMap<std::string, Document> userDatas;
  /// What the joint save under way has written into it; null outside one.
  std::vector<BaseUserData*>* joint = nullptr;
  /// Documents whose joint save failed. They stay dirty, and go to the disk only together.
  std::vector<Document> owedTogether;
  std::string password = LocalDataConfig::Require().password;
};

}  // namespace kivra
